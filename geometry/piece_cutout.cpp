#include "geometry/piece_cutout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "input/float_text.h"
#include "geometry/allowance_outline.h"
#include "geometry/blank_fit.h"
#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

double StripWidth(OutlineEdge kind, const ShopOptions& o) {
  switch (kind) {
    case OutlineEdge::Bottom: return o.bottom;
    case OutlineEdge::Top: return o.top;
    case OutlineEdge::CutFirst: return o.seam_first;
    case OutlineEdge::CutSecond: return o.seam_second;
  }
  return 0;
}

// The fold lines the connector of an edge of `kind` has on its strip.
std::vector<double> StripFolds(OutlineEdge kind, const ShopOptions& o) {
  const ConnectorChoice& c = o.connectors;
  switch (kind) {
    case OutlineEdge::Bottom: return c.bottom ? c.bottom->first.folds : std::vector<double>{};
    case OutlineEdge::Top: return c.top ? c.top->first.folds : std::vector<double>{};
    case OutlineEdge::CutFirst: return c.seam ? c.seam->first.folds : std::vector<double>{};
    case OutlineEdge::CutSecond: return c.seam ? c.seam->second.folds : std::vector<double>{};
  }
  return {};
}

// Turns and shifts everything of the piece in place: p -> Turned(p) + shift.
void Place(ShopPiece& piece, double turn, Point shift) {
  const LD c = std::cos(LD(turn)), s = std::sin(LD(turn));
  auto move = [&](const Point& p) {
    if (turn == 0) return Point{p.x + shift.x, p.y + shift.y};
    return Point{static_cast<double>(c * p.x - s * p.y + shift.x),
                 static_cast<double>(s * p.x + c * p.y + shift.y)};
  };
  for (Point& p : piece.points) p = move(p);
  for (Point& p : piece.outline) p = move(p);
  for (auto& line : piece.strip_folds) {
    for (Point& p : line) p = move(p);
  }
  for (auto* lines : {&piece.folds, &piece.marks, &piece.cuts, &piece.rolls}) {
    for (auto& [a, b] : *lines) {
      a = move(a);
      b = move(b);
    }
  }
}

// The option that sets strips on edges of `kind`, as the batch columns name it.
const char* StripOption(OutlineEdge kind) {
  switch (kind) {
    case OutlineEdge::Bottom: return "bottom_allowance";
    case OutlineEdge::Top: return "top_allowance";
    case OutlineEdge::CutFirst:
    case OutlineEdge::CutSecond: return "seam_allowance";
  }
  return "";
}

const char* StripName(OutlineEdge kind) {
  switch (kind) {
    case OutlineEdge::Bottom: return "bottom allowance";
    case OutlineEdge::Top: return "top allowance";
    case OutlineEdge::CutFirst:
    case OutlineEdge::CutSecond: return "seam allowance";
  }
  return "";
}

// The same in Russian, as the options dialog names it.
const char* StripNameRussian(OutlineEdge kind) {
  switch (kind) {
    case OutlineEdge::Bottom: return "Припуск по низу";
    case OutlineEdge::Top: return "Припуск по верху";
    case OutlineEdge::CutFirst:
    case OutlineEdge::CutSecond: return "Припуск на шов";
  }
  return "";
}

// Locale-free: "1e+20", "971.14".
std::string ShortNumber(double v) { return ShortestText(v); }

std::string TwoDecimals(double v) { return FixedText(v, 2); }

// A strip is no wider than the piece it is on is large.
void CheckStripWidths(const PieceLayout& layout, const std::vector<double>& widths, double size,
                      int number) {
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] <= size) continue;
    const std::string across = TwoDecimals(size);
    throw EAllowanceTooWide(StripOption(layout.edge_kinds[i]),
                            std::string("the ") + StripName(layout.edge_kinds[i]) + " of " +
                                ShortNumber(widths[i]) + " mm is larger than piece " +
                                std::to_string(number) + " itself (" + across + " mm across)",
                            std::string(StripNameRussian(layout.edge_kinds[i])) + " " +
                                ShortNumber(widths[i]) + " мм больше самой детали " +
                                std::to_string(number) + " (" + across + " мм в поперечнике)");
  }
}

// Where a fold ends at a straight corner under a strip, its line goes on
// across the strip, which is bent with it.
void CarryFoldsAcross(ShopPiece& piece, const PieceLayout& layout,
                      const std::vector<Point>& polygon, const StripOutline& strips) {
  for (const auto& [corner, width] : strips.straight_corners) {
    const int point = layout.outline[corner];
    const std::size_t n = polygon.size();
    const Point& p = polygon[corner];
    const Point& before = polygon[(corner + n - 1) % n];
    const Point& after = polygon[(corner + 1) % n];
    // Outward: away from the inside of the piece, square to the edge line.
    const LD ex = LD(after.x) - before.x, ey = LD(after.y) - before.y;
    const LD orientation = SignedArea(polygon) >= 0 ? 1 : -1;
    const LD norm = std::sqrt(ex * ex + ey * ey);
    const LD ox = ey / norm * orientation, oy = -ex / norm * orientation;
    for (const auto& [a, b] : layout.folds) {
      if (a != point && b != point) continue;
      const Point& other = layout.points[a == point ? b : a];
      const LD dx = LD(p.x) - other.x, dy = LD(p.y) - other.y;
      const LD d = std::sqrt(dx * dx + dy * dy);
      const LD out = (dx * ox + dy * oy) / d;  // cosine to the outward normal
      if (!(out > 0)) continue;
      const LD reach = LD(width) / out / d;
      piece.folds.emplace_back(p, Point{static_cast<double>(p.x + dx * reach),
                                        static_cast<double>(p.y + dy * reach)});
    }
  }
}

}  // namespace

ShopPiece CutOutPiece(PieceLayout layout, const ShopOptions& options, double S, int number) {
  ShopPiece piece;
  std::vector<Point> polygon;
  std::vector<double> widths;
  polygon.reserve(layout.outline.size());
  widths.reserve(layout.outline.size());
  for (std::size_t i = 0; i < layout.outline.size(); ++i) {
    polygon.push_back(layout.points[layout.outline[i]]);
    widths.push_back(StripWidth(layout.edge_kinds[i], options));
  }
  const Extent own = ExtentOfPoints(layout.points);
  const double size = std::max(own.max_x - own.min_x, own.max_y - own.min_y);
  CheckStripWidths(layout, widths, size, number);
  auto smooth = [&layout](std::size_t corner) {
    return corner < layout.smooth.size() && layout.smooth[corner];
  };
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // An edge on a curve: its strip runs on past its ends.
    if (smooth(i) || smooth((i + 1) % widths.size())) continue;
    const int from = layout.outline[i], to = layout.outline[(i + 1) % widths.size()];
    const Point& p = layout.points[from];
    const Point& q = layout.points[to];
    const double length = static_cast<double>(std::hypot(LD(q.x) - p.x, LD(q.y) - p.y));
    if (widths[i] > length) piece.wide_strips.push_back({from, to, widths[i], length});
  }
  // Corners within a billionth of the piece's size of a straight line are
  // straight, whatever rounding did to them.
  StripOutline strips = OutlineWithStrips(polygon, widths, 1e-9 * size, layout.smooth);
  if (!IsSimplePolygon(strips.outline)) {
    if (!IsSimplePolygon(polygon)) {
      throw EOutlineCrosses("the outline of piece " + std::to_string(number) +
                                " crosses itself; cut the piece into more pieces",
                            "Контур детали " + std::to_string(number) +
                                " пересекает сам себя: разделите переход на большее число деталей");
    }
    throw EOutlineCrosses("the outline of piece " + std::to_string(number) +
                              " with its allowances crosses itself; cut the piece into more "
                              "pieces or narrow the allowances",
                          "Контур детали " + std::to_string(number) +
                              " с припусками пересекает сам себя: разделите переход на большее число "
                              "деталей или уменьшите припуски");
  }
  piece.points = layout.points;
  piece.outline = std::move(strips.outline);
  piece.marks = std::move(strips.marks);
  if (options.connectors.Any()) {
    std::vector<std::vector<double>> folds;
    for (OutlineEdge kind : layout.edge_kinds) folds.push_back(StripFolds(kind, options));
    piece.strip_folds = StripFoldLines(polygon, widths, folds, 1e-9 * size, layout.smooth);
  }
  for (auto [a, b] : layout.folds) piece.folds.emplace_back(layout.points[a], layout.points[b]);
  CarryFoldsAcross(piece, layout, polygon, strips);
  for (auto [a, b] : layout.cuts) piece.cuts.emplace_back(layout.points[a], layout.points[b]);
  for (auto [a, b] : layout.rolls) piece.rolls.emplace_back(layout.points[a], layout.points[b]);
  piece.area = std::fabs(SignedArea(piece.outline));
  piece.least_gap = LeastGapBetweenParts(piece.outline, strips.smooth, layout.near_along);
  piece.kerf_warning = piece.least_gap < S;

  // The blank: as laid out, or turned to the smallest rectangle; with a
  // sheet, a piece that fits as laid out stays so unless the smallest
  // rectangle is asked for, and otherwise takes the smallest rectangle
  // that fits the sheet.
  std::optional<Turn> turn;
  const bool best = options.rotate == BlankTurn::Best;
  if (options.sheet) {
    const SheetSize& sheet = *options.sheet;
    piece.sheet_use = piece.area / (LD(sheet.width) * sheet.height);
    const Turn laid = ExtentTurned(piece.outline, 0);
    if (!best && laid.width <= sheet.width && laid.height <= sheet.height) {
      piece.fits_sheet = true;
    } else {
      turn = FitSheet(piece.outline, sheet.width, sheet.height);
      piece.fits_sheet = turn.has_value();
      if (!turn && best) turn = SmallestRectangle(piece.outline);
    }
  } else if (best) {
    turn = SmallestRectangle(piece.outline);
  }
  if (turn) {
    Place(piece, turn->angle, {0, 0});
    const Extent e = ExtentOfPoints(piece.outline);
    Place(piece, 0, {-e.min_x, -e.min_y});
    piece.turn = turn->angle;
  }
  piece.layout = std::move(layout);
  piece.extent = ExtentOfPoints(piece.outline);
  piece.G1 = Store(LD(piece.extent.max_x) - piece.extent.min_x);
  piece.G2 = Store(LD(piece.extent.max_y) - piece.extent.min_y);
  return piece;
}

}  // namespace pertrak
