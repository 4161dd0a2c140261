// The settings file Kiv_ini.txt: its first line is the AutoCAD object-snap
// mode that every script file restores after drawing.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

inline constexpr const char* kSettingsFileName = "Kiv_ini.txt";
inline constexpr std::size_t kSettingsLineMax = 10;

// The first line of the file's bytes, taken as they are: it ends at LF, at
// CR LF, at Ctrl-Z (26) or at the end; a CR not followed by LF is dropped and
// the line goes on; at most ten characters are kept.
std::string FirstSettingsLine(std::string_view bytes);

struct SettingsRead {
  bool found = false;     // false only when the file does not exist
  std::string osmode;     // empty when the file could not be opened or read
};

// Reads the settings file at `path`. Any failure other than the file's
// absence gives an empty line, as does an empty file.
SettingsRead ReadSettingsFile(const std::string& path);

}  // namespace pertrak
