// The general transition drawn from its typed sizes as a scene the pattern
// painters draw: the plan (both sections, the top one shifted by A3 and B3,
// dashed) and beside it the elevation seen along B (the height and the
// shift along A), at one scale; the seam's ruling in both views, from the
// bottom section's point that faces the seam's direction to the top
// section's; the height as a dimension on the elevation.
#pragma once

#include "geometry/general_transition.h"
#include "output/pattern_scene.h"

namespace pertrak {

// Paths: the bottom outline (Cut), the top outline in plan (Fold), the
// centre lines (Roll), the elevation's outline (Cut), the height's
// dimension line (Check). Seams: the seam's ruling in plan and in
// elevation. Labels: «шов», «H …», «A3 …» and the two views' titles
// (Caption), in the input's language; H and A3 in the input's unit. Sizes as typed; the input need not
// be one that calculates, but its sizes must be finite.
PatternScene GeneralSchematicScene(const GeneralInput& input);

// The point of `section` about (cx, cy) whose outward normal faces
// `angle_deg` (0 along +A, 90 along +B); a side facing it exactly gives
// the side's middle, as the seam is cut there.
Point FacingPoint(const Section& section, double cx, double cy, double angle_deg);

}  // namespace pertrak
