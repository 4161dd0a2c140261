// Writing a whole file or nothing.
#pragma once

#include <string>

namespace pertrak {

struct WriteResult {
  bool ok = false;
  std::string error;  // the system's reason when !ok
};

// Writes `content` to a temporary file beside `path` and renames it over
// `path` once every byte is written and the file is closed. On any failure
// the temporary file is removed and an existing file at `path` is left as it
// was; a target without write permission counts as a failure.
WriteResult WriteFileAtomically(const std::string& path,
                                const std::string& content);

}  // namespace pertrak
