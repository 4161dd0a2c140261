// A straight duct cut by two planes laid out as the general transition's
// pieces are: the surface between its two cut sections walked by the
// planes that touch both (each a plane along the duct, so every ruling
// runs along its axis), cut at the seam, laid flat and cut out.
#pragma once

#include "geometry/general_transition.h"
#include "geometry/mitre_frames.h"
#include "input/shop_options.h"

namespace pertrak {

// The general input the duct's pieces are cut with: its section at both
// ends, H, the sheet, what the sizes measure, the divisions and the seam;
// one piece, with the strips, the turn and the sheet of `shop`.
GeneralInput MitreCutting(const MitreInput& input, const ShopOptions& shop);

// Throws an Error with FindMitreProblem's lines when the input has a
// problem, and as CalculatePlaced does.
GeneralCalculation CalculateMitre(const MitreInput& input, const ShopOptions& shop);

}  // namespace pertrak
