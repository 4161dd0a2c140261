// A fitting's texts typed in inches, turned into the millimetre texts its
// run reads: every length and section is worked out in millimetres.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/fitting.h"

namespace pertrak {

// A length typed in inches as the shortest millimetre text that reads
// as the same double ("12-1/2" is "317.5"); what is wrong, naming `field`
// (and in Russian in `russian`), when it is no length in inches, with
// `mm_text` untouched.
std::string LengthTextInMillimetres(std::string_view inches, std::string_view field, std::string& mm_text,
                                    std::string& russian);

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
