// Lengths along a placed section's mean line as they are in space: a
// stretched section's sides across A are longer than its own shape's by
// the stretch, and its corners are quarters of an ellipse.
#pragma once

#include "geometry/placed_section.h"
#include "input/section.h"

namespace pertrak {

// The place along the shape's mean line (as TopPlace counts it: mm from
// the middle of the side facing +A, the way the normal turns) of its
// point whose normal faces `phi` radians (0 to 2 pi); where a straight
// side faces phi, the side's middle.
long double PlaceFacing(const SectionShape& s, long double phi);

// The length in space of the placed section's mean line from place
// `from` to place `to` of its own shape, going the way the normal turns;
// once round when `whole`.
long double SpanInSpace(const PlacedSection& s, long double from, long double to, bool whole);

}  // namespace pertrak
