// Floating-point numbers to and from text, as std::to_chars and
// std::from_chars give them. Where the standard library has no
// floating-point to_chars or from_chars (libc++ in WebAssembly), the same
// texts and values come from snprintf and strtod/strtold, which are exact
// in the C library there; the portable forms are always built, so that
// they can be checked against the standard ones.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

// The shortest text that reads back as `v`, fixed or scientific, whichever
// is shorter (fixed on a tie): "971.14", "1e+20", "1e+05".
std::string ShortestText(double v);
// `v` with `decimals` digits after the point, correctly rounded.
std::string FixedText(double v, int decimals);
// `v` as d.ddd...e±XX with `precision` digits after the point, correctly
// rounded.
std::string ScientificText(double v, int precision);

// `v` rounded to `digits` significant digits (1..17): the double nearest
// the decimal that ScientificText(v, digits - 1) writes. Zero, infinities,
// NaN and a value that would round past the largest double come back as
// they are.
double RoundedToDigits(double v, int digits);

// Reads the whole of `text` as from_chars in its general form does (no
// leading space or plus sign, no hexadecimal): false when it is not one
// number or is out of range.
bool ReadDouble(std::string_view text, double& value);

// Reads digits, 'e' and an exponent as a long double, correctly rounded;
// `out_of_range` when the value overflows or underflows.
bool ReadScientific(std::string_view text, long double& value, bool& out_of_range);

// The same through the C library, whatever the standard library has.
std::string ShortestTextByPrintf(double v);
std::string FixedTextByPrintf(double v, int decimals);
std::string ScientificTextByPrintf(double v, int precision);
bool ReadDoubleByStrtod(std::string_view text, double& value);
bool ReadScientificByStrtold(std::string_view text, long double& value, bool& out_of_range);

}  // namespace pertrak
