// Files opened by their path's bytes, as Linux names them, with the
// system's reason when anything fails: a Qt device to write through, and a
// bounded read of a small regular file.
#pragma once

#include <QIODevice>
#include <cstddef>
#include <string>

namespace pertrak {

// A write-only device on a file. A failed write keeps the system's error
// number, which Qt's own file device does not always report.
class PosixFileDevice : public QIODevice {
 public:
  ~PosixFileDevice() override;
  // Opens `path` for writing, emptying it; false with error_number() set.
  bool OpenForWriting(const std::string& path);
  // Closes the file; false when it or an earlier write failed.
  bool Finish();
  int error_number() const { return error_number_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  int fd_ = -1;
  int error_number_ = 0;
};

struct SmallFile {
  bool ok = false;
  std::string bytes;
  std::string error;  // the system's reason, or what is wrong with the file
};

// Reads the regular file at `path` when it holds at most `max_bytes`.
// Devices, pipes and folders are refused before anything is read from
// them, and never more than max_bytes + 1 bytes are read, whatever size
// the file claims.
SmallFile ReadSmallRegularFile(const std::string& path, std::size_t max_bytes);

}  // namespace pertrak
