/*
 * Checks a duct cut by two tilted planes and turns it into two placed sections. The checks return
 * the first problem found, worded in English and Russian, and the frames are built only from input
 * that passes them. Both halves use the same geometry: a plane tilted about the B axis stretches
 * the section along A by 1 / cos and shifts its edge along the axis by the half-width times tan.
 */
#include "geometry/mitre_frames.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "geometry/checked_math.h"
#include "geometry/duct_check.h"
#include "input/float_text.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

LD Radians(double degrees) { return degrees * std::numbers::pi_v<LD> / 180; }

}  // namespace

// The order matters: S and the section are checked before the outside width is worked out from
// them, and each angle before its cos and tan are used.
std::optional<GeneralProblem> FindMitreProblem(const MitreInput& in) {
  if (auto p = FindSheetProblem(in.S, in.unit)) return p;
  if (auto p = FindSectionProblem(in.section, in.S, "section", "Сечение", in.unit, in.rounding)) return p;
  const BoundText largest = FixedBound(kLargestDuct, FixedText(kLargestDuct, 0), in.unit, in.rounding);
  const LD outside = 2 * LD(OutsideHalfA(in.section, in.dims, in.S));
  for (const auto& [name, russian, deg] : {std::tuple{"bottom-angle", "Угол низа", in.bottom_deg},
                                           std::tuple{"top-angle", "Угол верха", in.top_deg}}) {
    const std::string field = std::string(russian) + " (наклон плоскости от поперечной, вокруг оси B): ";
    // Written as a negated comparison and kept ahead of the division below: under 90 degrees the
    // cosine is positive, so the cut's length is finite.
    if (!std::isfinite(deg) || !(std::fabs(deg) < 90)) {
      return GeneralProblem{name, "the plane's tilt is less than 90 degrees either way",
                            field + "по модулю меньше 90°"};
    }
    // The plane meets the duct in its section stretched along A.
    if (!(outside / std::cos(Radians(deg)) <= kLargestDuct)) {
      return GeneralProblem{name, "the cut, A / cos(angle), is at most " + largest.english + " long",
                            field + "срез, A / cos(угла), не длиннее " + largest.russian};
    }
  }
  const std::string field = "Поле H (длина по оси между плоскостями): ";
  // As the transition's height is: 5 S as a double, so that an H typed as
  // exactly 5 S (0.5 for S 0.1) is at the bound, not under it.
  if (!std::isfinite(in.H) || in.H < 5 * in.S) {
    return GeneralProblem{"H", "the axis's length is at least 5 S", field + "не менее " + TimesS(5, in.S, in.unit)};
  }
  if (!(in.H <= kLargestDuct)) {
    return GeneralProblem{"H", "the axis's length is at most " + largest.english,
                          field + "не более " + largest.russian};
  }
  // The sides' lengths change along A only, so the shortest one is at an
  // edge of the outside.
  const LD slope = std::tan(Radians(in.bottom_deg)) + std::tan(Radians(in.top_deg));
  // Tilts of opposite sign cancel: 30 and -30 give parallel planes, and only 5 S remains. With 45
  // and 45, an outside A of 400 and S 0.5, H must be at least 400 + 2.5 = 402.5.
  const LD least = outside / 2 * std::fabs(slope) + LD(5 * in.S);
  if (!(in.H >= least)) {
    const BoundText bound = WorkedBound(least, in.unit, in.rounding);
    return GeneralProblem{"H",
                          "the shortest side, H - A/2 |tan(bottom-angle) + tan(top-angle)|, is at least 5 S: "
                          "H is at least " +
                              bound.english,
                          field +
                              "самая короткая сторона, H − A/2 · |tg(угла низа) + tg(угла верха)|, "
                              "не менее 5 × S, то есть H не менее " +
                              bound.russian};
  }
  if (auto p = FindDivisionsProblem(in.divisions)) return p;
  if (auto p = FindSeamProblem(in.seam_deg)) return p;
  return std::nullopt;
}

MitreFrames MitreEnds(const MitreInput& in) {
  if (const auto problem = FindMitreProblem(in)) ThrowProblem(*problem);
  MitreFrames m;
  m.shape = ShapeOf(in.section, MeanLineChange(in.dims, in.S));
  const LD bottom = Radians(in.bottom_deg), top = Radians(in.top_deg);
  m.bottom.shape = m.shape;
  m.bottom.centre = {0, 0, 0};
  // A unit vector lying in the tilted plane. With the stretch, a point at x on the shape lands at
  // (x, -x tan), so seen along the axis both ends keep the same shape.
  m.bottom.a_axis = {std::cos(bottom), 0, -std::sin(bottom)};
  m.bottom.b_axis = {0, 1, 0};
  m.bottom.stretch_a = 1 / std::cos(bottom);
  m.top.shape = m.shape;
  m.top.centre = {0, 0, in.H};
  m.top.a_axis = {std::cos(top), 0, std::sin(top)};
  m.top.b_axis = {0, 1, 0};
  m.top.stretch_a = 1 / std::cos(top);
  // Half the difference between the sides, taken on the mean line, not the outside. It is negative
  // when the tilts sum below zero, making the -A side the longer. For a = 100, both angles 45 and
  // H = 500, the sides are 700 and 300.
  const LD rise = m.shape.a * (std::tan(bottom) + std::tan(top));
  m.plus_a_side = Store(in.H + rise);
  m.minus_a_side = Store(in.H - rise);
  return m;
}

}  // namespace pertrak
