// The unit lengths are typed and printed in. Every length is worked out in
// millimetres whatever the unit: inches are read into millimetres, and
// printed from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/inch_format.h"

namespace pertrak {

enum class LengthUnit { Millimetres, Inches };

// "mm" or "in", as typed after --units and as a job keeps it.
std::optional<LengthUnit> LengthUnitNamed(std::string_view code);
std::string_view LengthUnitCode(LengthUnit unit);

// How lengths in inches are printed, as typed after --fraction: 8, 16, 32
// or 64 (also 1/8 ... 1/64) for the nearest such fraction, or "decimal"
// (three places). An empty string with `out` set, or what is accepted.
std::string ReadFraction(std::string_view text, InchRounding& out);

// The same as ReadFraction says it, for the report: "1/16", "decimal".
std::string FractionName(const InchRounding& rounding);

}  // namespace pertrak
