// Job files: a job document (job_document.h) read from a regular file of
// at most 1 MiB, and written through a temporary file.
#pragma once

#include <string>

#include "export/job_document.h"
#include "output/file_write.h"

namespace pertrak {

// Reads the file at `path`: "<path>: <what is wrong>" when it cannot.
JobRead ReadJobFile(const std::string& path);
// Writes the job through a temporary file.
WriteResult WriteJobFile(const std::string& path, const Job& job);

}  // namespace pertrak
