// pertrak-cli --batch: a CSV of pieces in, a CSV of results out, with the
// files of each row.
#pragma once

#include "cli/command_options.h"
#include "cli/legacy_forms.h"

namespace pertrak::cli {

// Runs the batch `line.batch` names (a file, or "-" for standard input)
// with the options of `line`. A header without a fitting column selects
// the fitting by its columns, as it always did: `general` gives what the
// general transition's rows take from the command line, and
// `general_only` says that options only they take were given. Rows that
// name their fitting take `texts`, the run's texts of their parameters,
// where their own cells leave them empty. Returns the exit status: 0 every row done, 1 a
// row failed or the input was refused, 2 usage, 4 a write failed.
int RunBatchFile(const CommandLine& line, const GeneralOptions& general, bool general_only,
                 const ParameterTexts& texts);

}  // namespace pertrak::cli
