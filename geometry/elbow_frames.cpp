/*
 * Checks an elbow's input and turns it into cut planes, gores and lengths. ElbowGores runs the
 * whole input check, reduces both end sections to mean-line shapes and hands them to Place;
 * PlaceElbow goes to Place directly with shapes it is given. Place first lays out one more cut
 * than there are gores, then builds each gore from two neighbouring cuts, so a shared cut is the
 * same in both. The work is done in long double and narrowed through Store where a result is kept.
 */
#include "geometry/elbow_frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "geometry/checked_math.h"
#include "geometry/duct_check.h"
#include "input/float_text.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

constexpr LD kPi = std::numbers::pi_v<LD>;

LD Radians(LD degrees) { return degrees * kPi / 180; }

// A direction in degrees, from 0 up to 360.
double Turned(LD degrees) {
  // std::fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 on the next
  // line.
  LD d = std::fmod(degrees, LD(360));
  if (d < 0) d += 360;
  // A tiny negative remainder plus 360 can round to 360 itself, which is outside the range and
  // means 0.
  if (d >= 360) d = 0;
  return Store(d);
}

// The larger half of the two sections' outside sizes along A, mm.
double OutsideHalf(const ElbowInput& in) {
  double half = OutsideHalfA(in.section, in.dims, in.S);
  if (in.to) half = std::max(half, OutsideHalfA(*in.to, in.dims, in.S));
  return half;
}

// R more than `least` and at most kLargestDuct mm, the bounds in `unit`.
std::optional<GeneralProblem> FindRadiusProblem(double radius, double least,
                                                LengthUnit unit = LengthUnit::Millimetres,
                                                InchRounding rounding = {}) {
  const std::string field = "Радиус R (радиус осевой линии): ";
  // The negated comparison also refuses a radius that is not a number. A `least` of 0 comes from
  // Place, which knows no outside size, and gets the shorter message.
  if (!std::isfinite(radius) || !(radius > least)) {
    if (least == 0) {
      return GeneralProblem{"radius", "R, the centreline's radius, is more than 0", field + "больше 0"};
    }
    const BoundText bound = WorkedBound(least, unit, rounding);
    return GeneralProblem{
        "radius",
        "R, the centreline's radius, is more than half the section's outside A: more than " + bound.english,
        field + "больше половины наружного размера A сечения, то есть больше " + bound.russian};
  }
  if (!(radius <= kLargestDuct)) {
    const BoundText largest = FixedBound(kLargestDuct, FixedText(kLargestDuct, 0), unit, rounding);
    return GeneralProblem{"radius", "R, the centreline's radius, is at most " + largest.english,
                          field + "не более " + largest.russian};
  }
  return std::nullopt;
}

// Mixes two shapes in proportion, all three measures by the same share: with a half side of 100 at
// the start and 60 at the end, f = 1/8 gives 95. At f = 0 and f = 1 the end shapes come back
// exactly.
SectionShape Between(const SectionShape& from, const SectionShape& to, LD f) {
  auto mix = [f](double x, double y) { return Store((1 - f) * x + f * y); };
  return {mix(from.a, to.a), mix(from.b, to.b), mix(from.r, to.r)};
}

// Exact equality is enough: without a second section both shapes are worked out from the same
// numbers. An end section typed equal to the first also counts as no change.
bool SameShape(const SectionShape& p, const SectionShape& q) {
  return p.a == q.a && p.b == q.b && p.r == q.r;
}

// A cut plane in extended precision: its centre and A direction in the
// plane of the bend (x, z), how far it stretches the section, and its
// section's half side along A.
struct Cut {
  LD x = 0, z = 0, ax = 1, az = 0, stretch = 1, a = 0;
};

// The cut's extreme point along A (+1 the throat, -1 the heel).
Vector3 Extreme(const Cut& c, int side) {
  const LD reach = side * c.stretch * c.a;
  return {c.x + reach * c.ax, 0, c.z + reach * c.az};
}

// Leaves y out because the points compared, from Extreme, both lie in the plane of the bend.
LD Distance(const Vector3& p, const Vector3& q) { return std::hypot(p.x - q.x, p.z - q.z); }

ElbowFrames Place(const SectionShape& from, const SectionShape& to, CutSize from_size, CutSize to_size,
                  double angle_deg, int n, double radius, std::optional<double> seam_deg) {
  // These checks must come before the divisions below: at least 2 gores keeps n - 1 above 0, and
  // beta of at most 90 degrees keeps beta / 2 at 45 or less, where the tangent and 1 / cosine stay
  // small.
  if (auto p = FindTurnProblem(angle_deg, n)) ThrowProblem(*p);
  if (auto p = FindRadiusProblem(radius, 0)) ThrowProblem(*p);
  const bool constant = SameShape(from, to);
  const LD R = radius, angle = Radians(angle_deg), beta = angle / (n - 1);
  const LD half_tan = std::tan(beta / 2), shared_stretch = 1 / std::cos(beta / 2);
  ElbowFrames e;
  e.beta_deg = Store(LD(angle_deg) / (n - 1));
  e.centre = {radius, 0, 0};
  e.centreline = Store(R * angle);
  // The n - 2 full gores count two half tangents each and the two end gores one each, 2 (n - 1)
  // together: 8 for 5 gores.
  e.axes_length = Store(2 * (n - 1) * R * half_tan);

  // The cuts from the start: the square ends at turns 0 and angle, the
  // shared ones half a gore either side of the full gores' middles.
  std::vector<Cut> cuts(n + 1);
  std::vector<PlacedSection> placed(n + 1);
  std::vector<CutSize> sizes(n + 1);
  for (int k = 0; k <= n; ++k) {
    const bool square = k == 0 || k == n;
    // The share of the centreline before the cut.
    const LD f = k == 0 ? 0 : k == n ? 1 : LD(2 * k - 1) / (2 * (n - 1));
    // With 5 gores over 90 degrees the shared cuts have f = 1/8, 3/8, 5/8 and 7/8, so turns of
    // 11.25, 33.75, 56.25 and 78.75 degrees. The general formula would give -1/8 and 9/8 at the
    // ends, which is why they are set apart.
    const LD phi = k == n ? angle : f * angle;
    // Neighbouring axes are tangents to the arc and meet outside it, at R / cos(beta / 2) from the
    // bend's centre line; a shared cut is centred on that meeting point.
    const LD reach = square ? R : R * shared_stretch;  // from the bend's centre line
    Cut& c = cuts[k];
    c.x = R - reach * std::cos(phi);
    c.z = reach * std::sin(phi);
    // The unit direction from the cut's centre to the bend's centre line, so +A is the throat side
    // at every turn.
    c.ax = std::cos(phi);
    c.az = -std::sin(phi);
    c.stretch = square ? 1 : shared_stretch;
    PlacedSection& p = placed[k];
    p.shape = constant ? from : Between(from, to, f);
    c.a = p.shape.a;
    p.centre = {Store(c.x), 0, Store(c.z)};
    p.a_axis = {c.ax, 0, c.az};
    p.b_axis = {0, 1, 0};
    // The shape stays the duct's own, unstretched; the stretch travels beside it and must not be
    // worked into the half sides too.
    p.stretch_a = c.stretch;
    sizes[k] = {Store((1 - f) * from_size.A + f * to_size.A), Store((1 - f) * from_size.B + f * to_size.B)};
  }

  LD throat = 0, heel = 0, along = 0;
  for (int i = 0; i < n; ++i) {
    ElbowGore g;
    g.half = i == 0 || i == n - 1;
    g.start = placed[i];
    g.end = placed[i + 1];
    g.start_size = sizes[i];
    g.end_size = sizes[i + 1];
    g.axis_start = g.start.centre;
    g.axis_end = g.end.centre;
    // Gore i lies between the turns (i - 1/2) beta and (i + 1/2) beta, so its axis touches at i
    // beta. The last gore takes the angle itself, free of the rounding in beta.
    const LD theta = i == n - 1 ? angle : i * beta;  // where the axis touches the arc
    g.direction = {std::sin(theta), 0, std::cos(theta)};
    const LD length = (g.half ? 1 : 2) * R * half_tan;
    g.axis_length = Store(length);
    g.turn_deg = Store(LD(angle_deg) / (n - 1) / (g.half ? 2 : 1));
    const LD seam = seam_deg ? LD(*seam_deg) : i % 2 == 0 ? 180 : 0;
    g.seam_deg = Turned(seam);
    // The two frames start from opposite sides and run opposite ways, so a seam of 180 becomes 0,
    // 0 becomes 180, and 90 stays 90.
    g.seam_frame_deg = Turned(180 - seam);
    // A generator rho from the bend's centre line is 2 rho tan(beta / 2)
    // long on a full gore.
    const LD gore_throat = constant ? (g.half ? 1 : 2) * (R - LD(from.a)) * half_tan
                                    : Distance(Extreme(cuts[i], 1), Extreme(cuts[i + 1], 1));
    // The two forms agree for an unchanging section: a shared cut's heel point lies (R + a) /
    // cos(beta / 2) from the bend's centre line, and the chord between two of them is 2 (R + a)
    // tan(beta / 2). A changing section has a different a at each cut, so it needs the distance
    // between the points.
    const LD gore_heel = constant ? (g.half ? 1 : 2) * (R + LD(from.a)) * half_tan
                                  : Distance(Extreme(cuts[i], -1), Extreme(cuts[i + 1], -1));
    g.throat = Store(gore_throat);
    g.heel = Store(gore_heel);
    // Taken before this gore's length is added to `along`, so the first gore starts at 0.
    g.strip_at = Store(along);
    throat += gore_throat;
    heel += gore_heel;
    along += length;
    e.gores.push_back(g);
  }
  if (constant) {
    // Replaces the sum over the gores with the closed form, which gathers no rounding from the
    // additions.
    throat = 2 * (n - 1) * (R - LD(from.a)) * half_tan;
    heel = 2 * (n - 1) * (R + LD(from.a)) * half_tan;
    // Round and oval sections (the corners take the whole shorter side).
    if (from.r > 0 && from.r >= std::min(from.a, from.b)) {
      const LD r = from.r;
      // The corners make one full circle and the straight parts are two of 2 (a - r) and two of 2
      // (b - r). Half sides 200 and 100 with r = 100 give 628.3 + 400 = 1028.3; a circle leaves
      // only 2 pi r.
      const LD width = 2 * kPi * r + 4 * (from.a - r) + 4 * (from.b - r);
      e.strip = NestingStrip{Store(width), e.axes_length};
    }
  }
  e.throat = Store(throat);
  e.heel = Store(heel);
  return e;
}

}  // namespace

std::optional<GeneralProblem> FindTurnProblem(double angle_deg, int gores) {
  if (!std::isfinite(angle_deg) || angle_deg < 5 || angle_deg > 180) {
    return GeneralProblem{"angle", "the elbow turns from 5 to 180 degrees", "Угол поворота: от 5° до 180°"};
  }
  if (gores < 2 || gores > 40) {
    return GeneralProblem{"gores", "from 2 to 40 gores, the end ones half gores", "Звеньев: от 2 до 40"};
  }
  if (!(angle_deg <= 90 * LD(gores - 1))) {
    // Only 2 gores with an angle over 90 can get here, since 3 gores already allow 180: for 135
    // degrees, ceil(1.5) + 1 = 3.
    const int least = static_cast<int>(std::ceil(angle_deg / 90)) + 1;
    const std::string angle = ShortestText(angle_deg), count = std::to_string(least);
    return GeneralProblem{
        "gores",
        "a gore turns beta = angle / (gores - 1) at most 90 degrees: at least " + count +
            " gores for an angle of " + angle + " degrees",
        "Звеньев: звено поворачивает на β = угол / (звеньев − 1) не более 90°, то есть для угла " + angle +
            "° не менее " + count};
  }
  return std::nullopt;
}

std::optional<GeneralProblem> FindElbowProblem(const ElbowInput& in) {
  if (auto p = FindSheetProblem(in.S, in.unit)) return p;
  if (auto p = FindSectionProblem(in.section, in.S, "section", "Сечение", in.unit, in.rounding)) return p;
  if (in.to) {
    if (auto p = FindSectionProblem(*in.to, in.S, "to", "Сечение в конце", in.unit, in.rounding)) return p;
  }
  if (auto p = FindTurnProblem(in.angle_deg, in.gores)) return p;
  // Comes after the section checks because its bound is worked out from the sections and S.
  if (auto p = FindRadiusProblem(in.radius, OutsideHalf(in), in.unit, in.rounding)) return p;
  if (auto p = FindDivisionsProblem(in.divisions)) return p;
  if (in.seam_deg) {
    if (auto p = FindSeamProblem(*in.seam_deg)) return p;
  }
  return std::nullopt;
}

ElbowFrames ElbowGores(const ElbowInput& in) {
  if (const auto problem = FindElbowProblem(in)) ThrowProblem(*problem);
  const double change = MeanLineChange(in.dims, in.S);
  // With no end section the first serves for both ends, which makes Place take its
  // unchanging-section path.
  const Section& last = in.to ? *in.to : in.section;
  return Place(ShapeOf(in.section, change), ShapeOf(last, change), {in.section.A, in.section.B},
               {last.A, last.B}, in.angle_deg, in.gores, in.radius, in.seam_deg);
}

ElbowFrames PlaceElbow(const SectionShape& from, const SectionShape& to, double angle_deg, int gores,
                       double radius, std::optional<double> seam_deg) {
  return Place(from, to, {Store(2 * LD(from.a)), Store(2 * LD(from.b))},
               {Store(2 * LD(to.a)), Store(2 * LD(to.b))}, angle_deg, gores, radius, seam_deg);
}

}  // namespace pertrak
