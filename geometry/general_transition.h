// The general transition as one calculation: two sections, the top's
// shifts, the height and the sheet, what the sizes measure, the marking
// divisions and the seam's direction in; the piece laid flat with its
// named marking points, the marks that strike them, its folds and roll
// lines out.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/pattern_layout.h"
#include "geometry/piece_cutout.h"
#include "geometry/transition_surface.h"
#include "input/section.h"
#include "input/shop_options.h"

namespace pertrak {

struct GeneralInput {
  Section bottom, top;
  double A3 = 0, B3 = 0, H = 0, S = 0;
  // The top's plane turned, degrees: about the top's own A axis through
  // its centre, its +B side rising for a positive angle; then about its
  // turned B axis, its +A side rising. Its sizes are measured in its plane;
  // H is its centre's height.
  double tilt_a_deg = 0, tilt_b_deg = 0;
  DimsMeasure dims = DimsMeasure::Outside;
  int divisions = 24;       // marking points a full turn of a curve, 8 to 360, a multiple of 4
  double seam_deg = 270;    // the seam's outward normal: 0 faces +A, 90 faces +B
  int pieces = 1;           // 1, 2 or 4: cut at the seam and at +180, or every +90 degrees
  // Allowance strips in mm: on the cuts' first and second copies, along
  // the bottom and along the top; then how each blank is turned.
  double seam_first = 0, seam_second = 0, bottom_strip = 0, top_strip = 0;
  BlankTurn rotate = BlankTurn::None;
  std::optional<SheetSize> sheet;
};

// The shop options the pieces are cut with: the strips, the blanks' turn
// and the sheet (the seam, the pieces and the measure are the input's own).
ShopOptions CuttingOptions(const GeneralInput& input);
// Takes the pieces, the strips, the turn and the sheet from `shop`.
void TakeCutting(GeneralInput& input, const ShopOptions& shop);

// What is wrong with the input: the value's name as the command line has
// it ("S", "bottom", "divisions"), and the message in English and in
// Russian.
struct GeneralProblem {
  std::string field, message, russian;
};
std::optional<GeneralProblem> FindGeneralProblem(const GeneralInput& input);

// The same as one English line naming the value ("H: the height is at
// least 5 S"), or nothing.
std::optional<std::string> CheckGeneral(const GeneralInput& input);

struct GeneralPoint {
  std::string name;  // "н0", "в0", ...: bottom and top marking points from the seam
  Point flat;        // in the piece's place on its blank
  Point3 space;
  int at = 0;        // the same point in blank.layout.points
};

// A point struck at distance1 from from1 and distance2 from from2 (indices
// into the points); the first point has neither, the second only from1.
struct GeneralMark {
  int point = 0;
  int from1 = -1, from2 = -1;
  double distance1 = 0, distance2 = 0;
};

// One piece, from one cut to the next in the order of the normal's angle.
struct GeneralPiece {
  double from_deg = 0, to_deg = 0;  // its cuts' directions
  std::vector<GeneralPoint> points;
  std::vector<GeneralMark> marks;
  std::vector<std::pair<int, int>> folds, rolls;  // bottom point, top point
  std::vector<std::pair<int, int>> rulings;  // every marked ruling: the cuts, folds and roll lines among them
  // The developed edges, curves as points within 0.01 mm of them, in the
  // piece's place on its blank.
  std::vector<Point> bottom_edge, top_edge;
  // The piece as cut: its outline with the strips (closed, the bottom edge
  // forward, the top edge back), the lines under the strips, its blank.
  ShopPiece blank;
  double developed_area = 0;      // mm^2, without strips
  // The developed bottom and top edges' lengths, mm, measured along the
  // development; they equal the section's lengths in space.
  double bottom_length = 0, top_length = 0;
  double lateral_area = 0;        // in space, mm^2
};

struct GeneralCalculation {
  GeneralInput input;
  SectionShape bottom, top;  // mean-line shapes
  std::vector<GeneralPiece> pieces;
  std::vector<SurfaceRuling> rulings;  // the surface once round, the cuts put in
  std::vector<int> cuts;               // the cuts' rulings, in the pieces' order
  double developed_area = 0;  // all pieces, mm^2
  double lateral_area = 0;    // in space, mm^2
};

// Throws an Error when the geometry fails, EAllowanceTooWide and
// EOutlineCrosses as the shop's pieces do.
GeneralCalculation CalculateGeneral(const GeneralInput& input);

}  // namespace pertrak
