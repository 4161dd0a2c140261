// The one way pertrak-cli runs a fitting of the catalogue, whatever form
// the command line took: the fitting's result, its report or JSON on
// standard output, and the files asked for.
#pragma once

#include <string>

#include "cli/outputs.h"
#include "output/fitting.h"

namespace pertrak::cli {

// Writes every requested file of `result`: the script file, the DXF, SVG
// and PDF of its scene, and the marking card where the result has one. In
// batch mode each goes into its folder (the script file into the current
// directory) under `name`; otherwise under the paths given, the script
// file under its own name.
WrittenFiles WriteFittingFiles(const OutputTargets& targets, const FittingResult& result,
                               const std::string& name);

// Runs `fitting` on `texts`, prints its report lines (or its JSON) and
// writes its files; returns the exit status (0 done, 1 refused, 2 usage,
// 3 geometry, 4 a file or standard output could not be written).
int RunFitting(const Fitting& fitting, const ParameterTexts& texts, const ShopOptions& shop,
               const RunFlags& flags, const OutputTargets& targets, bool json);

}  // namespace pertrak::cli
