// A segmented elbow's gores laid out as the general transition's pieces
// are: each gore the surface between its two cut planes, walked by the
// planes that touch both, cut at its own seam, laid flat and cut out, one
// piece a gore; and the gores' pieces together, numbered from the start.
#pragma once

#include <vector>

#include "geometry/elbow_frames.h"
#include "geometry/general_transition.h"
#include "input/shop_options.h"

namespace pertrak {

// The general input gore `gore` is cut with: sections of the input's kind
// sized as the gore's cuts (what the layout's rounding is judged by), the
// sheet, what the sizes measure, the divisions, the gore's seam in its
// placed sections' frame; one piece, with the strips, the turn and the
// sheet of `shop`.
GeneralInput GoreCutting(const ElbowInput& input, const ElbowGore& gore, const ShopOptions& shop);

struct ElbowCalculation {
  ElbowInput input;
  ElbowFrames frames;
  // Each gore's own calculation, from the start: one piece, its walk, its cut.
  std::vector<GeneralCalculation> gores;
  // Every gore's piece in one calculation, numbered from the start, with
  // the areas added up; its input is the first gore's and it has no walk
  // (the gores' walks are in `gores`).
  GeneralCalculation all;
};

// Throws an Error with FindElbowProblem's lines when the input has a
// problem, and as CalculatePlaced does, a failed check naming the gore.
ElbowCalculation CalculateElbow(const ElbowInput& input, const ShopOptions& shop);

}  // namespace pertrak
