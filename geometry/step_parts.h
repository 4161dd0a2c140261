// How one marking step of a walk round the sections is split into parts
// walked evenly: where a cut (or another direction that must be a ruling)
// falls strictly inside the step, the step is split there, and each part
// takes a multiple of four fine steps, so that a walk with half or a
// quarter of the steps has the same splits and even steps too.
#pragma once

#include <vector>

namespace pertrak {

struct StepPart {
  long double from = 0, to = 1;  // across the step, 0 at its start and 1 at its end
  int steps = 0;                 // fine steps the part is walked in
};

// The parts of step `m` of the `marks` steps of the quarter turn that
// starts at `quarter_start` radians, walked in `fine` steps when whole.
// `cuts` are directions in radians, taken modulo a turn; one within `same`
// radians of either end of the step splits nothing.
std::vector<StepPart> StepParts(long double quarter_start, int marks, int m, const std::vector<long double>& cuts,
                                int fine, long double same);

}  // namespace pertrak
