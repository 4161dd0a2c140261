#include "output/file_write.h"

#include "input/shown_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace pertrak {
namespace {

namespace fs = std::filesystem;

WriteResult Failure(const std::string& path, const std::string& reason) {
  return {false, ShownPath(path) + ": " + reason, reason};
}

// Creates a new, empty file beside `path` under a random name, failing
// rather than opening a file that exists already ("x" mode), so that no
// two writers ever share a temporary file. Returns the name, or an empty
// string with `error_number` set.
std::string MakeTemporaryFile(const std::string& path, int& error_number) {
  std::random_device entropy;
  std::mt19937_64 names((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    // A point, 16 hex digits, ".tmp" and the closing null take 22 of the 24 bytes.
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(names()));
    std::string name = path + suffix;
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), "wbx");
    if (file != nullptr) {
      std::fclose(file);
      return name;
    }
    // Only a name already taken is worth another try; a missing folder or a full disk would fail
    // the same way each time. An errno left at 0 becomes EIO, so the caller gets a real reason.
    if (errno != EEXIST) {
      error_number = errno != 0 ? errno : EIO;
      return {};
    }
  }
  error_number = EEXIST;
  return {};
}

}  // namespace

std::string SystemReason(int error_number) { return std::strerror(error_number); }

WriteResult WriteFileVia(
    const std::string& path,
    const std::function<std::string(const std::string& temp_path)>& write,
    const TemporaryFileWatch* watch) {
  if (path.empty()) return Failure("''", SystemReason(ENOENT));
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  const bool replacing = fs::exists(target);
  if (replacing) {
    if (fs::is_directory(target)) return Failure(path, SystemReason(EISDIR));
    if (!fs::is_regular_file(target)) return Failure(path, "not a regular file");
    // A read-only file stays as it is, even for a user who could override
    // its permissions.
    if ((target.permissions() & fs::perms::owner_write) == fs::perms::none) {
      return Failure(path, SystemReason(EACCES));
    }
  }

  int error_number = 0;
  const auto create = [&] { return MakeTemporaryFile(path, error_number); };
  const std::string temp_path = watch != nullptr && watch->made ? watch->made(create) : create();
  if (temp_path.empty()) return Failure(path, SystemReason(error_number));
  auto discard = [&] {
    std::error_code ignored;
    fs::remove(temp_path, ignored);
    if (watch != nullptr && watch->gone) watch->gone(temp_path);
  };

  const std::string error = write(temp_path);
  if (!error.empty()) {
    discard();
    return Failure(path, error);
  }
  if (replacing) {
    fs::permissions(temp_path, target.permissions(), fs::perm_options::replace, ec);
    if (ec) {
      const std::string reason = ec.message();
      discard();
      return Failure(path, reason);
    }
  }
  fs::rename(temp_path, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    discard();
    return Failure(path, reason);
  }
  if (watch != nullptr && watch->gone) watch->gone(temp_path);
  return {true, {}, {}};
}

WriteResult WriteFileAtomically(const std::string& path, const std::string& content,
                                const TemporaryFileWatch* watch) {
  return WriteFileVia(
      path,
      [&content](const std::string& temp_path) {
        errno = 0;
        // The file is there, empty; opening it never makes it again, so
        // one removed by an interruption stays removed.
        std::FILE* file = std::fopen(temp_path.c_str(), "r+b");
        if (file == nullptr) return SystemReason(errno != 0 ? errno : EIO);
        int error_number = 0;
        if (std::fwrite(content.data(), 1, content.size(), file) != content.size()) {
          error_number = errno != 0 ? errno : EIO;
        }
        if (std::fflush(file) != 0 && error_number == 0) error_number = errno;
        if (std::fclose(file) != 0 && error_number == 0) error_number = errno;
        return error_number == 0 ? std::string() : SystemReason(error_number);
      },
      watch);
}

}  // namespace pertrak
