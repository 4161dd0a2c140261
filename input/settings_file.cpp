#include "input/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pertrak {

std::string FirstSettingsLine(std::string_view bytes) {
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && line.size() < kSettingsLineMax;
       ++i) {
    const char c = bytes[i];
    if (c == '\n' || c == 26) break;
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') break;
      continue;
    }
    line += c;
  }
  return line;
}

SettingsRead ReadSettingsFile(const std::string& path) {
  SettingsRead read;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return read;
  read.found = true;

  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return read;
  // The first line is at most ten characters, each CR LF pair and every lone
  // CR before them included; a bounded read is enough for any first line
  // except one made mostly of lone CRs, so keep reading until it is settled.
  std::string bytes;
  char buffer[256];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
    const std::string line = FirstSettingsLine(bytes);
    if (line.size() >= kSettingsLineMax) break;
    if (bytes.find_first_of(std::string("\n\x1a", 2)) != std::string::npos) break;
  }
  std::fclose(file);
  read.osmode = FirstSettingsLine(bytes);
  return read;
}

}  // namespace pertrak
