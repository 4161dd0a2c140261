// A straight duct of one section cut by two planes (a mitre, a wall
// sleeve, a roof penetration): its input, what is wrong with it, and its
// two ends as placed sections.
//
// The duct's axis runs along +z from the bottom plane, which passes
// through the origin, to the top plane, which meets the axis H further
// on. Each plane is tilted from square to the axis about the section's B
// axis (+y), so that for a positive angle the duct's +A side is the
// longer: the bottom plane is z = -x tan(bottom), the top one
// z = H + x tan(top). Each plane meets the duct in its section stretched
// by 1 / cos(angle) along A.
#pragma once

#include <optional>

#include "geometry/general_transition.h"
#include "geometry/placed_section.h"
#include "input/inch_format.h"
#include "input/length_unit.h"
#include "input/section.h"
#include "input/shop_options.h"

namespace pertrak {

struct MitreInput {
  Section section;        // sized square to the axis
  double H = 0;           // the axis's length between the planes, mm
  double bottom_deg = 0;  // each plane's tilt from square, degrees, less than 90 either way
  double top_deg = 0;
  double S = 0.5;
  DimsMeasure dims = DimsMeasure::Outside;
  int divisions = 24;     // marking points a full turn of a curve, 8 to 360, a multiple of 4
  double seam_deg = 270;  // the seam's outward normal: 0 faces +A, 90 faces +B
  // The unit the lengths were typed in and how inches print: the
  // refusals give their bounds so.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
};

// What is wrong with the input, naming the value as the command line has
// it ("S", "section", "H", "bottom-angle", "top-angle", "divisions",
// "seam") and its bound in the input's unit, in English and in Russian;
// or nothing.
std::optional<GeneralProblem> FindMitreProblem(const MitreInput& input);

struct MitreFrames {
  SectionShape shape;         // the mean line square to the axis
  PlacedSection bottom, top;  // both with b_axis = +y, a_axis towards +A
  // The mean line's sides at +A and at -A, from plane to plane, mm.
  double plus_a_side = 0, minus_a_side = 0;
};

// The two ends; throws an Error with FindMitreProblem's lines ("H: ...")
// when the input has a problem.
MitreFrames MitreEnds(const MitreInput& input);

}  // namespace pertrak
