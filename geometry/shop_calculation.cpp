#include "geometry/shop_calculation.h"

#include <algorithm>
#include <cmath>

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
  for (auto* lines : {&piece.folds, &piece.marks, &piece.cuts}) {
    for (auto& [a, b] : *lines) {
      a = move(a);
      b = move(b);
    }
  }
}

ShopPiece MakePiece(PieceLayout layout, const ShopOptions& options, double S, int number) {
  ShopPiece piece;
  std::vector<Point> polygon;
  std::vector<double> widths;
  polygon.reserve(layout.outline.size());
  widths.reserve(layout.outline.size());
  for (std::size_t i = 0; i < layout.outline.size(); ++i) {
    polygon.push_back(layout.points[layout.outline[i]]);
    widths.push_back(StripWidth(layout.edge_kinds[i], options));
  }
  StripOutline strips = OutlineWithStrips(polygon, widths);
  if (!IsSimplePolygon(strips.outline)) {
    if (!IsSimplePolygon(polygon)) {
      throw EOutlineCrosses("the outline of piece " + std::to_string(number) +
                            " crosses itself; cut the piece into more pieces");
    }
    throw EOutlineCrosses("the outline of piece " + std::to_string(number) +
                          " with its allowances crosses itself; cut the piece into more "
                          "pieces or narrow the allowances");
  }
  piece.points = layout.points;
  piece.outline = std::move(strips.outline);
  piece.marks = std::move(strips.marks);
  for (auto [a, b] : layout.folds) piece.folds.emplace_back(layout.points[a], layout.points[b]);
  for (auto [a, b] : layout.cuts) piece.cuts.emplace_back(layout.points[a], layout.points[b]);
  piece.area = std::fabs(SignedArea(piece.outline));
  piece.least_gap = LeastGapBetweenParts(piece.outline);
  piece.kerf_warning = piece.least_gap < S;

  // The blank: as laid out, turned to the smallest rectangle, or turned to
  // fit the sheet where a turn can.
  std::optional<Turn> turn;
  if (options.rotate == BlankTurn::Best) turn = SmallestRectangle(piece.outline);
  if (options.sheet) {
    const std::optional<Turn> fit =
        FitSheet(piece.outline, options.sheet->width, options.sheet->height);
    piece.fits_sheet = fit.has_value();
    piece.sheet_use = piece.area / (LD(options.sheet->width) * options.sheet->height);
    if (fit) turn = fit;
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

}  // namespace

Dims MeasuredDims(const AcceptedInput& input, DimsMeasure measure) {
  const Dims& e = input.entered;
  Dims d = e;
  auto each_side = [&](long double change) {
    d.A1 = Store(e.A1 + change);
    d.B1 = Store(e.B1 + change);
    d.A2 = Store(e.A2 + change);
    d.B2 = Store(e.B2 + change);
  };
  switch (measure) {
    case DimsMeasure::Allowance: return input.dims;
    case DimsMeasure::Outside: each_side(-LD(e.S)); break;
    case DimsMeasure::Inside: each_side(LD(e.S)); break;
    case DimsMeasure::Mean: break;
  }
  return d;
}

ShopCalculation CalculateShop(const AcceptedInput& input, const ShopOptions& options) {
  ShopCalculation result;
  result.entered = input.entered;
  result.dims = MeasuredDims(input, options.dims);
  result.options = options;
  const auto ring = RingOf(result.dims);
  const std::vector<PieceRungs> pieces = CutPieces(options.seam, options.pieces);
  result.pieces.reserve(pieces.size());
  LD area = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    PieceLayout layout = LayOutPiece(ring, pieces[k], pieces.size() == 1);
    area += layout.developed_area;
    result.pieces.push_back(
        MakePiece(std::move(layout), options, input.entered.S, static_cast<int>(k) + 1));
  }
  result.developed_area = Store(area);
  return result;
}

}  // namespace pertrak
