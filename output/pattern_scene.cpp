#include "output/pattern_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "input/number_text.h"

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
  for (const Point& p : layout.points) {
    cx += p.x / kPointCount;
    cy += p.y / kPointCount;
  }
  for (int i = 0; i < kPointCount; ++i) {
    const Point& p = layout.points[i];
    Point away{p.x - cx, p.y - cy};
    const double length = std::hypot(away.x, away.y);
    if (length > 0) away = {away.x / length, away.y / length};
    scene.labels.push_back({p, away, PointLabel(static_cast<PointName>(i))});
  }
  scene.extent = ExtentOf(layout);
  scene.blanks.push_back(
      {scene.extent, FormatFixed(layout.G1, 9, 2) + " × " + FormatFixed(layout.G2, 9, 2)});
  scene.seams = {{layout[P2], layout[M2]}, {layout[P4], layout[M4]}};
  return scene;
}

PatternScene MakeShopScene(const ShopCalculation& shop) {
  PatternScene scene;
  double next_left = 0, bottom = 0;
  for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
    const ShopPiece& piece = shop.pieces[k];
    Point shift{0, 0};
    if (k == 0) {
      bottom = piece.extent.min_y;
    } else {
      shift = {next_left - piece.extent.min_x, bottom - piece.extent.min_y};
    }
    next_left = piece.extent.max_x + shift.x + kPieceGap;
    auto at = [&](const Point& p) { return Point{p.x + shift.x, p.y + shift.y}; };

    ScenePath outline{LineKind::Cut, {}, true};
    for (const Point& p : piece.outline) outline.points.push_back(at(p));
    scene.paths.push_back(std::move(outline));
    for (const auto& [a, b] : piece.folds) {
      scene.paths.push_back({LineKind::Fold, {at(a), at(b)}, false});
    }
    for (const auto& [a, b] : piece.marks) {
      scene.paths.push_back({LineKind::Mark, {at(a), at(b)}, false});
    }
    double cx = 0, cy = 0;
    const auto n = static_cast<double>(piece.points.size());
    for (const Point& p : piece.points) {
      cx += p.x / n;
      cy += p.y / n;
    }
    for (std::size_t i = 0; i < piece.points.size(); ++i) {
      const Point& p = piece.points[i];
      Point away{p.x - cx, p.y - cy};
      const double length = std::hypot(away.x, away.y);
      if (length > 0) away = {away.x / length, away.y / length};
      scene.labels.push_back({at(p), away, piece.layout.names[i]});
    }
    scene.labels.push_back({at({(piece.extent.min_x + piece.extent.max_x) / 2, piece.extent.max_y}),
                            {0, 1}, "#" + std::to_string(k + 1)});
    const Extent& e = piece.extent;
    scene.blanks.push_back({{e.min_x + shift.x, e.max_x + shift.x, e.min_y + shift.y, e.max_y + shift.y},
                            FormatFixed(piece.G1, 9, 2) + " × " + FormatFixed(piece.G2, 9, 2)});
    for (const auto& [a, b] : piece.cuts) scene.seams.emplace_back(at(a), at(b));
  }
  // The extent of everything drawn.
  bool first = true;
  for (const ScenePath& path : scene.paths) {
    for (const Point& p : path.points) {
      if (first) scene.extent = {p.x, p.x, p.y, p.y};
      first = false;
      scene.extent.min_x = std::min(scene.extent.min_x, p.x);
      scene.extent.max_x = std::max(scene.extent.max_x, p.x);
      scene.extent.min_y = std::min(scene.extent.min_y, p.y);
      scene.extent.max_y = std::max(scene.extent.max_y, p.y);
    }
  }
  return scene;
}

}  // namespace pertrak
