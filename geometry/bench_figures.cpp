#include "geometry/bench_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"

namespace pertrak {
namespace {

using LD = long double;

// The angle in degrees, 0 to 90, between the lines of two directions.
double LineAngle(LD ax, LD ay, LD bx, LD by) {
  const LD cross = ax * by - ay * bx, dot = ax * bx + ay * by;
  LD angle = std::atan2(std::fabs(cross), std::fabs(dot));
  return static_cast<double>(angle * 180 / std::numbers::pi_v<LD>);
}

}  // namespace

double FoldAngleDegrees(const Point3& a, const Point3& b, const Point3& c1, const Point3& c2) {
  const Vector3 e = Sub(b, a);
  const LD e2 = Dot(e, e);
  // Each third corner less its part along the fold: the half-planes'
  // directions square to the fold.
  auto square = [&](const Point3& c) {
    const Vector3 v = Sub(c, a);
    const LD t = Dot(v, e) / e2;
    return Vector3{v.x - t * e.x, v.y - t * e.y, v.z - t * e.z};
  };
  const Vector3 u1 = square(c1), u2 = square(c2);
  const Vector3 cross{u1.y * u2.z - u1.z * u2.y, u1.z * u2.x - u1.x * u2.z, u1.x * u2.y - u1.y * u2.x};
  const LD dihedral = std::atan2(std::sqrt(Dot(cross, cross)), Dot(u1, u2));
  return Store(180 - dihedral * 180 / std::numbers::pi_v<LD>);
}

PieceBench BenchOf(const PieceLayout& layout, const std::vector<Point>& points) {
  PieceBench bench;
  // Folds: the two triangles that share each fold.
  for (const auto& [a, b] : layout.folds) {
    std::vector<int> thirds;
    for (const Triangle& t : layout.triangles) {
      const int corners[] = {t.a, t.b, t.c};
      const bool has_a = std::find(std::begin(corners), std::end(corners), a) != std::end(corners);
      const bool has_b = std::find(std::begin(corners), std::end(corners), b) != std::end(corners);
      if (!has_a || !has_b) continue;
      for (int c : corners) {
        if (c != a && c != b) thirds.push_back(c);
      }
    }
    if (thirds.size() < 2) continue;
    bench.folds.push_back({a, b,
                           FoldAngleDegrees(layout.space[a], layout.space[b],
                                            layout.space[thirds[0]], layout.space[thirds[1]])});
  }

  // Checks. The outline holds the bottoms in ring order, then the tops back.
  const int rungs = static_cast<int>(layout.outline.size()) / 2;
  auto bottom = [&](int k) { return layout.outline[k]; };
  auto top = [&](int k) { return layout.outline[2 * rungs - 1 - k]; };
  auto add = [&](int a, int b) {
    if (a == b) return;
    for (const CheckDimension& c : bench.checks) {
      if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return;
    }
    const Point &p = points[a], &q = points[b];
    bench.checks.push_back({a, b, Store(std::hypot(LD(q.x) - p.x, LD(q.y) - p.y))});
  };
  for (int k = 0; k + 1 < rungs; ++k) {
    add(bottom(k), top(k + 1));
    add(bottom(k + 1), top(k));
  }
  add(bottom(0), bottom(rungs - 1));
  add(top(0), top(rungs - 1));
  add(bottom(0), top(rungs - 1));
  add(top(0), bottom(rungs - 1));

  // The widest spread of lines through `key` among the checks so far.
  auto spread = [&](int key, int extra) {
    std::vector<std::pair<LD, LD>> lines;
    auto line_to = [&](int other) {
      lines.emplace_back(LD(points[other].x) - points[key].x, LD(points[other].y) - points[key].y);
    };
    for (const CheckDimension& c : bench.checks) {
      if (c.a == key) line_to(c.b);
      if (c.b == key) line_to(c.a);
    }
    if (extra >= 0) line_to(extra);
    double widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        widest = std::max(widest, LineAngle(lines[i].first, lines[i].second, lines[j].first,
                                            lines[j].second));
      }
    }
    return widest;
  };
  // Where a corner's checks lie too close together, the fewest checks to
  // other corners that open them up to kCheckSpread, or as far as the
  // piece allows.
  for (int key : layout.outline) {
    std::vector<int> others;
    for (int other : layout.outline) {
      const Point &p = points[key], &q = points[other];
      if (other != key && (p.x != q.x || p.y != q.y)) others.push_back(other);
    }
    auto angle = [&](int a, int b) {
      return LineAngle(LD(points[a].x) - points[key].x, LD(points[a].y) - points[key].y,
                       LD(points[b].x) - points[key].x, LD(points[b].y) - points[key].y);
    };
    double possible = 0;
    int pair_a = -1, pair_b = -1;
    for (std::size_t i = 0; i < others.size(); ++i) {
      for (std::size_t j = i + 1; j < others.size(); ++j) {
        const double a = angle(others[i], others[j]);
        if (a > possible) possible = a, pair_a = others[i], pair_b = others[j];
      }
    }
    const double goal = std::min(kCheckSpread, possible) - 1e-9;
    if (pair_a < 0 || spread(key, -1) >= goal) continue;
    // One more check, the one that opens them up most, when it is enough.
    int best = -1;
    double best_spread = 0;
    for (int other : others) {
      const double s = spread(key, other);
      if (s > best_spread) best_spread = s, best = other;
    }
    if (best_spread >= goal) {
      add(key, best);
    } else {
      add(key, pair_a);
      add(key, pair_b);
    }
  }
  // What each corner has once every check is chosen (a check added for a
  // later corner may open up an earlier one's).
  for (int key : layout.outline) {
    const double widest = spread(key, -1);
    if (widest < kCheckPromise - 1e-9) bench.narrow.push_back({key, widest});
  }
  return bench;
}

std::vector<PieceBench> BenchOfShop(const ShopCalculation& shop) {
  std::vector<PieceBench> pieces;
  pieces.reserve(shop.pieces.size());
  for (const ShopPiece& piece : shop.pieces) pieces.push_back(BenchOf(piece.layout, piece.points));
  return pieces;
}

double LargestFold(const std::vector<PieceBench>& pieces) {
  double largest = 0;
  for (const PieceBench& piece : pieces) {
    for (const FoldAngle& fold : piece.folds) largest = std::max(largest, fold.angle_deg);
  }
  return largest;
}

}  // namespace pertrak
