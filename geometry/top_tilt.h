// The general transition's top turned out of the bottom's plane: where
// its plane lies, and the tilts it refuses.
#pragma once

#include <optional>

#include "geometry/general_input.h"
#include "geometry/placed_walk.h"
#include "input/section.h"

namespace pertrak {

// Whether the top's plane is turned at all.
bool Tilted(const GeneralInput& input);

// The sections in space: the bottom at z = 0 about the axis, the top
// about (A3, B3, H) in its plane turned by the tilts.
PlacedPair PlaceSections(const SectionShape& bottom, const SectionShape& top, const GeneralInput& input);

// What is wrong with the tilts, named by the tilt: either 90 degrees or
// more; or, with the mean-line shapes `bottom` and `top`, a top that comes
// within S of the bottom's plane, or whose plane cuts the bottom section
// or comes within S of it (named by the larger tilt).
std::optional<GeneralProblem> FindTiltProblem(const GeneralInput& input, const SectionShape& bottom,
                                              const SectionShape& top);

}  // namespace pertrak
