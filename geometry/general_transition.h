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

#include "geometry/general_input.h"
#include "geometry/general_piece.h"
#include "geometry/placed_walk.h"
#include "geometry/transition_surface.h"

namespace pertrak {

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

// The same pieces of the surface between two sections the caller placed
// (the ends of a duct cut at an angle), walked by the planes that touch
// both: `input` gives the sheet, the divisions, the seam (a direction of
// the bottom's own shape), the pieces and the strips, and its sections
// only the sizes the layout's rounding is judged by; its shifts, height
// and tilts are not read. The calculation's bottom and top are the pair's
// shapes. The pieces' edges are checked against the sections' lengths in
// space, stretched as they are.
GeneralCalculation CalculatePlaced(const GeneralInput& input, const PlacedPair& pair);

}  // namespace pertrak
