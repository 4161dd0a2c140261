// Lengths typed in inches: decimals, fractions, feet and inches. A text is
// read as an exact rational number of inches, turned into millimetres
// (1" = 25.4 mm exactly) as a ratio of whole numbers, divided once in
// extended precision and rounded to a double.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

inline constexpr long double kMillimetresPerInch = 25.4L;

// The forms a length in inches is typed in, for messages.
inline constexpr const char* kInchForms =
    "12.5, 12-1/2, 12 1/2, 1/2, 10\", 5', 5'10 3/16\" or 5'-10 3/16\"";
inline constexpr const char* kInchFormsRussian =
    "12.5, 12-1/2, 12 1/2, 1/2, 10\", 5', 5'10 3/16\" или 5'-10 3/16\"";

// The most digits a number in a length may have, leading zeros and the
// zeros that end a decimal fraction not counted. It keeps every length
// exact in 128-bit arithmetic and far inside the double range.
inline constexpr int kInchDigits = 15;

// A length read from a text: millimetres, or what is wrong with the text.
struct InchLength {
  double mm = 0;
  std::string why;          // empty when the text was read
  std::string why_russian;  // the same in Russian
};

// Reads a length in inches. Spaces and tabs around the text are passed
// over; inside it the forms are
//   [+|-] amount ["]                   10", 12.5, 12-1/2, 12 1/2, 1/2
//   [+|-] feet ' [sep amount ["]]      5', 5'10", 5' 10-3/16, 5'-10 3/16"
// where an amount is a decimal (digits with a point or a comma as decimal
// point: 12.5, 12,5, .5, 5.), a fraction of whole numbers (1/2, also 5/4),
// or a whole number, a hyphen or spaces, and a fraction below one (12-1/2,
// 12 1/2, 12 - 1/2). Feet are a whole number; after feet the separator is
// spaces, a hyphen or both, and the inches are fewer than 12. The marks are
// ' and " or the primes U+2032 and U+2033. A leading minus applies to the
// whole length: -3-1/2 is -3.5 inches, -5'6" is -66 inches. -0 reads as 0.
// Refused, each saying what is wrong: an empty text, a zero denominator,
// a second slash (3/4/5), a decimal in a fraction, a fraction after a
// decimal, a whole number and a fraction not below one (3-5/4), a space
// or a sign inside a number, two foot marks (5''), a foot mark after the
// inches, feet that are not whole, more than kInchDigits digits in a
// number, and anything after the length.
InchLength ReadInchLength(std::string_view text);

// A field's length in inches: an empty string with `out_mm` set, or
// "<field>: '<text>' is not a length in inches: <what is wrong>; give
// <kInchForms>" with `out_mm` untouched (without "<field>: " when `field`
// is empty). The text is shown as ShownText shows it.
std::string ParseInches(std::string_view text, std::string_view field, double& out_mm);
// The same, with the refusal in Russian in `russian` (emptied when read).
std::string ParseInches(std::string_view text, std::string_view field, double& out_mm,
                        std::string& russian);

}  // namespace pertrak
