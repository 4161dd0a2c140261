#include "export/job_file.h"

#include "export/posix_file.h"
#include "input/shown_text.h"

namespace pertrak {

JobRead ReadJobFile(const std::string& path) {
  JobRead read;
  // A job is a few hundred bytes; anything far larger is not one.
  constexpr std::size_t kMaxJobBytes = 1 << 20;
  const SmallFile file = ReadSmallRegularFile(path, kMaxJobBytes);
  if (!file.ok) {
    read.error = ShownPath(path) + ": " + file.error;
    return read;
  }
  if (file.bytes.size() > kMaxJobBytes) {
    read.error = ShownPath(path) + ": not a Pertrak job (larger than 1 MiB)";
    return read;
  }
  read = ParseJob(file.bytes);
  if (!read.ok) read.error = ShownPath(path) + ": " + read.error;
  return read;
}

WriteResult WriteJobFile(const std::string& path, const Job& job) {
  return WriteFileAtomically(path, JobDocument(job));
}

}  // namespace pertrak
