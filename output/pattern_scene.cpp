/*
 * Turns pattern geometry into one scene of paths, labels, blank rectangles and seams, kept in
 * millimetres whatever unit the texts use. MakeScene leaves a single layout where it lies, while
 * MakeShopScene asks a SideBySide for a shift for each piece and adds it to the positions it
 * draws. SideBySide remembers where the last blank ended, so Next has to be called once a piece,
 * in drawing order. The helpers append to the scene they are given, and the whole shop extent is
 * measured last, from the finished paths.
 */
#include "output/pattern_scene.h"

#include <cmath>
#include <functional>
#include <span>
#include <utility>

#include "input/number_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/report.h"

namespace pertrak {
namespace {

using enum PointName;

std::string BlankSize(double G1, double G2, LengthUnit unit, InchRounding rounding) {
  if (unit == LengthUnit::Inches) return FormatInches(G1, rounding) + " × " + FormatInches(G2, rounding);
  return LengthText(G1) + " × " + LengthText(G2);
}

}  // namespace

void AddPointNames(PatternScene& scene, std::span<const Point> points,
                   const std::function<std::string(std::size_t)>& name, Point shift) {
  // The centre is the mean of the unshifted points. The shift moves only where a label sits, since
  // a direction is the same wherever the piece lies. With no points the loops do not run, so
  // nothing is divided by a zero n.
  double cx = 0, cy = 0;
  const auto n = static_cast<double>(points.size());
  for (const Point& p : points) {
    cx += p.x / n;
    cy += p.y / n;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    Point away{p.x - cx, p.y - cy};
    const double length = std::hypot(away.x, away.y);
    // A point 3 right of and 4 above the centre gets (0.6, 0.8). One exactly on the centre keeps
    // (0, 0) instead of dividing by zero.
    if (length > 0) away = {away.x / length, away.y / length};
    scene.labels.push_back({{p.x + shift.x, p.y + shift.y}, away, name(i)});
  }
}

// With a gap of 20, a first blank spanning x 0 to 100 stays put and sets next_ to 120. A second
// spanning -10 to 50 is shifted by 130, lies at 120 to 180 and sets next_ to 200. The first blank
// also fixes the level that the later ones are aligned to.
Point SideBySide::Next(const Extent& blank) {
  Point shift{0, 0};
  if (first_) {
    level_ = upward_ ? blank.min_x : blank.min_y;
    first_ = false;
  } else if (upward_) {
    shift = {level_ - blank.min_x, next_ - blank.min_y};
  } else {
    shift = {next_ - blank.min_x, level_ - blank.min_y};
  }
  next_ = upward_ ? blank.max_y + shift.y + gap_ : blank.max_x + shift.x + gap_;
  return shift;
}

void AddStripFolds(PatternScene& scene, const ShopPiece& piece, Point shift) {
  for (const std::vector<Point>& line : piece.strip_folds) {
    // A strip fold may have more than two points, so it becomes one open path and not a pair.
    ScenePath path{LineKind::Fold, {}, false};
    for (const Point& p : line) path.points.push_back({p.x + shift.x, p.y + shift.y});
    scene.paths.push_back(std::move(path));
  }
}

PatternScene MakeScene(const PatternLayout& layout, LengthUnit unit, InchRounding rounding) {
  PatternScene scene;
  ScenePath outline{LineKind::Cut, {}, true};
  for (PointName name : kOutlineOrder) outline.points.push_back(layout[name]);
  scene.paths.push_back(std::move(outline));
  for (auto [a, b] : {std::pair{M, P0}, {M1, P1}, {M3, P3}}) {
    scene.paths.push_back(ScenePath{LineKind::Fold, {layout[a], layout[b]}, false});
  }

  // The index is cast straight to PointName, so layout.points must stay in the order of that enum.
  AddPointNames(scene, layout.points,
                [](std::size_t i) { return PointLabel(static_cast<PointName>(i)); }, {0, 0});
  scene.extent = ExtentOf(layout);
  scene.blanks.push_back({scene.extent, BlankSize(layout.G1, layout.G2, unit, rounding)});
  scene.seams = {{layout[P2], layout[M2]}, {layout[P4], layout[M4]}};
  return scene;
}

std::string FoldText(double angle_deg, Language language) {
  return SayWith(language, "{}° ВВЕРХ", {ShownFixed(angle_deg, 1)});
}

PatternScene MakeShopScene(const ShopCalculation& shop, const std::vector<PieceBench>* bench,
                           bool checks) {
  const Language language = shop.options.language;
  PatternScene scene;
  SideBySide side_by_side;
  for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
    const ShopPiece& piece = shop.pieces[k];
    const Point shift = side_by_side.Next(piece.extent);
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
    AddStripFolds(scene, piece, shift);
    AddPointNames(scene, piece.points, [&piece](std::size_t i) { return piece.layout.names[i]; },
             shift);
    scene.labels.push_back({at({(piece.extent.min_x + piece.extent.max_x) / 2, piece.extent.max_y}),
                            {0, 1}, "#" + std::to_string(k + 1), LabelKind::Caption});
    // A bench list shorter than the pieces is accepted: the pieces past its end are drawn without
    // angles or checks.
    if (bench != nullptr && k < bench->size()) {
      const PieceBench& b = (*bench)[k];
      for (const FoldAngle& fold : b.folds) {
        const Point& p = piece.points[fold.a];
        const Point& q = piece.points[fold.b];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        // The fold's direction turned a quarter left: a fold running straight up gives (-1, 0). A
        // fold of no length has no direction, so its label goes to the right.
        const Point across = length > 0 ? Point{-(q.y - p.y) / length, (q.x - p.x) / length}
                                        : Point{1, 0};
        scene.labels.push_back({at({(p.x + q.x) / 2, (p.y + q.y) / 2}), across,
                                FoldText(fold.angle_deg, language), LabelKind::Fold,
                                {(q.x - p.x) / 2, (q.y - p.y) / 2}});
      }
      // The check distances come from the bench figures, so without a bench the flag draws
      // nothing.
      if (checks) {
        for (const CheckDimension& c : b.checks) {
          scene.paths.push_back({LineKind::Check, {at(piece.points[c.a]), at(piece.points[c.b])}, false});
        }
      }
    }
    const Extent& e = piece.extent;
    scene.blanks.push_back({{e.min_x + shift.x, e.max_x + shift.x, e.min_y + shift.y, e.max_y + shift.y},
                            BlankSize(piece.G1, piece.G2, shop.options.unit, shop.options.rounding)});
    for (const auto& [a, b] : piece.cuts) scene.seams.emplace_back(at(a), at(b));
  }
  if (bench != nullptr) scene.notes.emplace_back(Say(language, kFoldNote));
  // The extent of everything drawn.
  std::vector<Point> drawn;
  // Labels and blank rectangles do not widen the extent; only path points count.
  for (const ScenePath& path : scene.paths) drawn.insert(drawn.end(), path.points.begin(), path.points.end());
  scene.extent = ExtentOfPoints(drawn);
  return scene;
}

}  // namespace pertrak
