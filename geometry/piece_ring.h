// The piece in space as a ring of rungs, and how cuts divide it.
//
// A rung is a straight line on the piece from the bottom section to the top
// section: a lateral edge (0-M, 1-M1, 2-M2, 3-M3) or the middle line of a
// face (from the midpoint of its bottom side to that of its top side). Going
// round the piece the eight rungs follow each other in the order
//   0-M, mid I, 1-M1, mid II, 2-M2, mid IV, 3-M3, mid III,
// so that faces I, II, IV and III lie between consecutive lateral edges.
// Every face is a plane trapezoid, so each part of it between two rungs is
// a plane quadrilateral, laid flat as two triangles across one diagonal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

struct Rung {
  std::string bottom_name, top_name;  // "0" and "M"; "I0" and "IM" for mid I
  Point3 bottom, top;
  bool edge = true;                   // a lateral edge, else a face's middle
};

inline constexpr int kRungCount = 8;

// The rungs of the piece with the dimensions `d` (after what the sides
// measure has been applied), coordinates as in the transition model.
std::array<Rung, kRungCount> RingOf(const Dims& d);

// The ring position of a cut place: edge k at 2k; mid I, II, IV, III at
// 1, 3, 5, 7.
int RingPosition(const CutPlace& place);

// The face (0 to 3 for I to IV) that lies between ring positions i and
// i + 1 (mod 8).
int FaceAt(int position);

// Whether the diagonal of the face at `position` runs from the top of its
// forward end (in ring order) to the bottom of its backward end. Faces I
// and II are laid across M1-0 and M2-1 that way; IV and III across M4-3
// and M3-0 the other way, as in the plain pattern.
bool DiagonalFromForwardTop(int position);

// One piece: ring positions in ring order from its first cut to its last,
// both included, without the middles of the faces it holds whole. For one
// piece the first and last are the same cut, 8 positions apart.
using PieceRungs = std::vector<int>;

// The pieces the seam and the number of pieces make, in ring order from
// the seam. Positions are not reduced mod 8.
std::vector<PieceRungs> CutPieces(const CutPlace& seam, int pieces);

}  // namespace pertrak
