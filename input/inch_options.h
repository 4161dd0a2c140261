// The shop options' lengths typed in inches: the strips' widths and the
// sheet, read as ReadInchLength reads a length and kept in millimetres.
#pragma once

#include <string>
#include <string_view>

#include "input/shop_options.h"

namespace pertrak {

// A width of 0 or more: 1/2, 5/8", 1-3/8. An empty string with `out` set
// in millimetres, or what is accepted.
std::string ParseWidthInches(std::string_view text, double& out);
// A or A,B, the comma parting the two widths (so a decimal takes a point).
std::string ParseSeamAllowanceInches(std::string_view text, double& first, double& second);
// WxH, each at least 1 mm: 48x96, 4'x8'.
std::string ParseSheetInches(std::string_view text, SheetSize& out);

// The line in Russian after a refused option typed in inches: the strips'
// widths and the sheet in inches, any other option as
// OptionRefusalRussian says it.
std::string OptionRefusalRussianInches(std::string_view option);

// The same in `unit`: in millimetres ParseWidth, ParseSeamAllowance,
// ParseSheet and OptionRefusalRussian, in inches the readers above.
std::string ParseWidthIn(LengthUnit unit, std::string_view text, double& out);
std::string ParseSeamAllowanceIn(LengthUnit unit, std::string_view text, double& first, double& second);
std::string ParseSheetIn(LengthUnit unit, std::string_view text, SheetSize& out);
std::string OptionRefusalRussianIn(LengthUnit unit, std::string_view option);

}  // namespace pertrak
