/*
 * Validates the input of a general transition and carries the shop's cutting options into and out
 * of it. FindGeneralProblem returns the first problem it meets, with the field's name and a
 * message in English and in Russian, and CheckGeneral shortens that to one line of text.
 * TakeCutting copies shop options into the input, and CuttingOptions hands them back with
 * negligible strips dropped. SideChange gives the step from a size as typed to the mean line,
 * which the tilt check needs.
 */
#include "geometry/general_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/checked_math.h"
#include "geometry/top_tilt.h"
#include "geometry/transition_surface.h"
#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {

using LD = long double;

// The mean line runs half a thickness inside the outer face, on both sides of a section, so a
// whole S comes off: with S = 1 an outside size of 200 becomes 199 and an inside one 201. Mean
// sizes need no change.
double SideChange(const GeneralInput& in) {
  switch (in.dims) {
    case DimsMeasure::Outside: return -in.S;
    case DimsMeasure::Inside: return in.S;
    case DimsMeasure::Mean: return 0;
    case DimsMeasure::Allowance: return Store(-LD(in.S) * ThicknessFactor);
  }
  return 0;
}

ShopOptions CuttingOptions(const GeneralInput& in) {
  // A strip narrower than a thousandth of a millimetre is none.
  auto strip = [](double width) { return width < kNarrowest ? 0.0 : width; };
  // The number of pieces is not carried over here, so it keeps the default of ShopOptions; a
  // caller that needs it reads it from the input.
  ShopOptions o;
  o.seam_first = strip(in.seam_first);
  o.seam_second = strip(in.seam_second);
  o.bottom = strip(in.bottom_strip);
  o.top = strip(in.top_strip);
  o.rotate = in.rotate;
  o.sheet = in.sheet;
  o.connectors = in.connectors;
  o.language = in.language;
  o.unit = in.unit;
  o.rounding = in.rounding;
  return o;
}

// Overwrites only the cutting choices; the sections, the sheet's thickness, the height and the
// shifts stay as they were. Strip widths are copied as given, since the narrow ones are dropped
// later, in CuttingOptions.
void TakeCutting(GeneralInput& in, const ShopOptions& shop) {
  in.pieces = shop.pieces;
  in.seam_first = shop.seam_first;
  in.seam_second = shop.seam_second;
  in.bottom_strip = shop.bottom;
  in.top_strip = shop.top;
  in.rotate = shop.rotate;
  in.sheet = shop.sheet;
  in.connectors = shop.connectors;
  in.language = shop.language;
  in.unit = shop.unit;
  in.rounding = shop.rounding;
}

std::optional<GeneralProblem> FindGeneralProblem(const GeneralInput& in) {
  // Far beyond any shop's work, and well inside what the layout can hold
  // to a hundredth of a millimetre.
  constexpr double kLargest = 100000, kThickest = 100, kThinnest = 0.1;
  // The bounds as the refusals print them: millimetres with their word, or
  // inches with their mark (the sheet's to three decimals, as the report
  // prints S; the others to the input's rounding).
  const bool inches = in.unit == LengthUnit::Inches;
  struct Bound {
    std::string russian, english;
  };
  // `typed` is used for millimetres only; in inches the value is formatted afresh and both
  // languages share the same text.
  auto bound = [inches](double mm, const std::string& typed, InchRounding rounding) {
    if (inches) return Bound{FormatInches(mm, rounding), FormatInches(mm, rounding)};
    return Bound{typed + " мм", typed + " mm"};
  };
  const InchRounding sheet{0, 3};
  const Bound largest = bound(kLargest, FixedText(kLargest, 0), in.rounding);
  const Bound thickest = bound(kThickest, FixedText(kThickest, 0), sheet);
  const Bound thinnest = bound(kThinnest, "0.1", sheet);
  auto number = [](double v) { return std::isfinite(v); };
  // The Russian lines name the field and its bound, and the bound's value
  // where it hangs on S, as the rectangular fitting's fields do.
  auto field = [](Field f) {
    return "Поле " + std::string(FieldName(f)) + " (" + std::string(FieldMeaning(f)) + "): ";
  };
  // Spells out a bound that depends on S with its value, so a sheet of 0.5 shows 4 S as 2 mm. The
  // product is taken in long double before it is narrowed.
  auto times_s = [&in, inches](int factor) {
    const double value = static_cast<double>(factor * static_cast<long double>(in.S));
    return std::to_string(factor) + " × S, то есть " +
           (inches ? FormatInches(value, InchRounding{0, 3}) : FormatFixed(value, 9, 2) + " мм");
  };
  // The sheet comes first because the bounds on the sections and the height are multiples of S.
  // The finiteness test is needed: a value that is not a number would pass the comparison alone.
  if (!number(in.S) || in.S < kThinnest) {
    return GeneralProblem{"S", "the sheet is at least " + thinnest.english + " thick",
                          field(Field::S) + "не менее " + thinnest.russian};
  }
  if (!(in.S <= kThickest)) {
    return GeneralProblem{"S", "the sheet is at most " + thickest.english + " thick",
                          field(Field::S) + "не более " + thickest.russian};
  }
  for (const auto& [name, s] : {std::pair{"bottom", in.bottom}, std::pair{"top", in.top}}) {
    const std::string which = name == std::string("bottom") ? "Нижнее" : "Верхнее";
    // The shorter side decides: with S = 0.5 a section of 300 by 1.9 is refused, as 4 S is 2.
    if (!(std::min(s.A, s.B) >= 4 * in.S)) {
      return GeneralProblem{name, "every side and diameter is at least 4 S",
                            which + " сечение: каждая сторона и диаметр не менее " + times_s(4)};
    }
    if (!(std::max(s.A, s.B) <= kLargest)) {
      return GeneralProblem{name, "every side and diameter is at most " + largest.english,
                            which + " сечение: каждая сторона и диаметр не более " + largest.russian};
    }
  }
  // With S = 0.5 the least height is 2.5 mm. Infinity is refused here as well, with the message
  // for the lower bound.
  if (!number(in.H) || in.H < 5 * in.S) {
    return GeneralProblem{"H", "the height is at least 5 S", field(Field::H) + "не менее " + times_s(5)};
  }
  if (!(in.H <= kLargest)) {
    return GeneralProblem{"H", "the height is at most " + largest.english,
                          field(Field::H) + "не более " + largest.russian};
  }
  for (const auto& [f, v] : {std::pair{Field::A3, in.A3}, std::pair{Field::B3, in.B3}}) {
    // Zero and negative shifts are allowed, as only the size counts; a shift that is not a number
    // fails the negated comparison.
    if (!(std::fabs(v) <= kLargest)) {
      return GeneralProblem{std::string(FieldName(f)), "the shift is at most " + largest.english + " either way",
                            field(f) + "по модулю не более " + largest.russian};
    }
  }
  const double change = SideChange(in);
  // Placed after the checks above so that the mean-line shapes are built from a sheet and sections
  // already held to their bounds.
  if (auto problem = FindTiltProblem(in, ShapeOf(in.bottom, change), ShapeOf(in.top, change))) return problem;
  // A multiple of 4 gives each quarter turn a whole number of divisions: 24 makes 6 a quarter,
  // while 30 is refused.
  if (in.divisions < 8 || in.divisions > 360 || in.divisions % 4 != 0) {
    return GeneralProblem{"divisions", "a multiple of 4 from 8 to 360",
                          "Делений на оборот: кратно 4, от 8 до 360"};
  }
  // Any finite direction passes, with no range imposed: -90 and 450 are both accepted here.
  if (!number(in.seam_deg)) {
    return GeneralProblem{"seam", "a direction in degrees", "Шов: направление в градусах"};
  }
  if (in.pieces != 1 && in.pieces != 2 && in.pieces != 4) {
    return GeneralProblem{"pieces", "1, 2 or 4", "Деталей: 1, 2 или 4"};
  }
  return std::nullopt;
}

std::optional<std::string> CheckGeneral(const GeneralInput& in) {
  const std::optional<GeneralProblem> problem = FindGeneralProblem(in);
  if (!problem) return std::nullopt;
  // Joins the field and its message, as in "H: the height is at least 5 S"; the Russian text is
  // left out.
  return problem->field + ": " + problem->message;
}

}  // namespace pertrak
