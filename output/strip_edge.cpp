#include "output/strip_edge.h"

#include <cstddef>

namespace pertrak {
namespace {

using LD = long double;

LD OnSegment(const Point& a, const Point& b, LD x) {
  const LD span = LD(b.x) - a.x;
  return span == 0 ? LD(a.y) : a.y + (b.y - LD(a.y)) * (x - a.x) / span;
}

}  // namespace

LD EdgeHeightByWalk(const std::vector<Point>& edge, LD x) {
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
    const Point &a = edge[i], &b = edge[i + 1];
    if ((x - a.x) * (x - b.x) > 0) continue;
    return OnSegment(a, b, x);
  }
  return edge.empty() ? 0 : LD(edge.front().y);
}

EdgeHeights::EdgeHeights(const std::vector<Point>& edge) : edge_(edge) {
  bool rises = true, falls = true;
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
    const double a = edge[i].x, b = edge[i + 1].x;
    // A NaN anywhere leaves the walk to decide.
    if (!(a <= b)) rises = false;
    if (!(a >= b)) falls = false;
  }
  order_ = edge.size() < 2 ? 0 : rises ? 1 : falls ? -1 : 0;
}

LD EdgeHeights::At(double x) const {
  if (order_ == 0 || !(x == x)) return EdgeHeightByWalk(edge_, x);
  // The first point at or past x the way the edge runs: every segment
  // before it lies wholly short of x, and the one ending there reaches x.
  std::size_t low = 0, high = edge_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const bool short_of = order_ > 0 ? edge_[mid].x < x : edge_[mid].x > x;
    if (short_of) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low == edge_.size()) return LD(edge_.front().y);
  if (low == 0) {
    // x at the first point reaches the first segment; short of it, none.
    return edge_[0].x == x ? OnSegment(edge_[0], edge_[1], x) : LD(edge_.front().y);
  }
  return OnSegment(edge_[low - 1], edge_[low], x);
}

}  // namespace pertrak
