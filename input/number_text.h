// Number text: the one way a field's text becomes a number and a number
// becomes text. The decimal separator is always the point.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

// Reads a field's whole text:
//   spaces* [+|-] digits* [. digits*] [(E|e) [+|-] digits*] spaces*
// with at least one digit or the point before the exponent. Exponent digits
// are taken while the exponent read so far is below 500. The value is the
// integer of all mantissa digits times 10^(exponent - fraction digits),
// evaluated in extended precision and rounded to a double.
// Throws EConvertError for a text that is not a number or whose value lies
// beyond the extended range, EOverflow for a value beyond the largest double.
// A value below the double range becomes zero or a subnormal.
double ParseNumber(std::string_view text);

// The place of the last digit typed in a text ParseNumber accepts:
// 10^(exponent - fraction digits), so 1 for "300", 0.001 for "2.376" and
// "2.3760" gives 0.0001. Two values typed with these places differ by a
// whole multiple of the finer one, or not at all.
long double TypedUnit(std::string_view text);

// Reads a count (marking divisions, threads, pages) the one way every
// front end reads one: a decimal text
//   spaces* [+|-] digits+ [(.|,) 0*] spaces*
// so that leading zeros change nothing ("020" is twenty) and a point or a
// comma followed only by zeros is the same count ("8.0" is eight). Returns
// an empty string with `out` set when the count lies in [low, high]; for
// anything else (a fraction, an exponent, hexadecimal, a count out of the
// range) `out` is left as it is and the answer says what is accepted:
// "a whole number from <low> to <high>".
std::string ReadCount(std::string_view text, int low, int high, int& out);

// Reads a direction in degrees as a field's number, a comma being the
// decimal point; -0 reads as 0. False, `out` untouched, when the text is
// not a finite number.
bool ReadDegrees(std::string_view text, double& out);

// Writes `value` in fixed-point text with at most `precision` significant
// digits (clamped to 2..18) and exactly `decimals` digits after the point
// (0..18), rounding half away from zero on the value's 18-digit decimal
// expansion. A value that needs more than `precision` integer digits is
// written in general notation, d.dddE<exp>, the exponent padded to `decimals`
// digits when `decimals` is at most 4. Zero, and anything that rounds to
// zero, is written without a sign.
std::string FormatFixed(double value, int precision, int decimals);

}  // namespace pertrak
