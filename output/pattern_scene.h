// What a drawing of the pattern shows, independent of how it is drawn: the
// cut outline, the fold lines and the point names, in pattern millimetres
// (Y up). The screen, the SVG, the PDF and the DXF all draw this one scene.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "geometry/pattern_layout.h"
#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/language.h"
#include "input/length_unit.h"

namespace pertrak {

// Cut: the outline. Fold: a lateral edge inside a piece. Mark: an edge of
// the pattern under an allowance strip, marked on the sheet but not cut.
// Check: a distance to measure on the marked sheet before cutting. Roll: a
// ruling inside a curved patch where the sheet is rolled or bent a little.
enum class LineKind { Cut, Fold, Mark, Check, Roll };

// What a name stands for: a point, a piece's caption "#k", a fold's angle.
enum class LabelKind { Point, Caption, Fold };

struct ScenePath {
  LineKind kind = LineKind::Cut;
  std::vector<Point> points;
  bool closed = false;
};

struct SceneLabel {
  Point at;           // the point it names
  Point away;         // unit direction from the pattern's centre to `at`
  std::string text;   // "0", ..., "M4"; "#1"; "63.4° ВВЕРХ"
  LabelKind kind = LabelKind::Point;
  Point along{0, 0};  // a fold's angle: from the fold's middle to its end
};

// A piece's blank: the rectangle it is cut from, with its size.
struct SceneBlank {
  Extent rect;
  std::string size;  // "971.14 × 889.26", or in inches "38-1/4\" × 35\""
};

struct PatternScene {
  std::vector<ScenePath> paths;
  std::vector<SceneLabel> labels;
  Extent extent;  // of the points drawn
  // Shown on screen only: the blanks, and the edges where the piece is cut
  // open (each cut's two copies).
  std::vector<SceneBlank> blanks;
  std::vector<std::pair<Point, Point>> seams;
  // Said once on the drawing, beside it: how the folds bend.
  std::vector<std::string> notes;
};

// Names `points`, each beside its point away from their centre, moved by
// `shift`.
void AddPointNames(PatternScene& scene, std::span<const Point> points,
                   const std::function<std::string(std::size_t)>& name, Point shift);

// The outline (closed, in kOutlineOrder), the folds M-0, M1-1 and M3-3, and
// the ten names; the blank's size in `unit`, inches as `rounding` has them.
PatternScene MakeScene(const PatternLayout& layout, LengthUnit unit = LengthUnit::Millimetres,
                       InchRounding rounding = {});

// Gap between pieces laid side by side, mm.
inline constexpr double kPieceGap = 20;

// Pieces laid side by side: the first where it lies, each next one to the
// right of the one before, kPieceGap apart, their blanks' bottoms level;
// or, `upward`, each next one above the one before, `gap` apart, their
// blanks' left edges level.
class SideBySide {
 public:
  SideBySide() = default;
  SideBySide(bool upward, double gap) : upward_(upward), gap_(gap) {}
  // The shift that puts the next piece, whose blank is `blank`, in place.
  Point Next(const Extent& blank);

 private:
  bool upward_ = false;
  double gap_ = kPieceGap;
  bool first_ = true;
  double next_ = 0, level_ = 0;  // where the next blank starts; the edge all share
};

// Every piece with its outline, folds, marking lines and point names, and a
// "#k" above it, the blanks' sizes in the options' unit; the first piece where it lies, each next one to the right
// of the one before, kPieceGap apart, their blanks' bottoms level.
//
// With `bench` (one entry a piece), each fold carries its angle and the
// drawing a note that every fold bends towards the viewer; with `checks`,
// the check dimensions are drawn too.
PatternScene MakeShopScene(const ShopCalculation& shop,
                           const std::vector<PieceBench>* bench = nullptr, bool checks = false);

// The connectors' fold lines on the piece's strips, as folds, moved by
// `shift`.
void AddStripFolds(PatternScene& scene, const ShopPiece& piece, Point shift);

// "63.4° ВВЕРХ" ("63.4° UP"): a fold's angle as the drawings give it.
std::string FoldText(double angle_deg, Language language);
// How every fold bends, said once on each drawing and in the report (its
// English through Say).
inline constexpr const char* kFoldNote =
    "Все сгибы — ВВЕРХ, к смотрящему на чертеж; угол — от плоского листа.";

}  // namespace pertrak
