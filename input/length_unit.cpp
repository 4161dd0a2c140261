/*
 * Converts the length unit and inch rounding to and from option texts by exact match. A rounding
 * that ReadFraction has set can be named by FractionName and read back to the same denominator.
 */
#include "input/length_unit.h"

namespace pertrak {

std::optional<LengthUnit> LengthUnitNamed(std::string_view code) {
  if (code == "mm") return LengthUnit::Millimetres;
  if (code == "in") return LengthUnit::Inches;
  return std::nullopt;
}

std::string_view LengthUnitCode(LengthUnit unit) { return unit == LengthUnit::Inches ? "in" : "mm"; }

std::string ReadFraction(std::string_view text, InchRounding& out) {
  for (const int denominator : {8, 16, 32, 64}) {
    const std::string number = std::to_string(denominator);
    if (text == number || text == "1/" + number) {
      // "16" and "1/16" both set denominator 16 and keep the decimals already in out.
      out = InchRounding{denominator, out.decimals};
      return {};
    }
  }
  if (text == "decimal") {
    out = InchRounding{0, 3};
    return {};
  }
  return "8, 16, 32, 64 (the nearest 1/8\" ... 1/64\") or decimal";
}

std::string FractionName(const InchRounding& rounding) {
  return rounding.denominator == 0 ? "decimal" : "1/" + std::to_string(rounding.denominator);
}

}  // namespace pertrak
