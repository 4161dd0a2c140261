/*
 * Turns a layout into drawable paths, the closed cut outline first and then three open folds, plus
 * one label per point.
 */
#include "export/pattern_scene.h"

#include <cmath>
#include <utility>

namespace pertrak {

using enum PointName;

PatternScene MakeScene(const PatternLayout& layout) {
  PatternScene scene;
  ScenePath outline{LineKind::Cut, {}, true};
  for (PointName name : kOutlineOrder) outline.points.push_back(layout[name]);
  scene.paths.push_back(std::move(outline));
  for (auto [a, b] : {std::pair{M, P0}, {M1, P1}, {M3, P3}}) {
    scene.paths.push_back(ScenePath{LineKind::Fold, {layout[a], layout[b]}, false});
  }

  // Names sit outside the outline, away from the pattern's centre.
  double cx = 0, cy = 0;
  // The centre is the plain mean of the points, not the centroid of the outlined area.
  for (const Point& p : layout.points) {
    cx += p.x / kPointCount;
    cy += p.y / kPointCount;
  }
  for (int i = 0; i < kPointCount; ++i) {
    const Point& p = layout.points[i];
    Point away{p.x - cx, p.y - cy};
    const double length = std::hypot(away.x, away.y);
    // An offset of (3, 4) becomes (0.6, 0.8); a point exactly at the centre keeps (0, 0), avoiding
    // a division by zero.
    if (length > 0) away = {away.x / length, away.y / length};
    // The cast needs PointName values to match the indices of layout.points.
    scene.labels.push_back({p, away, PointLabel(static_cast<PointName>(i))});
  }
  scene.extent = ExtentOf(layout);
  return scene;
}

}  // namespace pertrak
