// The forms pertrak-cli took before it named fittings, mapped to the
// catalogue: no fitting named is the rectangular fitting with its eight
// fields, seam and measure; --bottom/--top is the general transition, the
// texts not given taken as the form always took them (A3, B3, H and S
// from the rectangular fitting's start-up piece). This is the one file of
// the command line that names a fitting.
#pragma once

#include <optional>
#include <string>

#include "geometry/general_transition.h"
#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak::cli {

// What the general transition's options gave.
struct GeneralOptions {
  std::string bottom, top;           // section texts
  std::optional<double> seam_deg;    // the seam's direction; 270 when not given
  std::optional<std::string> seam_text;  // that direction as typed
  int divisions = 24;
  std::optional<std::string> divisions_text;  // as typed
  std::optional<DimsMeasure> dims;   // outside when not given
  // The top's tilts as typed; level when not given.
  std::optional<std::string> tilt_a, tilt_b;
  // A seam given by its place on the rectangular fitting (0-M ... IV), as
  // typed: the general transition refuses it.
  std::optional<std::string> named_seam;
};

// A fitting of the catalogue and its parameters' texts.
struct FittingCall {
  std::string fitting;
  ParameterTexts texts;
};

// The form without a fitting's name: the eight fields, and the seam and
// measure that `shop` holds.
FittingCall RectangularForm(const FieldTexts& texts, const ShopOptions& shop);

// The form with --bottom/--top: the sections, A3, B3, H and S from
// `texts`, and the seam, divisions and measure given.
FittingCall TransitionForm(const GeneralOptions& general, const FieldTexts& texts);

// Whether a job of `fitting` runs as the form with --bottom/--top did.
bool SectionsJob(const std::string& fitting);

// A job's fitting and parameters with the texts the command line gave
// (`given`, by parameter name) put over them; the name of a given text
// that is not a parameter of the job's fitting, when there is one.
std::optional<std::string> JobForm(const std::string& fitting, const ParameterTexts& parameters,
                                   const ParameterTexts& given, FittingCall& call);

// The texts of parameters the form without a fitting's name gives a
// batch's rows that name their fitting: the seam, the divisions and the
// measure, where given.
ParameterTexts LegacyBatchTexts(const GeneralOptions& general, bool dims_given, const ShopOptions& shop);

// What the rows of a batch whose header has no fitting column take from
// the parameters given after a fitting's name: the rectangular fitting's
// seam and measure in `shop`, the general transition's in `general`
// (`general_only` when the rows of the eight dimensions cannot take
// them). A refusal when a text does not read.
std::optional<ResultFailure> HeaderBatchOptions(const std::string& fitting, const ParameterTexts& texts,
                                                ShopOptions& shop, GeneralOptions& general, bool& general_only);

// The input every general row of a batch starts from: the options' seam,
// divisions and measure, and the shop options' pieces, strips, turn and
// sheet.
GeneralInput GeneralDefaults(const GeneralOptions& options, const ShopOptions& shop);

}  // namespace pertrak::cli
