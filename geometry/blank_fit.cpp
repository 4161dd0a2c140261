#include "geometry/blank_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pertrak {
namespace {

using LD = long double;

LD Cross(const Point& o, const Point& a, const Point& b) {
  return (LD(a.x) - o.x) * (LD(b.y) - o.y) - (LD(a.y) - o.y) * (LD(b.x) - o.x);
}

}  // namespace

std::vector<Point> ConvexHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  for (const Point& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

Point Turned(const Point& p, double angle) {
  const LD c = std::cos(LD(angle)), s = std::sin(LD(angle));
  return {static_cast<double>(c * p.x - s * p.y), static_cast<double>(s * p.x + c * p.y)};
}

namespace {

// The extent of `points` turned by the angle whose cosine and sine are c, s.
Turn ExtentTurnedBy(const std::vector<Point>& points, double angle, double c, double s) {
  double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
  for (const Point& p : points) {
    const double x = c * p.x - s * p.y, y = s * p.x + c * p.y;
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_y = std::min(min_y, y);
    max_y = std::max(max_y, y);
  }
  return {angle, max_x - min_x, max_y - min_y};
}

}  // namespace

Turn ExtentTurned(const std::vector<Point>& points, double angle) {
  return ExtentTurnedBy(points, angle, std::cos(angle), std::sin(angle));
}

namespace {

// Turns whose measure (an area) differs by less than a billionth of the
// piece's size times its size are equal, and so are angles less than a
// billionth of a radian apart (a point moves by less than a billionth of
// the size): the last bits of either differ between platforms, so the
// choice between equal turns must not hang on them.
constexpr LD kTie = 1e-9L;

// The size that scales kTie: the larger side of the hull's extent.
LD SizeOf(const std::vector<Point>& hull) {
  const Turn laid = ExtentTurned(hull, 0);
  return std::max<LD>(std::max(laid.width, laid.height), 1e-300L);
}

// Of turns of equal measure: the one turned least, and of two turned
// equally far either way, the one turned counter-clockwise.
bool TurnedLess(LD angle, LD than) {
  const LD a = std::fabs(angle), b = std::fabs(than);
  if (a < b - kTie) return true;
  if (b < a - kTie) return false;
  return angle > than + kTie;
}

struct Candidate {
  LD angle;
  LD area;
};

// The candidate of least area; of those within `area_tie` of it, the one
// TurnedLess picks.
LD ChooseTurn(const std::vector<Candidate>& candidates, LD area_tie) {
  LD least = INFINITY;
  for (const Candidate& c : candidates) least = std::min(least, c.area);
  std::optional<LD> chosen;
  for (const Candidate& c : candidates) {
    if (c.area <= least + area_tie && (!chosen || TurnedLess(c.angle, *chosen))) chosen = c.angle;
  }
  // A turn within the tie of none is none.
  return std::fabs(*chosen) <= kTie ? 0 : *chosen;
}

}  // namespace

Turn SmallestRectangle(const std::vector<Point>& points) {
  const std::vector<Point> hull = ConvexHull(points);
  const LD size = SizeOf(hull);
  const Turn laid = ExtentTurned(hull, 0);
  std::vector<Candidate> candidates = {{0, LD(laid.width) * laid.height}};
  // Each hull edge in turn laid along the X axis: the turn by minus the
  // edge's angle, whose cosine and sine come from the edge itself.
  constexpr LD kFortyFive = std::numbers::pi_v<LD> / 4;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) continue;
    const Turn t = ExtentTurnedBy(hull, 0, (b.x - a.x) / length, -(b.y - a.y) / length);
    // Within +-45 degrees: the same rectangle, turned least; a turn a tie
    // short of -45 degrees is the one at +45.
    LD angle = std::remainder(-std::atan2(b.y - a.y, b.x - a.x), std::numbers::pi / 2);
    if (angle <= -kFortyFive + kTie) angle += 2 * kFortyFive;
    candidates.push_back({angle, LD(t.width) * t.height});
  }
  Turn best = ExtentTurned(hull, static_cast<double>(ChooseTurn(candidates, kTie * size * size)));
  // Laid wider than high, unless it is square within the tie.
  if (best.height > best.width + kTie * size) {
    best = ExtentTurned(hull, best.angle + std::numbers::pi / 2);
  }
  return best;
}

namespace {

// The angles of [0, pi) where a turn fits, as closed intervals.
using Intervals = std::vector<std::pair<LD, LD>>;

// Where A cos t + B sin t <= limit on [a, b] (b - a at most pi / 2).
Intervals WithinLimit(LD A, LD B, LD limit, LD a, LD b) {
  const LD R = std::sqrt(A * A + B * B);
  if (R <= limit) return {{a, b}};
  // Over the limit on the arc phi +- delta, and every 2 pi from it.
  const LD phi = std::atan2(B, A);
  const LD delta = std::acos(limit / R);
  constexpr LD kTwoPi = 2 * std::numbers::pi_v<LD>;
  Intervals result = {{a, b}};
  for (int k = -2; k <= 2; ++k) {
    const LD lo = phi - delta + k * kTwoPi, hi = phi + delta + k * kTwoPi;
    Intervals next;
    for (const auto& [u, v] : result) {
      if (hi <= u || lo >= v) {
        next.emplace_back(u, v);
        continue;
      }
      if (u < lo) next.emplace_back(u, lo);
      if (hi < v) next.emplace_back(hi, v);
    }
    result = std::move(next);
  }
  return result;
}

Intervals Intersect(const Intervals& x, const Intervals& y) {
  Intervals result;
  for (const auto& [a, b] : x) {
    for (const auto& [c, d] : y) {
      const LD lo = std::max(a, c), hi = std::min(b, d);
      if (lo <= hi) result.emplace_back(lo, hi);
    }
  }
  return result;
}

// The indices of the points farthest along and against (c, s).
std::pair<std::size_t, std::size_t> Extremes(const std::vector<Point>& hull, LD c, LD s) {
  std::size_t most = 0, least = 0;
  LD high = -INFINITY, low = INFINITY;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const LD v = c * hull[i].x + s * hull[i].y;
    if (v > high) high = v, most = i;
    if (v < low) low = v, least = i;
  }
  return {most, least};
}

}  // namespace

// Between two turns at which an edge of the hull lies along or across the
// axes, the same two points bound the width and the same two the height,
// so each is A cos t + B sin t: where it stays within the sheet is solved
// exactly, and so is the least area on what remains.
std::optional<Turn> FitSheet(const std::vector<Point>& points, double sheet_width,
                             double sheet_height) {
  const std::vector<Point> hull = ConvexHull(points);
  constexpr LD kPi = std::numbers::pi_v<LD>;
  constexpr LD kQuarter = kPi / 2;
  std::vector<LD> breaks = {0, kPi};
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    LD t = std::fmod(-std::atan2(LD(b.y) - a.y, LD(b.x) - a.x), kQuarter);
    if (t < 0) t += kQuarter;
    for (int k = 0; k < 2; ++k) breaks.push_back(t + k * kQuarter);
  }
  std::sort(breaks.begin(), breaks.end());

  // Every turn of least area on an interval where it fits, as the turn of
  // least size: the same extent half a turn on is the same blank.
  std::vector<Candidate> turns;
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    const LD a = breaks[k], b = breaks[k + 1];
    if (!(b > a)) continue;
    const LD mid = (a + b) / 2;
    const LD c = std::cos(mid), s = std::sin(mid);
    // Turned x is c x - s y; turned y is s x + c y.
    const auto [xi, xj] = Extremes(hull, c, -s);
    const auto [yi, yj] = Extremes(hull, s, c);
    const LD Aw = LD(hull[xi].x) - hull[xj].x, Bw = -(LD(hull[xi].y) - hull[xj].y);
    const LD Ah = LD(hull[yi].y) - hull[yj].y, Bh = LD(hull[yi].x) - hull[yj].x;
    const Intervals fit = Intersect(WithinLimit(Aw, Bw, sheet_width, a, b),
                                    WithinLimit(Ah, Bh, sheet_height, a, b));
    if (fit.empty()) continue;
    // The area (Aw c + Bw s)(Ah c + Bh s) = P cos(2t - psi) + Q is least at
    // an end of each interval or where 2t - psi is an odd multiple of pi.
    const LD P = std::hypot((Aw * Ah - Bw * Bh) / 2, (Aw * Bh + Bw * Ah) / 2);
    const LD psi = std::atan2((Aw * Bh + Bw * Ah) / 2, (Aw * Ah - Bw * Bh) / 2);
    auto area = [&](LD t) {
      return (Aw * std::cos(t) + Bw * std::sin(t)) * (Ah * std::cos(t) + Bh * std::sin(t));
    };
    for (const auto& [u, v] : fit) {
      std::vector<LD> at = {u, v};
      if (P > 0) {
        for (int m = -2; m <= 2; ++m) {
          const LD t = (psi + kPi) / 2 + m * kPi;
          if (u < t && t < v) at.push_back(t);
        }
      }
      // A turn a tie past a right angle is the one short of it.
      for (const LD t : at) turns.push_back({t > kPi / 2 + kTie ? t - kPi : t, area(t)});
    }
  }
  if (turns.empty()) return std::nullopt;
  // The blank turned 90 degrees has the same area: of equal areas, the
  // piece turned least, so that no last bit picks the turn.
  const LD size = SizeOf(hull);
  return ExtentTurned(hull, static_cast<double>(ChooseTurn(turns, kTie * size * size)));
}

}  // namespace pertrak
