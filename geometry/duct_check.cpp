/*
 * Tests a sheet, a section, the divisions and a seam against fixed or S-based bounds, and converts
 * typed sizes to the mean line or the outside. Each Find function returns nothing for a value it
 * accepts, or a problem that ThrowProblem can turn into an Error. The sheet is to be tested before
 * a section, because a section's lower bound is 4 S.
 */
#include "geometry/duct_check.h"

#include <algorithm>
#include <cmath>

#include "geometry/checked_math.h"
#include "input/errors.h"
#include "input/float_text.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

const std::string& Largest() {
  static const std::string text = FixedText(kLargestDuct, 0);
  return text;
}

}  // namespace

// Half a sheet comes off or goes on at both ends of a side: an outside A of 500 with S = 1 has a
// mean line of 499, an inside one 501.
double MeanLineChange(DimsMeasure dims, double S) {
  switch (dims) {
    case DimsMeasure::Outside: return -S;
    case DimsMeasure::Inside: return S;
    case DimsMeasure::Mean: return 0;
    case DimsMeasure::Allowance: return Store(-LD(S) * ThicknessFactor);
  }
  return 0;
}

// An inside A of 500 with S = 1 gives (500 + (1 + 1)) / 2 = 251.
double OutsideHalfA(const Section& section, DimsMeasure dims, double S) {
  // The change and the sheet are added first: for outside sizes they
  // cancel exactly, and half of A is half of A to the last bit.
  return Store((LD(section.A) + (LD(MeanLineChange(dims, S)) + S)) / 2);
}

void ThrowProblem(const GeneralProblem& problem) {
  throw Error(problem.field + ": " + problem.message, problem.russian);
}

std::string TimesS(int factor, double S) {
  return std::to_string(factor) + " × S, то есть " + FormatFixed(Store(factor * LD(S)), 9, 2) + " мм";
}

std::optional<GeneralProblem> FindSheetProblem(double S) {
  const std::string field = "Поле S (толщина листа): ";
  // NaN compares false with 0.1, so the finite test is what refuses it here; an infinite S gets
  // this same message.
  if (!std::isfinite(S) || S < 0.1) {
    return GeneralProblem{"S", "the sheet is at least 0.1 mm thick", field + "не менее 0.1 мм"};
  }
  if (!(S <= kThickestSheet)) {
    const std::string thickest = FixedText(kThickestSheet, 0);
    return GeneralProblem{"S", "the sheet is at most " + thickest + " mm thick",
                          field + "не более " + thickest + " мм"};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindSectionProblem(const Section& s, double S, const std::string& name,
                                                 const std::string& russian) {
  // A side of exactly 4 S passes: with S = 0.5 the least side is 2 mm.
  if (!(std::min(s.A, s.B) >= 4 * LD(S))) {
    return GeneralProblem{name, "every side and diameter is at least 4 S",
                          russian + ": каждая сторона и диаметр не менее " + TimesS(4, S)};
  }
  if (!(std::max(s.A, s.B) <= kLargestDuct)) {
    return GeneralProblem{name, "every side and diameter is at most " + Largest() + " mm",
                          russian + ": каждая сторона и диаметр не более " + Largest() + " мм"};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindDivisionsProblem(int divisions) {
  // A multiple of 4 gives each quarter turn a whole number of steps, 6 of them for 24 divisions.
  if (divisions < 8 || divisions > 360 || divisions % 4 != 0) {
    return GeneralProblem{"divisions", "a multiple of 4 from 8 to 360",
                          "Делений на оборот: кратно 4, от 8 до 360"};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindSeamProblem(double seam_deg) {
  // Negative angles and those beyond a full turn pass; the elbow's placing brings them into one
  // turn later.
  if (!std::isfinite(seam_deg)) {
    return GeneralProblem{"seam", "a direction in degrees", "Шов: направление в градусах"};
  }
  return std::nullopt;
}

}  // namespace pertrak
