// The space model of the oblique transition piece: plan offsets, lateral
// edges, face diagonals, face heights and the developed area.
//
// Bottom section A1 x B1 at z = 0, centred on the z axis; top section A2 x B2
// at z = H, centred at (A3, B3). Corners 0..3 below, M..M3 above:
//   0 (-A1/2, -B1/2)  1 (-A1/2, +B1/2)  2 (+A1/2, +B1/2)  3 (+A1/2, -B1/2)
//   M, M1, M2, M3 likewise on the top section.
// The piece is opened along 2-M2, which appears twice in the pattern
// (as 2-M2 and as 4-M4).
#pragma once

#include "input/input_check.h"

namespace pertrak {

struct Lengths {
  double M1_0 = 0;  // L1, diagonal of face I
  double M2_1 = 0;  // L2, diagonal of face II
  double M3_0 = 0;  // L3, diagonal of face III
  double M4_3 = 0;  // L4, diagonal of face IV
  double M_0 = 0;   // L5, lateral edge
  double M1_1 = 0;  // L6, lateral edge
  double M2_2 = 0;  // L7, the seam edge, also M4_4
  double M3_3 = 0;  // L8, lateral edge
};

struct TransitionModel {
  // Plan offsets: p = A1/2 + A3 - A2/2, p' = A1/2 - A3 - A2/2,
  //               q = B1/2 + B3 - B2/2, q' = B1/2 - B3 - B2/2.
  double p = 0, p_prime = 0, q = 0, q_prime = 0;
  Lengths lengths;
  double face_height[4] = {};  // faces I..IV
  double face_area[4] = {};    // faces I..IV, mm^2
  double developed_area = 0;   // mm^2
};

// Builds the model from the dimensions after the thickness allowance.
// Every value is evaluated in extended precision and stored as a double in
// the order: offsets; edges M_0, M1_1, M2_2, M3_3; then for faces I..IV the
// offset w, the height h = sqrt(E^2 - w^2), the diagonal sqrt((b - w)^2 + h^2)
// and the area (b + t) * 0.5 * h; finally the sum of the four areas.
// Throws EInvalidOp or EOverflow when a value cannot be stored.
TransitionModel BuildTransitionModel(const Dims& dims);

}  // namespace pertrak
