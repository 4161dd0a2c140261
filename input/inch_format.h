// Lengths printed in inches (fractions of an inch or decimal inches, and
// the trade's feet-and-inches form), areas in square feet and masses in
// pounds. Every finite length below 2^62 units is printed in a form that
// ReadInchLength reads back.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

// Exact by definition.
inline constexpr long double kSquareMetresPerSquareFoot = 0.09290304L;
inline constexpr long double kKilogramsPerPound = 0.45359237L;

// How a length in inches is printed: to the nearest 1/denominator of an
// inch (8, 16, 32 or 64; any from 1 to 1024 works), or, with denominator
// 0, as decimal inches with `decimals` places (0 to 9).
struct InchRounding {
  int denominator = 16;
  int decimals = 3;
  bool operator==(const InchRounding&) const = default;
};

// Reads how lengths are printed: "1/8", "1/16", "1/32", "1/64" or
// "decimal" (which keeps out.decimals), spaces around passed over. An
// empty string with `out` set, or what is accepted, with `out` untouched
// and the same in Russian in `russian`.
std::string ReadInchRounding(std::string_view text, InchRounding& out, std::string& russian);

// Rounding. The millimetres are turned into inches (or 1/denominator
// inches, or 1/10^decimals inches) in extended precision and rounded to a
// whole number of those units, halves away from zero. Most halves have no
// exact double (1/32" = 0.79375 mm), so a value that falls short of a half
// by at most a 10^-12 part of itself (and at most 0.001 unit) counts as the
// half: the reading of "3-1/32" prints as 3-1/16" at 1/16, and the two
// platforms' extended precisions, which differ in the last bits of a long
// calculation, print alike.

// `mm` in inches: "12-1/2\"" (whole and fraction joined by a hyphen, the
// fraction reduced), "1/2\"", "-3-1/2\"", "12\"", "0\"" (no sign on zero);
// a fraction that rounds up to the next whole carries ("12\""). Decimal:
// "12.500\"". A value of more than 2^62 units is written with FormatFixed's
// 18 digits, and a value that is not finite as ShortestText writes it.
std::string FormatInches(double mm, InchRounding rounding = {});

// `mm` in feet and inches, the trade's form: "5'-10 3/16\"" (the inches'
// fraction after a space), "5'-0\"", "0'-0 1/2\"", "-5'-10 3/16\"",
// "0'-0\""; decimal: "5'-10.188\"". Rounded as FormatInches rounds the whole
// length, so that 11-63/64" at 1/16 is 1'-0".
std::string FormatFeetInches(double mm, InchRounding rounding = {});

// An area in square metres as square feet, a mass in kilograms as pounds,
// with exactly `decimals` places (0 to 9), rounded as above: "12.35".
std::string FormatSquareFeet(double square_metres, int decimals);
std::string FormatPounds(double kilograms, int decimals);

}  // namespace pertrak
