// Writing a whole file or nothing.
#pragma once

#include <functional>
#include <string>

namespace pertrak {

struct WriteResult {
  bool ok = false;
  std::string error;  // the system's reason when !ok
};

// Makes `path` through a temporary file beside it: `write` creates the
// temporary file at the path it is given and returns an empty string, or the
// reason it failed. Only a complete temporary file is renamed over `path`.
// On any failure the temporary file is removed and an existing file at
// `path` is left as it was; a target without write permission, or a folder
// of that name, counts as a failure.
WriteResult WriteFileVia(
    const std::string& path,
    const std::function<std::string(const std::string& temp_path)>& write);

// The same for a file made of `content`.
WriteResult WriteFileAtomically(const std::string& path,
                                const std::string& content);

}  // namespace pertrak
