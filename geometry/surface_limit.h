// A piece of the surface laid out from two walks over the same rulings,
// the fine one with twice the steps of the coarse one, carried to the
// limit of ever finer steps: positions and areas corrected by a third of
// their difference (Richardson), as the chords' error falls with the
// square of the step.
#pragma once

#include <vector>

#include "geometry/transition_surface.h"

namespace pertrak {

struct LimitLayout {
  SurfaceLayout flat;          // the fine layout's rulings, corrected
  std::vector<bool> coarse;    // which of them the coarse walk has too
  double correction = 0;       // the largest move of a point, mm
};

// `fine` and `coarse` lay out one piece of `fine_walk` and of `coarse_walk`,
// from the same cut to the same cut; coarse_walk[k] is fine_walk[fine_of[k]].
// Every coarse ruling of the piece must be one of the fine layout's, the
// two cuts included; throws Error when not.
LimitLayout CarryToLimit(const std::vector<SurfaceRuling>& fine_walk, const SurfaceLayout& fine,
                         const SurfaceLayout& coarse, const std::vector<int>& fine_of);

// The fine layout as it is, for a surface of flat faces only.
LimitLayout AsLimit(const SurfaceLayout& fine);

}  // namespace pertrak
