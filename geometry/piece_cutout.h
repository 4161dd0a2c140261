// A piece laid out flat made into what is cut: its allowance strips
// around the outline, the checks that it can be cut, and its blank,
// turned as the options ask.
#pragma once

#include <optional>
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
  EAllowanceTooWide(std::string option, const std::string& message, const std::string& russian = std::string())
      : Error(message, russian), option(std::move(option)) {}
  std::string option;
};

struct ShopPiece {
  PieceLayout layout;  // as laid out, before turning
  double turn = 0;     // radians, counter-clockwise, then shifted onto the blank
  // Everything below in the piece's final place.
  std::vector<Point> points;   // layout.points turned
  std::vector<Point> outline;  // closed, with the strips
  std::vector<std::pair<Point, Point>> folds, marks, cuts, rolls;
  // The connectors' fold lines on the strips, each a polyline.
  std::vector<std::vector<Point>> strip_folds;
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

// The piece `number` (from 1) with its strips and blank. Throws
// EAllowanceTooWide and EOutlineCrosses.
ShopPiece CutOutPiece(PieceLayout layout, const ShopOptions& options, double S, int number);

}  // namespace pertrak
