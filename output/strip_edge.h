// Heights of a gore's edge on its strip: y at a given x across the strip,
// along the edge's points taken in order. An edge whose x only rises or
// only falls is searched by halves; any other by walking its segments.
#pragma once

#include <vector>

#include "geometry/apex_solver.h"

namespace pertrak {

// y at x on the first segment of `edge` whose ends' x bound x (either
// way), on a segment across x at its first end; the edge's first y when
// none does, 0 for an empty edge. Walks the segments from the first.
long double EdgeHeightByWalk(const std::vector<Point>& edge, long double x);

// The same heights at an x that is a double, found by halves when the
// edge's x is monotonic: the differences of doubles then never square to
// zero, and the segment found is the walk's. The edge is kept by
// reference and must outlive this.
class EdgeHeights {
 public:
  explicit EdgeHeights(const std::vector<Point>& edge);
  long double At(double x) const;

 private:
  const std::vector<Point>& edge_;
  int order_ = 0;  // 1: x never falls, -1: x never rises, 0: neither
};

}  // namespace pertrak
