#include "output/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pertrak {
namespace {

namespace fs = std::filesystem;

WriteResult Failure(const std::string& what, int error_number) {
  return {false, what + ": " + std::strerror(error_number)};
}

// Opens a new, exclusive temporary file next to `path`.
std::FILE* OpenTemporary(const std::string& path, std::string& temp_path,
                         int& error_number) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = path + ".tmp" + std::to_string(attempt);
    std::FILE* file = std::fopen(temp_path.c_str(), "wbx");
    if (file != nullptr) return file;
    error_number = errno;
    if (error_number != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

WriteResult WriteFileAtomically(const std::string& path,
                                const std::string& content) {
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  if (fs::exists(target)) {
    if (fs::is_directory(target)) return Failure(path, EISDIR);
    if (!fs::is_regular_file(target)) return Failure(path, EEXIST);
    // A read-only file stays as it is, even for a user who could override
    // its permissions.
    if ((target.permissions() & fs::perms::owner_write) == fs::perms::none) {
      return Failure(path, EACCES);
    }
  }

  std::string temp_path;
  int error_number = 0;
  std::FILE* file = OpenTemporary(path, temp_path, error_number);
  if (file == nullptr) return Failure(path, error_number ? error_number : EEXIST);

  bool written = std::fwrite(content.data(), 1, content.size(), file) ==
                 content.size();
  if (!written) error_number = errno;
  if (std::fflush(file) != 0 && written) {
    written = false;
    error_number = errno;
  }
  if (std::fclose(file) != 0 && written) {
    written = false;
    error_number = errno;
  }
  if (!written) {
    fs::remove(temp_path, ec);
    return Failure(path, error_number);
  }
  fs::rename(temp_path, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp_path, ec);
    return {false, path + ": " + reason};
  }
  return {true, {}};
}

}  // namespace pertrak
