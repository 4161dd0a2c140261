// pertrak-cli for the general transition (--bottom and --top): its checks,
// its report or JSON, and its drawings.
#pragma once

#include <optional>
#include <string>

#include "cli/outputs.h"
#include "geometry/general_transition.h"
#include "output/general_report.h"
#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak::cli {

struct GeneralOptions {
  std::string bottom, top;           // section texts
  std::optional<double> seam_deg;    // the seam's direction; 270 when not given
  int divisions = 24;
  std::optional<DimsMeasure> dims;   // outside when not given
  // A seam given by its place on the rectangular fitting (0-M ... IV), as
  // typed: the general transition refuses it.
  std::optional<std::string> named_seam;
};

// The input every piece of a run starts from: the options' seam,
// divisions and measure, and the shop options' pieces, strips, turn and
// sheet (their seam and measure are the rectangular fitting's).
GeneralInput GeneralDefaults(const GeneralOptions& options, const ShopOptions& shop);

// Writes every requested file of the piece (in batch mode into the
// folders, under `name`).
WrittenFiles WriteGeneralOutputs(const OutputTargets& targets, const GeneralCalculation& g,
                                 const GeneralReport& report, const PatternScene& scene,
                                 const std::string& name);

// Runs the general transition with A3, B3, H and S from `texts`; returns
// the exit status (1 rejected, 2 usage, 3 geometry, 4 write).
int RunGeneral(const GeneralOptions& options, const ShopOptions& shop, const FieldTexts& texts,
               const OutputTargets& targets, bool json);

}  // namespace pertrak::cli
