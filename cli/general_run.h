// pertrak-cli for the general transition (--bottom and --top): its checks,
// its report or JSON, and its drawings.
#pragma once

#include <optional>
#include <string>

#include "cli/outputs.h"
#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak::cli {

struct GeneralOptions {
  std::string bottom, top;           // section texts
  std::optional<double> seam_deg;    // the seam's direction; 270 when not given
  int divisions = 24;
  int pieces = 1;
  std::optional<DimsMeasure> dims;   // outside when not given
};

// Runs the general transition with A3, B3, H and S from `texts`; returns
// the exit status (1 rejected, 2 usage, 3 geometry, 4 write).
int RunGeneral(const GeneralOptions& options, const FieldTexts& texts,
               const OutputTargets& targets, bool json);

}  // namespace pertrak::cli
