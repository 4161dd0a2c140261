#include "geometry/allowance_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pertrak {
namespace {

using LD = long double;

struct Vec {
  LD x, y;
};

Vec Sub(const Point& a, const Point& b) { return {LD(a.x) - b.x, LD(a.y) - b.y}; }
LD Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
LD Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec Unit(Vec v) {
  const LD n = std::sqrt(v.x * v.x + v.y * v.y);
  return n > 0 ? Vec{v.x / n, v.y / n} : Vec{0, 0};
}
Point Offset(const Point& p, Vec direction, LD distance) {
  return {static_cast<double>(p.x + direction.x * distance),
          static_cast<double>(p.y + direction.y * distance)};
}

// Orientation of c against the line a -> b: +1 left, -1 right, 0 on it.
int Turn(const Point& a, const Point& b, const Point& c) {
  const LD t = Cross(Sub(b, a), Sub(c, a));
  return (t > 0) - (t < 0);
}

bool OnSegment(const Point& a, const Point& b, const Point& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// The squared gap between the boxes around segments a-b and c-d.
double BoxGap2(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double gx = std::max({0.0, std::min(c.x, d.x) - std::max(a.x, b.x),
                              std::min(a.x, b.x) - std::max(c.x, d.x)});
  const double gy = std::max({0.0, std::min(c.y, d.y) - std::max(a.y, b.y),
                              std::min(a.y, b.y) - std::max(c.y, d.y)});
  return gx * gx + gy * gy;
}

bool SegmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d) {
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y)) {
    return false;
  }
  const int t1 = Turn(a, b, c), t2 = Turn(a, b, d), t3 = Turn(c, d, a), t4 = Turn(c, d, b);
  if (t1 != t2 && t3 != t4 && t1 != 0 && t2 != 0 && t3 != 0 && t4 != 0) return true;
  return (t1 == 0 && OnSegment(a, b, c)) || (t2 == 0 && OnSegment(a, b, d)) ||
         (t3 == 0 && OnSegment(c, d, a)) || (t4 == 0 && OnSegment(c, d, b));
}

// The squared distance from p to the segment a-b.
double PointSegmentDistance2(const Point& p, const Point& a, const Point& b) {
  const double abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
  const double length2 = abx * abx + aby * aby;
  double t = length2 > 0 ? (apx * abx + apy * aby) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = apx - t * abx, dy = apy - t * aby;
  return dx * dx + dy * dy;
}

// Outlines with more edges than this are checked pair by pair only where
// the edges' spans along x come near each other (sort and sweep); smaller
// ones every pair with every other.
constexpr std::size_t kSweepFrom = 64;

// Edge i's span along x.
double MinX(const std::vector<Point>& polygon, std::size_t i) {
  return std::min(polygon[i].x, polygon[(i + 1) % polygon.size()].x);
}
double MaxX(const std::vector<Point>& polygon, std::size_t i) {
  return std::max(polygon[i].x, polygon[(i + 1) % polygon.size()].x);
}

// The edges in the order of the left ends of their spans, `left`.
std::vector<std::size_t> SweepOrder(const std::vector<double>& left) {
  std::vector<std::size_t> order(left.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left[a] < left[b]; });
  return order;
}

// Calls visit(i, j), i < j, for every pair of edges whose spans along x
// come within `reach()` of each other (all pairs for small outlines);
// stops when visit returns false.
template <typename Reach, typename Visit>
bool ForNearPairs(const std::vector<Point>& polygon, Reach reach, Visit visit) {
  const std::size_t n = polygon.size();
  if (n < kSweepFrom) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        if (!visit(i, j)) return false;
      }
    }
    return true;
  }
  std::vector<double> left(n);
  for (std::size_t i = 0; i < n; ++i) left[i] = MinX(polygon, i);
  const std::vector<std::size_t> order = SweepOrder(left);
  for (std::size_t a = 0; a < n; ++a) {
    const double right = MaxX(polygon, order[a]);
    for (std::size_t b = a + 1; b < n; ++b) {
      if (left[order[b]] - right > reach()) break;
      if (!visit(std::min(order[a], order[b]), std::max(order[a], order[b]))) return false;
    }
  }
  return true;
}

// Neighbours share a point; the first and the last edge are neighbours too.
bool Neighbours(std::size_t i, std::size_t j, std::size_t n) {
  return i == j || (i + 1) % n == j || (j + 1) % n == i;
}

// How the strips of a corner's two edges meet.
enum class CornerJoin {
  Curve,     // on a smooth curve, equal strips: at their outer lines' meeting
  Straight,  // in line: running on across it
  Narrows,   // the outside narrows: both strips end on the bisector
  Opens,     // the outside opens: each strip ends square, a notch between
};

CornerJoin JoinAt(const std::vector<Point>& polygon, std::size_t i, const std::vector<Vec>& along,
                  LD orientation, bool on_curve, bool equal_widths, double tolerance) {
  const std::size_t n = polygon.size();
  const std::size_t e = (i + n - 1) % n, f = i;
  const Point& p = polygon[i];
  // Straight: p within the tolerance of the line from the corner before
  // to the corner after, and the outline going on the same way.
  const Point& before = polygon[e];
  const Point& after = polygon[(i + 1) % n];
  const Vec chord = Sub(after, before);
  const LD chord_length = std::sqrt(Dot(chord, chord));
  const bool straight = Dot(along[e], along[f]) > 0 && chord_length > 0 &&
                        std::fabs(Cross(chord, Sub(p, before))) <= tolerance * chord_length;
  if (on_curve && equal_widths) return CornerJoin::Curve;
  if (straight) return CornerJoin::Straight;
  return Cross(along[e], along[f]) * orientation < 0 ? CornerJoin::Narrows : CornerJoin::Opens;
}

}  // namespace

double SignedArea(const std::vector<Point>& polygon) {
  LD twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    twice += LD(a.x) * b.y - LD(b.x) * a.y;
  }
  return static_cast<double>(twice / 2);
}

StripOutline OutlineWithStrips(const std::vector<Point>& polygon,
                               const std::vector<double>& widths, double tolerance,
                               const std::vector<bool>& smooth) {
  StripOutline result;
  const std::size_t n = polygon.size();
  const LD orientation = SignedArea(polygon) >= 0 ? 1 : -1;
  // Unit direction and outward normal of every edge.
  std::vector<Vec> along(n), outward(n);
  result.outline.reserve(3 * n);
  for (std::size_t i = 0; i < n; ++i) {
    along[i] = Unit(Sub(polygon[(i + 1) % n], polygon[i]));
    outward[i] = {along[i].y * orientation, -along[i].x * orientation};
    if (widths[i] > 0) result.marks.emplace_back(polygon[i], polygon[(i + 1) % n]);
  }
  auto add = [&](const Point& p, bool on_curve = false) {
    if (result.outline.empty() || result.outline.back().x != p.x ||
        result.outline.back().y != p.y) {
      result.outline.push_back(p);
      result.smooth.push_back(on_curve);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    // The corner at polygon[i], between edge e (into it) and edge f (out).
    const std::size_t e = (i + n - 1) % n, f = i;
    const Point& p = polygon[i];
    const LD we = widths[e], wf = widths[f];
    const CornerJoin join = JoinAt(polygon, i, along, orientation, i < smooth.size() && smooth[i],
                                   we == wf, tolerance);
    if (join == CornerJoin::Curve) {
      const Vec m = Unit({outward[e].x + outward[f].x, outward[e].y + outward[f].y});
      add(Offset(p, m, we / Dot(m, outward[e])), true);
    } else if (join == CornerJoin::Straight) {
      // One strip across the corner, or a step where the widths differ.
      const Vec m = Unit({outward[e].x + outward[f].x, outward[e].y + outward[f].y});
      if (we == wf) {
        // Where the two strips' outer lines meet: each at its width.
        add(Offset(p, m, we / Dot(m, outward[e])));
      } else {
        add(Offset(p, outward[e], we));
        add(Offset(p, outward[f], wf));
      }
      if (we > 0 && wf > 0) result.straight_corners.emplace_back(i, double(std::min(we, wf)));
    } else if (join == CornerJoin::Narrows) {
      // The outside narrows: both strips end on the bisector.
      const Vec m = Unit({outward[e].x + outward[f].x, outward[e].y + outward[f].y});
      const LD cosine = Dot(m, outward[e]);
      add(Offset(p, m, we / cosine));
      add(Offset(p, m, wf / cosine));
    } else {
      add(Offset(p, outward[e], we));
      add(p);
      add(Offset(p, outward[f], wf));
    }
  }
  if (result.outline.size() > 1 && result.outline.front().x == result.outline.back().x &&
      result.outline.front().y == result.outline.back().y) {
    result.outline.pop_back();
    result.smooth.pop_back();
  }
  return result;
}

bool IsSimplePolygon(const std::vector<Point>& polygon) {
  const std::size_t n = polygon.size();
  return ForNearPairs(polygon, [] { return 0.0; }, [&](std::size_t i, std::size_t j) {
    const Point &a = polygon[i], &b = polygon[(i + 1) % n];
    const Point &c = polygon[j], &d = polygon[(j + 1) % n];
    if (Neighbours(i, j, n)) {
      // Neighbours meet only at their common point: not folded back.
      const bool forward = (i + 1) % n == j;
      const Point& shared = forward ? b : a;
      const Point& other_i = forward ? a : b;
      const Point& other_j = forward ? d : c;
      return !(Turn(other_i, shared, other_j) == 0 &&
               Dot(Sub(other_i, shared), Sub(other_j, shared)) > 0);
    }
    return !SegmentsMeet(a, b, c, d);
  });
}

double LeastGapBetweenParts(const std::vector<Point>& polygon, const std::vector<bool>& smooth,
                            double near_along) {
  const std::size_t n = polygon.size();
  // along[k]: the outline's length before corner k.
  std::vector<double> along(n + 1, 0);
  if (near_along > 0) {
    for (std::size_t k = 0; k < n; ++k) {
      const Point &a = polygon[k], &b = polygon[(k + 1) % n];
      along[k + 1] = along[k] + std::hypot(b.x - a.x, b.y - a.y);
    }
  }
  // Edges i < j joined by less than near_along of the outline, either way.
  auto near = [&](std::size_t i, std::size_t j) {
    if (near_along <= 0) return false;
    const double forward = along[j] - along[i + 1];
    const double backward = along[n] - (along[j + 1] - along[i]);
    return std::min(forward, backward) < near_along;
  };
  // sharp[k]: the corners before k that are not smooth.
  std::vector<std::size_t> sharp(n + 1, 0);
  for (std::size_t k = 0; k < n; ++k) sharp[k + 1] = sharp[k] + (k < smooth.size() && smooth[k] ? 0 : 1);
  // Edges i < j are one curve when the corners i + 1 .. j, or j + 1 .. i + n, are all smooth.
  auto one_curve = [&](std::size_t i, std::size_t j) {
    if (smooth.empty()) return false;
    const std::size_t forward = sharp[j + 1] - sharp[i + 1];
    const std::size_t backward = (sharp[n] - sharp[j + 1]) + sharp[i + 1];
    return forward == 0 || backward == 0;
  };
  double least = std::numeric_limits<double>::infinity();
  auto visit = [&](std::size_t i, std::size_t j) {
    if (Neighbours(i, j, n) || one_curve(i, j) || near(std::min(i, j), std::max(i, j))) return true;
    const Point &a = polygon[i], &b = polygon[(i + 1) % n];
    const Point &c = polygon[j], &d = polygon[(j + 1) % n];
    if (BoxGap2(a, b, c, d) >= least) return true;
    least = std::min({least, PointSegmentDistance2(a, c, d), PointSegmentDistance2(b, c, d),
                      PointSegmentDistance2(c, a, b), PointSegmentDistance2(d, a, b)});
    return true;
  };
  // First only pairs within a small reach along x: when the least gap is
  // within it, no pair farther apart can be nearer. Otherwise every pair.
  double low_x = std::numeric_limits<double>::infinity(), high_x = -low_x;
  for (const Point& p : polygon) {
    low_x = std::min(low_x, p.x);
    high_x = std::max(high_x, p.x);
  }
  const double reach = (high_x - low_x) / 32;
  if (n >= kSweepFrom) {
    ForNearPairs(polygon, [&] { return std::min(reach, std::sqrt(least)); }, visit);
    if (std::sqrt(least) <= reach) return std::sqrt(least);
    least = std::numeric_limits<double>::infinity();
  }
  ForNearPairs(polygon, [&] { return std::sqrt(least); }, visit);
  return std::sqrt(least);
}

std::vector<std::vector<Point>> StripFoldLines(const std::vector<Point>& polygon,
                                               const std::vector<double>& widths,
                                               const std::vector<std::vector<double>>& folds,
                                               double tolerance, const std::vector<bool>& smooth) {
  std::vector<std::vector<Point>> lines;
  const std::size_t n = polygon.size();
  if (n < 3 || folds.size() != n || widths.size() != n) return lines;
  const LD orientation = SignedArea(polygon) >= 0 ? 1 : -1;
  std::vector<Vec> along(n), outward(n);
  for (std::size_t i = 0; i < n; ++i) {
    along[i] = Unit(Sub(polygon[(i + 1) % n], polygon[i]));
    outward[i] = {along[i].y * orientation, -along[i].x * orientation};
  }
  // Where the line at `d` on edge k ends at corner i: on the bisector,
  // taken from the edge into the corner so that both sides agree, or
  // square to the edge.
  auto end_at = [&](std::size_t i, std::size_t k, LD d) {
    const std::size_t e = (i + n - 1) % n, f = i;
    const CornerJoin join = JoinAt(polygon, i, along, orientation, i < smooth.size() && smooth[i],
                                   widths[e] == widths[f], tolerance);
    const bool on_bisector = join == CornerJoin::Narrows || ((join == CornerJoin::Curve ||
                                                              join == CornerJoin::Straight) &&
                                                             widths[e] == widths[f]);
    if (!on_bisector) return Offset(polygon[i], outward[k], d);
    const Vec m = Unit({outward[e].x + outward[f].x, outward[e].y + outward[f].y});
    return Offset(polygon[i], m, d / Dot(m, outward[e]));
  };
  // The line each distance had on the edge before, to run on from.
  std::vector<std::pair<double, std::size_t>> open, next;
  for (std::size_t i = 0; i < n; ++i) {
    next.clear();
    for (double d : folds[i]) {
      if (!(d > 0) || !(d < widths[i])) continue;
      const Point a = end_at(i, i, d), b = end_at((i + 1) % n, i, d);
      const auto before = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.first == d; });
      if (before != open.end() && lines[before->second].back().x == a.x &&
          lines[before->second].back().y == a.y) {
        lines[before->second].push_back(b);
        next.emplace_back(d, before->second);
      } else {
        lines.push_back({a, b});
        next.emplace_back(d, lines.size() - 1);
      }
    }
    open.swap(next);
  }
  return lines;
}

}  // namespace pertrak
