// A fitting's texts typed in inches, turned into the millimetre texts its
// run reads: every length and section is worked out in millimetres.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/fitting.h"

namespace pertrak {

// The length `name` typed in inches as the shortest millimetre text that
// reads as the same double ("12-1/2" is "317.5"); when it is no length in
// inches, its refusal naming `name`, with `mm_text` untouched.
std::optional<ResultFailure> LengthTextInMillimetres(const std::string& name, std::string_view inches,
                                                     std::string& mm_text);

// Each length parameter of `info` in `texts` read as inches
// (ReadInchLength: 12.5, 12-1/2, 5'10 3/16" ...) and each section as a
// section in inches (d12-1/2, 20x24r1-1/2), written back as the shortest
// millimetre text that reads as the same double. Parameters left out
// keep their defaults, which are millimetres; empty texts stay empty; the
// others (angles, counts, choices) are as typed. A text that does not read
// in inches is refused naming its parameter, with the forms accepted, and
// `texts` is left as it was.
std::optional<ResultFailure> TextsInMillimetres(const FittingInfo& info, ParameterTexts& texts);

// `fitting` that reads its texts in inches when the shop options say the
// unit is inches, and as before in millimetres.
Fitting InEveryUnit(Fitting fitting);

}  // namespace pertrak
