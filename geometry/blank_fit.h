// Turning a piece on its blank: the smallest enclosing rectangle over all
// rotations, and a rotation that fits a given sheet.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "geometry/apex_solver.h"

namespace pertrak {

// The convex hull, counter-clockwise, without collinear points.
std::vector<Point> ConvexHull(std::vector<Point> points);

struct Turn {
  double angle = 0;            // radians, counter-clockwise, applied to the piece
  double width = 0, height = 0;  // the axis-parallel extent after turning
};

// The extent of `points` turned by `angle`.
Turn ExtentTurned(const std::vector<Point>& points, double angle);

// Both choose between turns by one rule, so that the last bits of the
// points (which differ between the x87's extended precision and
// WebAssembly's quad) never pick the turn: areas within a billionth of the
// piece's size times its size are equal, and so are angles within a
// billionth of a radian; of equal areas the turn of least size wins, and
// of two as far either way, the counter-clockwise one; a turn equal to
// none is none.

// The turn that gives the smallest enclosing rectangle: one of its sides
// lies along an edge of the convex hull (rotating calipers), so the hull's
// edges are the only candidates. The rectangle is laid wider than high,
// unless it is square within the same tolerance.
Turn SmallestRectangle(const std::vector<Point>& points);

// Of the turns whose extent fits within sheet_width x sheet_height, the
// one with the smallest rectangle, or nothing when no turn fits. Decided
// exactly: between the turns where a hull edge lies along or across the
// sheet, width and height are sinusoids of the angle. The blank turned by
// 90 degrees more has the same area: of the two, where both fit, the one
// turned less is taken.
std::optional<Turn> FitSheet(const std::vector<Point>& points, double sheet_width,
                             double sheet_height);

// `p` turned by `angle` about the origin.
Point Turned(const Point& p, double angle);

}  // namespace pertrak
