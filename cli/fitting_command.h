// pertrak-cli with a fitting's name first: `fittings` lists the catalogue
// (for a person, or with --json for machines); any fitting's id runs it,
// its options made from its parameters and the shop options it takes.
#pragma once

#include "output/file_write.h"

namespace pertrak::cli {

// argv[1] is "fittings" or a fitting's id; the options follow it.
// Returns the exit status (2 for a name that is neither).
int RunFittingCommand(int argc, char** argv, const TemporaryFileWatch* watch);

}  // namespace pertrak::cli
