// The flat pattern: the four faces laid out one triangle at a time, the
// pattern type and the blank that holds the pattern.
#pragma once

#include <array>
#include <span>

#include "input/input_check.h"
#include "geometry/apex_solver.h"
#include "geometry/transition_model.h"

namespace pertrak {

// The ten points, in the order of their names in output: 0, 1, 2, 3, 4, M,
// M1, M2, M3, M4.
enum class PointName { P0, P1, P2, P3, P4, M, M1, M2, M3, M4 };
inline constexpr int kPointCount = 10;
const char* PointLabel(PointName name);  // "0", ..., "M4"

struct PatternLayout {
  // Point 0 is the origin and M lies on the positive Y axis at M_0. Faces I
  // and II lie right of the Y axis, III and IV left of it.
  std::array<Point, kPointCount> points{};
  int pattern_type = 2;  // 1: M2 above 2 and M4 above 4; otherwise 2
  double G1 = 0;         // blank width: extent of the ten points in X
  double G2 = 0;         // blank height: extent of the ten points in Y

  const Point& operator[](PointName name) const {
    return points[static_cast<int>(name)];
  }
  Point& operator[](PointName name) { return points[static_cast<int>(name)]; }
};

// The smallest axis-parallel rectangle around the ten points.
struct Extent {
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};
Extent ExtentOf(const PatternLayout& layout);
// The same around any points (at least one).
Extent ExtentOfPoints(std::span<const Point> points);

// The outline in drawing order, closed by its first point:
// 0, 1, 2, M2, M1, M, M3, M4, 4, 3.
inline constexpr std::array<PointName, kPointCount> kOutlineOrder = {
    PointName::P0, PointName::P1, PointName::P2, PointName::M2,
    PointName::M1, PointName::M,  PointName::M3, PointName::M4,
    PointName::P4, PointName::P3};

// One placement of the layout: the apex from two circles around points
// already placed, on a fixed side of the line from the first centre to the
// second.
struct Placement {
  PointName apex;
  PointName first_centre;
  PointName second_centre;
  Side side;
};

// The eight placements in their order (every triangle keeps its orientation
// when laid flat, so each apex has a fixed side):
//   M1 from M, 0 (left)    1 from 0, M1 (right)
//   M2 from M1, 1 (left)   2 from M2, 1 (left)
//   M3 from M, 0 (right)   3 from M3, 0 (right)
//   M4 from M3, 3 (right)  4 from M4, 3 (right)
extern const std::array<Placement, 8> kPlacements;

// The radii of a placement: the first around its first centre, the second
// around its second centre.
std::array<double, 2> PlacementRadii(int step, const Dims& dims,
                                     const Lengths& lengths);

// Lays the pattern out from the reduced dimensions and the model's lengths.
// Throws EInvalidOp when two circles do not meet.
PatternLayout LayOutPattern(const Dims& dims, const Lengths& lengths);

}  // namespace pertrak
