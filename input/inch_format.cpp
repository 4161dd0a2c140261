/*
 * Prints metric lengths, areas and masses in inches, feet, square feet and pounds. Each value is
 * converted in long double, scaled to the smallest printed unit and rounded by Rounded to a whole
 * count. The text is then built from that count in integers, so a fraction that rounds up carries
 * into inches and feet without special handling. Rounded drops the sign, and the callers put it
 * back only when the count is not zero. Counts too large for Rounded go to FormatFixed instead.
 */
#include "input/inch_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "input/float_text.h"
#include "input/inch_text.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

// How far short of a half still counts as the half: this part of the value,
// and never more than kMostShort of a unit.
constexpr long double kTieBand = 1e-12L;
constexpr long double kMostShort = 1e-3L;
// Beyond this many units no whole number of them is printed.
constexpr long double kMostUnits = 0x1p62L;

// |units| rounded to a whole number, halves away from zero; false when
// there are too many.
bool Rounded(long double units, std::uint64_t& out) {
  units = std::fabs(units);
  // The negated test also refuses NaN. The limit keeps the count, even after adding 1, within 64
  // bits.
  if (!(units < kMostUnits)) return false;
  long double whole = std::floor(units);
  // The band grows with the value until the cap takes over at 10^9 units. At 48.5 units it is
  // 4.85e-11, so 48.49999999999 still rounds up to 49.
  const long double short_of_half = std::min(units * kTieBand, kMostShort);
  if (units - whole >= 0.5L - short_of_half) whole += 1;
  out = static_cast<std::uint64_t>(whole);
  return true;
}

long double PowerOfTen(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// `units` hundredths (decimals = 2) as "12.35".
std::string DecimalText(std::uint64_t units, int decimals) {
  std::string digits = std::to_string(units);
  if (decimals == 0) return digits;
  const std::size_t places = static_cast<std::size_t>(decimals);
  // Pads until one digit is left before the point: 5 with 3 decimals becomes "0005", then "0.005".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return digits;
}

// `units` 1/denominator inches as "12-1/2", "1/2", "12"; with `always_whole`
// the whole inches are written even when zero, and `join` stands between
// them and the fraction.
std::string FractionText(std::uint64_t units, int denominator, char join, bool always_whole) {
  const auto den = static_cast<std::uint64_t>(denominator);
  const std::uint64_t whole = units / den, part = units % den;
  std::string text;
  // With no fraction the whole number is written even if zero, so the text is never empty. 200
  // sixteenths give whole 12 and part 8, reduced by 8 to "12-1/2".
  if (whole != 0 || part == 0 || always_whole) text = std::to_string(whole);
  if (part != 0) {
    const std::uint64_t common = std::gcd(part, den);
    if (!text.empty()) text += join;
    text += std::to_string(part / common) + "/" + std::to_string(den / common);
  }
  return text;
}

struct Units {
  long double per_inch;
  int decimals;     // decimal inches' places, or -1 for fractions
  int denominator;  // fractions' denominator
};

// The limits keep the scale a whole number of at most 10^9, which long double holds exactly. Any
// denominator of 0 or less selects decimals, and the 1 returned with them is not used.
Units UnitsOf(InchRounding rounding) {
  if (rounding.denominator <= 0) {
    const int decimals = std::clamp(rounding.decimals, 0, 9);
    return {PowerOfTen(decimals), decimals, 1};
  }
  const int denominator = std::min(rounding.denominator, 1024);
  return {static_cast<long double>(denominator), -1, denominator};
}

// `value` with `decimals` places; the sign only on what is not zero.
std::string Places(long double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  std::uint64_t units = 0;
  // Rounded refuses infinities and NaN as well, so they must be caught before its refusal is taken
  // to mean a large number.
  if (!std::isfinite(value)) return ShortestText(static_cast<double>(value));
  if (!Rounded(value * PowerOfTen(decimals), units)) {
    return FormatFixed(static_cast<double>(value), 18, decimals);
  }
  // Testing `units` keeps -0.001 at two places from printing as "-0.00".
  return (value < 0 && units != 0 ? "-" : "") + DecimalText(units, decimals);
}

}  // namespace

std::string ReadInchRounding(std::string_view text, InchRounding& out, std::string& russian) {
  const std::size_t first = text.find_first_not_of(" \t");
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // Only these four are read from text, although the formatters take other denominators.
  for (const int denominator : {8, 16, 32, 64}) {
    if (text == "1/" + std::to_string(denominator)) {
      out.denominator = denominator;
      russian.clear();
      return {};
    }
  }
  if (text == "decimal") {
    out.denominator = 0;
    russian.clear();
    return {};
  }
  russian = "точность дюймов: введите 1/8, 1/16, 1/32, 1/64 или decimal";
  return "inch rounding: give 1/8, 1/16, 1/32, 1/64 or decimal";
}

std::string FormatInches(double mm, InchRounding rounding) {
  if (!std::isfinite(mm)) return ShortestText(mm);
  const Units u = UnitsOf(rounding);
  const long double inches = static_cast<long double>(mm) / kMillimetresPerInch;
  std::uint64_t units = 0;
  if (!Rounded(inches * u.per_inch, units)) {
    // `decimals` is -1 for fractions; max turns that into 0 places.
    return FormatFixed(static_cast<double>(inches), 18, std::max(u.decimals, 0)) + "\"";
  }
  const std::string sign = mm < 0 && units != 0 ? "-" : "";
  if (u.decimals >= 0) return sign + DecimalText(units, u.decimals) + "\"";
  return sign + FractionText(units, u.denominator, '-', false) + "\"";
}

std::string FormatFeetInches(double mm, InchRounding rounding) {
  if (!std::isfinite(mm)) return ShortestText(mm);
  const Units u = UnitsOf(rounding);
  const long double inches = static_cast<long double>(mm) / kMillimetresPerInch;
  std::uint64_t units = 0;
  if (!Rounded(inches * u.per_inch, units)) {
    return FormatFixed(static_cast<double>(inches), 18, std::max(u.decimals, 0)) + "\"";
  }
  // The whole length is rounded before it is split, so the inches can never come out as 12. At
  // 1/16 a foot is 192 units: 1800 mm is 1134 units, which is 5 feet and 174 left, or 10 14/16,
  // printed as 5'-10 7/8".
  const auto per_foot = static_cast<std::uint64_t>(12 * u.per_inch);
  const std::uint64_t feet = units / per_foot, rest = units % per_foot;
  const std::string inch_text = u.decimals >= 0 ? DecimalText(rest, u.decimals)
                                                : FractionText(rest, u.denominator, ' ', true);
  return (mm < 0 && units != 0 ? "-" : "") + std::to_string(feet) + "'-" + inch_text + "\"";
}

std::string FormatSquareFeet(double square_metres, int decimals) {
  // One square metre is about 10.764 square feet, "10.76" with 2 decimals.
  return Places(static_cast<long double>(square_metres) / kSquareMetresPerSquareFoot, decimals);
}

std::string FormatPounds(double kilograms, int decimals) {
  return Places(static_cast<long double>(kilograms) / kKilogramsPerPound, decimals);
}

}  // namespace pertrak
