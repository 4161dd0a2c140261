// One piece laid out flat, one triangle at a time, from the rung in its
// middle outwards in both directions, as the plain pattern is laid out from
// 0-M. Each triangle is placed by the apex solver with the lengths it has
// on the piece in space, on the side that keeps the triangle's orientation
// as seen from inside the piece.
#pragma once

#include <string>
#include <vector>

#include "geometry/apex_solver.h"
#include "geometry/piece_ring.h"

namespace pertrak {

// The kinds of the outline's edges.
enum class OutlineEdge {
  Bottom,     // along the bottom section
  Top,        // along the top section
  CutFirst,   // the cut at the piece's forward end: the cut's first copy
  CutSecond,  // the cut at the piece's backward end: its second copy
};

// How one point was placed: its distances from two points placed before.
struct Placement3 {
  int point = 0;
  int centre1 = 0, centre2 = 0;
  double radius1 = 0, radius2 = 0;
};

struct Triangle {
  int a = 0, b = 0, c = 0;            // point indices
  Point3 space_a, space_b, space_c;   // the same corners on the piece
};

struct PieceLayout {
  PieceRungs rungs;                // the ring positions it runs over
  std::vector<std::string> names;  // of the points, as in the report
  std::vector<Point> points;       // flat, millimetres
  std::vector<Point3> space;       // the same points on the piece
  // The outline, closed: the bottom points in ring order, then the top
  // points back; edge i runs from outline[i] to outline[i + 1].
  std::vector<int> outline;
  std::vector<OutlineEdge> edge_kinds;
  std::vector<std::pair<int, int>> folds;  // the lateral edges inside the piece
  std::vector<std::pair<int, int>> cuts;   // the piece's cut rungs, bottom to top
  std::vector<std::pair<int, int>> rolls;  // roll lines inside a curved patch
  // Outline corners on a smooth curve (empty: none), where a strip runs on
  // as the curve's offset.
  std::vector<bool> smooth;
  // Parts of the outline joined by less than this, mm, are one place for
  // the cutter, not two parts that it could catch together.
  double near_along = 0;
  // The rung laid first: its bottom at the origin, its top on +Y.
  int anchor_bottom = 0, anchor_top = 0;
  double anchor_length = 0;
  std::vector<Placement3> placements;  // in the order they were made
  std::vector<Triangle> triangles;
  double developed_area = 0;  // mm^2, the triangles' areas on the piece
};

// Lays out the piece that runs over `rungs` of `ring`. `second_copy_suffix`
// renames the points of the backward end's rung when a single piece holds
// a cut twice ("4"/"M4" for 2-M2, as in the plain pattern). Throws
// EInvalidOp when two circles do not meet.
PieceLayout LayOutPiece(const std::array<Rung, kRungCount>& ring, const PieceRungs& rungs,
                        bool single_piece);

}  // namespace pertrak
