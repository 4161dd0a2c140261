#include "output/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pertrak {
namespace {

namespace fs = std::filesystem;

WriteResult Failure(const std::string& path, const std::string& reason) {
  return {false, path + ": " + reason};
}

std::string Reason(int error_number) { return std::strerror(error_number); }

// A name beside `path` that no file has yet.
std::string TemporaryName(const std::string& path) {
  std::error_code ec;
  for (int attempt = 0;; ++attempt) {
    std::string name = path + ".tmp" + std::to_string(attempt);
    if (!fs::exists(fs::symlink_status(name, ec))) return name;
  }
}

}  // namespace

WriteResult WriteFileVia(
    const std::string& path,
    const std::function<std::string(const std::string& temp_path)>& write) {
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  if (fs::exists(target)) {
    if (fs::is_directory(target)) return Failure(path, Reason(EISDIR));
    if (!fs::is_regular_file(target)) return Failure(path, Reason(EEXIST));
    // A read-only file stays as it is, even for a user who could override
    // its permissions.
    if ((target.permissions() & fs::perms::owner_write) == fs::perms::none) {
      return Failure(path, Reason(EACCES));
    }
  }

  const std::string temp_path = TemporaryName(path);
  const std::string error = write(temp_path);
  if (!error.empty()) {
    fs::remove(temp_path, ec);
    return Failure(path, error);
  }
  fs::rename(temp_path, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp_path, ec);
    return Failure(path, reason);
  }
  return {true, {}};
}

WriteResult WriteFileAtomically(const std::string& path,
                                const std::string& content) {
  return WriteFileVia(path, [&content](const std::string& temp_path) {
    std::FILE* file = std::fopen(temp_path.c_str(), "wbx");
    if (file == nullptr) return Reason(errno);
    int error_number = 0;
    if (std::fwrite(content.data(), 1, content.size(), file) != content.size()) {
      error_number = errno != 0 ? errno : EIO;
    }
    if (std::fflush(file) != 0 && error_number == 0) error_number = errno;
    if (std::fclose(file) != 0 && error_number == 0) error_number = errno;
    return error_number == 0 ? std::string() : Reason(error_number);
  });
}

}  // namespace pertrak
