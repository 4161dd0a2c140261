// What a worker needs at the bench besides the marks: the angle to bend
// each fold, and the distances to measure on a marked piece before it is
// cut, chosen so that a wrongly struck corner shows.
#pragma once

#include <vector>

#include "geometry/piece_layout.h"
#include "geometry/shop_calculation.h"

namespace pertrak {

// A fold along points a-b of the piece, bent by angle_deg from flat (0: no
// bend): 180 degrees less the dihedral of the two faces that meet there.
struct FoldAngle {
  int a = 0, b = 0;
  double angle_deg = 0;
};

// The distance between points a and b of the flat piece.
struct CheckDimension {
  int a = 0, b = 0;
  double length = 0;
};

// A corner whose checks cannot reach kCheckPromise: every other point of
// its piece lies within a narrower angle at it, so the widest spread its
// checks can have (spread_deg) is less. The worker checks it with care.
struct NarrowCorner {
  int point = 0;
  double spread_deg = 0;
};

struct PieceBench {
  std::vector<FoldAngle> folds;
  std::vector<CheckDimension> checks;
  std::vector<NarrowCorner> narrow;  // in the outline's order
};

// The angle between the half-planes from the line a-b through c1 and
// through c2, subtracted from 180 degrees, in extended precision.
double FoldAngleDegrees(const Point3& a, const Point3& b, const Point3& c1, const Point3& c2);

// The least angle between the lines of two checks through a key point
// that a chosen set must reach at every key point, degrees.
inline constexpr double kCheckSpread = 70;
// The spread every corner is promised where its piece allows it: then a
// corner struck 1 mm off changes one of its checks by 0.5 mm or more.
inline constexpr double kCheckPromise = 60;

// The folds of the piece (its lateral edges inside it) with their angles,
// and its check dimensions: both diagonals of every quadrilateral between
// two rungs, the distances across the piece between its end rungs'
// corners, and where a corner still lacks two checks whose lines differ by
// kCheckSpread degrees, the distances to the corners that best make up for
// it. A corner sharper than that, with every other corner inside its
// angle, gets the widest spread its piece allows; so does a wide corner
// whose other points all lie close along its two edges. Where that spread
// is under kCheckPromise the corner is listed as narrow. `points` are the
// piece's flat points (turned or not).
PieceBench BenchOf(const PieceLayout& layout, const std::vector<Point>& points);

// The same for every piece, in order.
std::vector<PieceBench> BenchOfShop(const ShopCalculation& shop);

// The largest fold angle of all pieces, degrees (0 without folds).
double LargestFold(const std::vector<PieceBench>& pieces);

}  // namespace pertrak
