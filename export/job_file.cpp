#include "export/job_file.h"

#include <cerrno>
#include <utility>

#include "export/posix_file.h"
#include "input/shown_text.h"

namespace pertrak {
namespace {

// Why the file could not be read, in Russian: the common reasons in
// words, any other with the system's own.
std::string ReasonInRussian(const std::string& reason) {
  static constexpr std::pair<int, const char*> kReasons[] = {
      {ENOENT, "такого файла нет"},
      {EACCES, "нет права читать файл"},
      {EPERM, "нет права читать файл"},
      {EISDIR, "это папка, а не файл"},
      {ENOTDIR, "в пути есть не папка"},
      {ENAMETOOLONG, "слишком длинное имя файла"},
      {ELOOP, "слишком много символических ссылок в пути"},
  };
  for (const auto& [code, russian] : kReasons) {
    if (reason == SystemReason(code)) return russian;
  }
  if (reason == "not a regular file") return "это не обычный файл (устройство или канал)";
  return "файл не прочитан (" + reason + ")";
}

}  // namespace

JobRead ReadJobFile(const std::string& path) {
  JobRead read;
  // A job is a few hundred bytes; anything far larger is not one.
  constexpr std::size_t kMaxJobBytes = 1 << 20;
  const SmallFile file = ReadSmallRegularFile(path, kMaxJobBytes);
  if (!file.ok) {
    read.error = ShownPath(path) + ": " + file.error;
    read.russian = ShownPath(path) + ": " + ReasonInRussian(file.error) + ".";
    return read;
  }
  if (file.bytes.size() > kMaxJobBytes) {
    read.error = ShownPath(path) + ": not a Pertrak job (larger than 1 MiB)";
    read.russian = ShownPath(path) + ": это не задание Pertrak (больше 1 МиБ).";
    return read;
  }
  read = ParseJob(file.bytes);
  if (!read.ok) {
    read.error = ShownPath(path) + ": " + read.error;
    read.russian = ShownPath(path) + ": " + read.russian;
  }
  return read;
}

WriteResult WriteJobFile(const std::string& path, const Job& job) {
  return WriteFileAtomically(path, JobDocument(job));
}

}  // namespace pertrak
