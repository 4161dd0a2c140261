/*
 * Turns the typed sizes of a duct into refusals or into sizes the geometry can use. Each check
 * returns nothing when its value passes, or a GeneralProblem with English and Russian text for the
 * first bound broken; ThrowProblem makes such a result an exception. The bound helpers give both
 * languages the same limit in the caller's unit, while the comparisons themselves stay in
 * millimetres.
 */
#include "geometry/duct_check.h"

#include <algorithm>
#include <cmath>

#include "geometry/checked_math.h"
#include "input/errors.h"
#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

// The sheet's bounds in inches, to three decimals as S prints.
constexpr InchRounding kSheetInches{0, 3};

}  // namespace

// In inches both languages get one text, since the mark needs no translated word; `mm_text` is
// then unused.
BoundText FixedBound(double mm, const std::string& mm_text, LengthUnit unit, InchRounding inches) {
  if (unit == LengthUnit::Inches) return {FormatInches(mm, inches), FormatInches(mm, inches)};
  return {mm_text + " mm", mm_text + " мм"};
}

// Store throws for a NaN or infinite bound in millimetres, so no such number reaches the text.
BoundText WorkedBound(long double mm, LengthUnit unit, InchRounding rounding) {
  if (unit == LengthUnit::Inches) return {BoundInches(mm, rounding), BoundInches(mm, rounding)};
  const std::string text = FormatFixed(Store(mm), 9, 2);
  return {text + " mm", text + " мм"};
}

// The mean line runs half a sheet inside the outer face on both sides, so a full side changes by a
// whole S: 200 outside with S = 2 gives 198, 200 inside gives 202.
double MeanLineChange(DimsMeasure dims, double S) {
  switch (dims) {
    case DimsMeasure::Outside: return -S;
    case DimsMeasure::Inside: return S;
    case DimsMeasure::Mean: return 0;
    case DimsMeasure::Allowance: return Store(-LD(S) * ThicknessFactor);
  }
  return 0;
}

// With A = 200 and S = 2: outside sizes give 100, mean 101, inside 102.
double OutsideHalfA(const Section& section, DimsMeasure dims, double S) {
  // The change and the sheet are added first: for outside sizes they
  // cancel exactly, and half of A is half of A to the last bit.
  return Store((LD(section.A) + (LD(MeanLineChange(dims, S)) + S)) / 2);
}

void ThrowProblem(const GeneralProblem& problem) {
  throw Error(problem.field + ": " + problem.message, problem.russian);
}

std::string TimesS(int factor, double S, LengthUnit unit) {
  const double value = Store(factor * LD(S));
  return std::to_string(factor) + " × S, то есть " +
         (unit == LengthUnit::Inches ? FormatInches(value, kSheetInches) : FormatFixed(value, 9, 2) + " мм");
}

std::optional<GeneralProblem> FindSheetProblem(double S, LengthUnit unit) {
  const std::string field = "Поле S (толщина листа): ";
  // A NaN is not less than 0.1, so the comparison alone would let it past this test.
  if (!std::isfinite(S) || S < 0.1) {
    const BoundText thinnest = FixedBound(0.1, "0.1", unit, kSheetInches);
    return GeneralProblem{"S", "the sheet is at least " + thinnest.english + " thick",
                          field + "не менее " + thinnest.russian};
  }
  if (!(S <= kThickestSheet)) {
    const BoundText thickest = FixedBound(kThickestSheet, FixedText(kThickestSheet, 0), unit, kSheetInches);
    return GeneralProblem{"S", "the sheet is at most " + thickest.english + " thick",
                          field + "не более " + thickest.russian};
  }
  return std::nullopt;
}

// Check S with FindSheetProblem first: a NaN S fails the first test here, and TimesS then throws
// instead of a refusal being returned.
std::optional<GeneralProblem> FindSectionProblem(const Section& s, double S, const std::string& name,
                                                 const std::string& russian, LengthUnit unit,
                                                 InchRounding rounding) {
  // The smaller side decides, and equality passes: with S = 0.5 a side of 2 is accepted.
  if (!(std::min(s.A, s.B) >= 4 * LD(S))) {
    return GeneralProblem{name, "every side and diameter is at least 4 S",
                          russian + ": каждая сторона и диаметр не менее " + TimesS(4, S, unit)};
  }
  if (!(std::max(s.A, s.B) <= kLargestDuct)) {
    const BoundText largest = FixedBound(kLargestDuct, FixedText(kLargestDuct, 0), unit, rounding);
    return GeneralProblem{name, "every side and diameter is at most " + largest.english,
                          russian + ": каждая сторона и диаметр не более " + largest.russian};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindDivisionsProblem(int divisions) {
  // Divisibility by 4 gives each quarter turn a whole number of divisions: 92 gives 23, while 90
  // is refused.
  if (divisions < 8 || divisions > 360 || divisions % 4 != 0) {
    return GeneralProblem{"divisions", "a multiple of 4 from 8 to 360",
                          "Делений на оборот: кратно 4, от 8 до 360"};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindSeamProblem(double seam_deg) {
  // Negative angles and those beyond a full turn pass unchanged.
  if (!std::isfinite(seam_deg)) {
    return GeneralProblem{"seam", "a direction in degrees", "Шов: направление в градусах"};
  }
  return std::nullopt;
}

}  // namespace pertrak
