// One piece of a general transition, laid flat: its named marking points
// and the marks that strike them, its folds and roll lines, its developed
// edges, and its outline with the strips on its blank.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry/general_input.h"
#include "geometry/pattern_layout.h"
#include "geometry/piece_cutout.h"
#include "geometry/transition_surface.h"

namespace pertrak {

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

// The piece of the walk `rulings` laid out as `flat`, named, marked and cut
// out with the input's strips, turn and sheet. `bottom` and `top` are the
// mean-line shapes (a rounded one rolls, two sharp ones fold); `whole`
// says the piece goes all the way round, so its last cut is the seam's
// second copy; `number` is the piece's number on its blank.
GeneralPiece MakePiece(const std::vector<SurfaceRuling>& rulings, const SurfaceLayout& flat,
                       const GeneralInput& input, const SectionShape& bottom, const SectionShape& top,
                       bool whole, int number);

}  // namespace pertrak
