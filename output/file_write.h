// Writing a whole file or nothing.
#pragma once

#include <functional>
#include <string>

namespace pertrak {

struct WriteResult {
  bool ok = false;
  std::string error;   // "<path>: <the system's reason>" when !ok
  std::string reason;  // the reason alone
};

// Told of every temporary file as it is made and once it is gone (renamed
// into place or removed), so that a front end can remove the ones still
// there when the program is interrupted. `made` is given the step that
// creates the file and returns its name, or an empty string if it could
// not: it runs the step and takes the name in one go, so that no clean up
// can fall between a file's being created and its being watched.
struct TemporaryFileWatch {
  std::function<std::string(const std::function<std::string()>& create)> made;
  std::function<void(const std::string& temp_path)> gone;
};

// Makes `path` through a temporary file beside it. The temporary file is
// created empty and exclusively for this call, under a name no other
// writer holds, and `write` fills it through the path it is given: it
// returns an empty string, or the reason it failed. Only a complete
// temporary file is renamed over `path`, so of several writers of one path
// the last to finish wins with a whole file. A file that is replaced keeps
// its permission bits. On any failure the temporary file is removed and an
// existing file at `path` is left as it was; a target without write
// permission, a folder or anything but a regular file counts as a failure.
WriteResult WriteFileVia(
    const std::string& path,
    const std::function<std::string(const std::string& temp_path)>& write,
    const TemporaryFileWatch* watch = nullptr);

// The same for a file made of `content`.
WriteResult WriteFileAtomically(const std::string& path, const std::string& content,
                                const TemporaryFileWatch* watch = nullptr);

// The system's text for an errno value ("No space left on device").
std::string SystemReason(int error_number);

}  // namespace pertrak
