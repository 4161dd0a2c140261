#include "geometry/top_tilt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "geometry/checked_math.h"
#include "geometry/placed_support.h"
#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

}  // namespace

bool Tilted(const GeneralInput& in) { return in.tilt_a_deg != 0 || in.tilt_b_deg != 0; }

PlacedPair PlaceSections(const SectionShape& bottom, const SectionShape& top, const GeneralInput& in) {
  PlacedPair p;
  p.bottom.shape = bottom;
  p.top.shape = top;
  p.top.centre = {in.A3, in.B3, in.H};
  const LD degree = std::numbers::pi_v<LD> / 180;
  const LD ta = in.tilt_a_deg * degree, tb = in.tilt_b_deg * degree;
  const LD ca = std::cos(ta), sa = std::sin(ta), cb = std::cos(tb), sb = std::sin(tb);
  // Turned about A (B rising towards +z), then about the turned B (A
  // rising): the rotations' product R_A(a) R_B(b) on the bottom's axes.
  p.top.a_axis = {cb, -sa * sb, ca * sb};
  // The two axes stay of unit length and at right angles for any tilts; with both tilts zero they
  // are {1, 0, 0} and {0, 1, 0}.
  p.top.b_axis = {0, ca, sa};
  return p;
}

std::optional<GeneralProblem> FindTiltProblem(const GeneralInput& in, const SectionShape& bottom,
                                              const SectionShape& top) {
  for (const auto& [name, v, about] : {std::tuple{"tilt-a", in.tilt_a_deg, "A"}, std::tuple{"tilt-b", in.tilt_b_deg, "B"}}) {
    if (!(std::fabs(v) < 90)) {
      return GeneralProblem{name, "the top's tilt is less than 90 degrees either way",
                            std::string("Наклон верха вокруг ") + about + ": по модулю меньше 90°"};
    }
  }
  if (!Tilted(in)) return std::nullopt;
  const bool by_a = in.tilt_a_deg != 0 && std::fabs(in.tilt_a_deg) >= std::fabs(in.tilt_b_deg);
  const std::string name = by_a ? "tilt-a" : "tilt-b";
  const std::string field = std::string("Наклон верха вокруг ") + (by_a ? "A" : "B") + ": ";
  const PlacedPair p = PlaceSections(bottom, top, in);
  const LD lowest = -SupportOf(p.top, {0, 0, -1});
  if (!(lowest > in.S)) {
    // The height in the unit the lengths were typed in: in inches as the
    // input's rounding prints it when that is the height itself, else in
    // decimal inches, as the limits give a bound.
    const bool inches = in.unit == LengthUnit::Inches;
    const std::string english = inches ? BoundInches(lowest, in.rounding) : FixedText(Store(lowest), 2) + " mm";
    const std::string russian = inches ? BoundInches(lowest, in.rounding) : FormatFixed(Store(lowest), 9, 2) + " мм";
    return GeneralProblem{name, "with this tilt the top comes down to the bottom's plane: its lowest point is " +
                                    english + " above it, more than S needed",
                          field + "верх не должен опускаться до плоскости низа: его нижняя точка на высоте " +
                              russian + ", нужно больше S"};
  }
  const Vector3 up = NormalOf(p.top);
  const LD clear = Dot(up, {in.A3, in.B3, in.H}) - SupportOf(p.bottom, up);
  if (!(clear > in.S)) {
    return GeneralProblem{name, "with this tilt the top's plane cuts the bottom section or comes within S of it",
                          field + "плоскость верха не должна пересекать нижнее сечение или подходить к нему "
                                  "ближе S"};
  }
  return std::nullopt;
}

}  // namespace pertrak
