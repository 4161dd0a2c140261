/*
 * Builds the flat pattern outward from the fixed edge 0 to M, each step intersecting circles
 * around two points placed earlier. The placement table and the radii switch are matched by step
 * number, so they must be reordered together. The finished points then give the pattern type and
 * the blank's size.
 */
#include "geometry/pattern_layout.h"

#include <algorithm>

#include "geometry/checked_math.h"

namespace pertrak {

using enum PointName;

const std::array<Placement, 8> kPlacements = {{
    {M1, M, P0, Side::Left},
    {P1, P0, M1, Side::Right},
    {M2, M1, P1, Side::Left},
    {P2, M2, P1, Side::Left},
    {M3, M, P0, Side::Right},
    {P3, M3, P0, Side::Right},
    {M4, M3, P3, Side::Right},
    {P4, M4, P3, Side::Right},
}};

const char* PointLabel(PointName name) {
  // Indexed by the enum's value, so the order must follow PointName.
  static const char* const kLabels[kPointCount] = {"0", "1",  "2",  "3",  "4",
                                                   "M", "M1", "M2", "M3", "M4"};
  return kLabels[static_cast<int>(name)];
}

std::array<double, 2> PlacementRadii(int step, const Dims& d,
                                     const Lengths& L) {
  // Radii follow the order of the centres: in step 3, L.M2_2 swings around M2 and d.A1 around
  // point 1.
  switch (step) {
    case 0: return {d.B2, L.M1_0};
    case 1: return {d.B1, L.M1_1};
    case 2: return {d.A2, L.M2_1};
    case 3: return {L.M2_2, d.A1};
    case 4: return {d.A2, L.M3_0};
    case 5: return {L.M3_3, d.A1};
    case 6: return {d.B2, L.M4_3};
    default: return {L.M2_2, d.B1};  // M4_4 is the seam edge M2_2
  }
}

PatternLayout LayOutPattern(const Dims& dims, const Lengths& lengths) {
  PatternLayout layout;
  layout[P0] = {0.0, 0.0};
  layout[M] = {0.0, lengths.M_0};
  for (int step = 0; step < 8; ++step) {
    const Placement& placement = kPlacements[step];
    const auto radii = PlacementRadii(step, dims, lengths);
    layout[placement.apex] =
        Apex({radii[0], layout[placement.first_centre]},
             {radii[1], layout[placement.second_centre]}, placement.side);
  }

  // The comparisons are strict, so a pair at equal height gives type 2.
  const bool m2_above = layout[M2].y > layout[P2].y;
  const bool m4_above = layout[M4].y > layout[P4].y;
  layout.pattern_type = m2_above && m4_above ? 1 : 2;

  const Extent e = ExtentOf(layout);
  layout.G1 = Store(static_cast<long double>(e.max_x) - e.min_x);
  layout.G2 = Store(static_cast<long double>(e.max_y) - e.min_y);
  return layout;
}

Extent ExtentOf(const PatternLayout& layout) { return ExtentOfPoints(layout.points); }

Extent ExtentOfPoints(std::span<const Point> points) {
  // Starts from a real point, not from zero, so points far from the origin don't stretch the
  // rectangle to it.
  Extent e{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const Point& p : points) {
    e.min_x = std::min(e.min_x, p.x);
    e.max_x = std::max(e.max_x, p.x);
    e.min_y = std::min(e.min_y, p.y);
    e.max_y = std::max(e.max_y, p.y);
  }
  return e;
}

}  // namespace pertrak
