// The files pertrak-cli writes for one piece.
#pragma once

#include <optional>
#include <string>

#include "input/input_check.h"
#include "geometry/calculation.h"

namespace pertrak::cli {

struct OutputTargets {
  bool scr = false;
  std::string osmode;  // the script's last line
  // Paths of the files; in batch mode, folders for one file per row.
  std::string dxf, svg, pdf;
  bool batch = false;
};

struct WrittenFiles {
  std::string error;  // empty when every file was written
  std::optional<std::string> script_file;
};

// Writes every requested file. In batch mode each goes into its folder (the
// script file into the current directory) under the piece's name.
WrittenFiles WriteOutputs(const OutputTargets& targets, const FieldTexts& texts,
                          const Calculation& calculation);

// Whether any requested output needs Qt's painting (SVG, PDF).
bool NeedsPainting(const OutputTargets& targets);

}  // namespace pertrak::cli
