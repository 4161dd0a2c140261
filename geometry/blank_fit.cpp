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

// How far the turned extent overruns the sheet: below 1 it fits.
double Overrun(const Turn& t, double w, double h) {
  return std::max(t.width / w, t.height / h);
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

Turn SmallestRectangle(const std::vector<Point>& points) {
  const std::vector<Point> hull = ConvexHull(points);
  Turn best = ExtentTurned(hull, 0);
  LD best_area = LD(best.width) * best.height;
  // Each hull edge in turn laid along the X axis: the turn by minus the
  // edge's angle, whose cosine and sine come from the edge itself.
  std::size_t best_edge = hull.size();
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) continue;
    const Turn t = ExtentTurnedBy(hull, 0, (b.x - a.x) / length, -(b.y - a.y) / length);
    const LD area = LD(t.width) * t.height;
    if (area < best_area) {
      best_area = area;
      best_edge = i;
    }
  }
  if (best_edge < hull.size()) {
    const Point& a = hull[best_edge];
    const Point& b = hull[(best_edge + 1) % hull.size()];
    // Within +-45 degrees: the same rectangle, turned least.
    const double angle = std::remainder(-std::atan2(b.y - a.y, b.x - a.x), std::numbers::pi / 2);
    best = ExtentTurned(hull, angle);
  }
  if (best.height > best.width) best = ExtentTurned(hull, best.angle + std::numbers::pi / 2);
  return best;
}

std::optional<Turn> FitSheet(const std::vector<Point>& points, double sheet_width,
                             double sheet_height) {
  const std::vector<Point> hull = ConvexHull(points);
  Turn best = ExtentTurned(hull, 0);
  auto consider = [&](double angle) {
    const Turn t = ExtentTurned(hull, angle);
    if (Overrun(t, sheet_width, sheet_height) < Overrun(best, sheet_width, sheet_height)) best = t;
  };
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    const double along = -std::atan2(b.y - a.y, b.x - a.x);
    consider(along);
    consider(along + std::numbers::pi / 2);
  }
  constexpr int kSteps = 3600;
  for (int k = 0; k < kSteps; ++k) consider(k * std::numbers::pi / kSteps);
  // Refine around the best by halving steps.
  for (double step = std::numbers::pi / kSteps; step > 1e-9; step /= 2) {
    const double centre = best.angle;
    consider(centre - step);
    consider(centre + step);
  }
  if (Overrun(best, sheet_width, sheet_height) > 1) return std::nullopt;
  return best;
}

}  // namespace pertrak
