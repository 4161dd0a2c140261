/*
 * Writes and reads files through the system calls themselves, so that a failure keeps the number
 * or reason the system gave. A writer goes through OpenForWriting, then QIODevice's write calls,
 * which end in writeData, then Finish; the first failure stays in error_number_ and decides what
 * Finish returns.
 */
#include "export/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "output/file_write.h"

namespace pertrak {

PosixFileDevice::~PosixFileDevice() {
  if (fd_ >= 0) ::close(fd_);
}

bool PosixFileDevice::OpenForWriting(const std::string& path) {
  // Without O_CREAT a missing file is an error, so the file must already exist.
  fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) {
    error_number_ = errno;
    return false;
  }
  return QIODevice::open(QIODevice::WriteOnly);
}

qint64 PosixFileDevice::writeData(const char* data, qint64 size) {
  if (error_number_ != 0 || fd_ < 0) return -1;
  qint64 done = 0;
  while (done < size) {
    // A write may take only part: if 60 of 100 bytes are accepted, the next pass sends the other
    // 40 from data + 60.
    const ssize_t n = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      error_number_ = errno;
      return -1;
    }
    done += n;
  }
  return done;
}

bool PosixFileDevice::Finish() {
  if (isOpen()) QIODevice::close();
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && error_number_ == 0) error_number_ = errno;
    fd_ = -1;
  }
  return error_number_ == 0;
}

SmallFile ReadSmallRegularFile(const std::string& path, std::size_t max_bytes) {
  SmallFile file;
  // Non-blocking, so that a pipe without a writer cannot hold the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    file.error = SystemReason(errno);
    return file;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    file.error = SystemReason(errno);
  } else if (S_ISDIR(status.st_mode)) {
    file.error = SystemReason(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    file.error = "not a regular file";
  } else {
    // The spare byte shows an oversized file: with max_bytes 10, a 25-byte file comes back as 11
    // bytes with ok true, so the caller has to compare the size.
    file.bytes.resize(max_bytes + 1);
    std::size_t done = 0;
    while (done < file.bytes.size()) {
      const ssize_t n = ::read(fd, file.bytes.data() + done, file.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.error = SystemReason(errno);
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    file.bytes.resize(done);
    file.ok = file.error.empty();
  }
  ::close(fd);
  return file;
}

}  // namespace pertrak
