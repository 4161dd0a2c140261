// A straight duct between two cut planes, unrolled: every ruling runs
// along the duct's axis, so the surface lies flat by rolling its right
// section (the section square to the axis) out along a line. A ruling's
// place across the pattern is its point's place along the right
// section's mean line, and its ends' places along the pattern are their
// distances along the axis: no triangles, no limit of finer steps.
#pragma once

#include <optional>
#include <vector>

#include "geometry/placed_walk.h"
#include "geometry/surface_limit.h"
#include "geometry/vector3.h"

namespace pertrak {

// The unit direction from the bottom's centre to the top's when the top
// is the bottom's own shape carried along it (each section the duct's
// right section stretched across in its own cut plane); none otherwise.
std::optional<Vector3> DuctAxis(const PlacedPair& pair);

// The piece of the walk `rulings` (of a pair DuctAxis found `axis` for)
// from the ruling `first` round to `last`, laid out as LayOutSurface lays
// it out, its first ruling's bottom at the origin and its top straight
// up, with the area between the developed edges exactly. The coarse
// rulings are those of every second fine step.
LimitLayout UnrollDuct(const std::vector<SurfaceRuling>& rulings, int first, int last,
                       const PlacedPair& pair, const Vector3& axis);

}  // namespace pertrak
