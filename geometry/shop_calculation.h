// The pattern with the shop's options: the piece cut where the seam says,
// in one, two or four pieces, each laid out on its own with its allowance
// strips, turned on its blank as asked.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "geometry/pattern_layout.h"
#include "geometry/piece_layout.h"
#include "input/errors.h"
#include "input/shop_options.h"

namespace pertrak {

// A piece whose outline would cross itself: "the outline of piece 2
// crosses itself; cut the piece into more pieces".
class EOutlineCrosses : public Error {
 public:
  using Error::Error;
};

// A strip wider than the piece it is on is large: "the bottom allowance
// of 1e+20 mm is larger than piece 1 itself (1099.39 mm across)".
// `option` names the allowance as the batch columns do ("bottom_allowance").
class EAllowanceTooWide : public Error {
 public:
  EAllowanceTooWide(std::string option, const std::string& message)
      : Error(message), option(std::move(option)) {}
  std::string option;
};

struct ShopPiece {
  PieceLayout layout;  // as laid out, before turning
  double turn = 0;     // radians, counter-clockwise, then shifted onto the blank
  // Everything below in the piece's final place.
  std::vector<Point> points;   // layout.points turned
  std::vector<Point> outline;  // closed, with the strips
  std::vector<std::pair<Point, Point>> folds, marks, cuts;
  Extent extent;               // of the outline: the blank
  double G1 = 0, G2 = 0;       // blank width and height
  double area = 0;             // inside the outline, strips included, mm^2
  std::optional<bool> fits_sheet;  // when a sheet is given
  double sheet_use = 0;            // area / sheet area
  double least_gap = 0;            // between parts of the outline that are not neighbours
  bool kerf_warning = false;       // least_gap below the thickness
  // Strips wider than the edge they are on is long: a flap past its ends.
  struct WideStrip {
    int from = 0, to = 0;  // the edge's points
    double width = 0, length = 0;
  };
  std::vector<WideStrip> wide_strips;
};

struct ShopCalculation {
  Dims entered;  // as typed
  Dims dims;     // the sides as the options say they measure
  ShopOptions options;
  std::vector<ShopPiece> pieces;
  double developed_area = 0;  // all pieces' triangles, mm^2
};

// The section sides the geometry uses: A1, B1, A2 and B2 as `measure`
// says, H, A3, B3 and S as entered.
Dims MeasuredDims(const AcceptedInput& input, DimsMeasure measure);

// Throws an Error when the geometry fails (as OpredTipaRazv does) and
// EOutlineCrosses when a piece's outline would cross itself.
ShopCalculation CalculateShop(const AcceptedInput& input, const ShopOptions& options);

}  // namespace pertrak
