// A section placed in space: a rounded rectangle (mean line) in a plane
// of its own, stretched along its A direction. The bottom and top of a
// transition, the ends of a duct cut at an angle and the cut planes of an
// elbow's gores are all placed sections.
//
// A point of the section's own shape at (x, y) (x along A, y along B, as
// SectionShape has it) lies in space at
//   centre + stretch_a * x * a_axis + y * b_axis.
// A duct cut by a plane turned by an angle t about its B axis meets it in
// its own section stretched by 1 / cos(t) along A (a circle becomes an
// ellipse); a section that lies square to its own axis has stretch 1.
#pragma once

#include "geometry/vector3.h"
#include "input/section.h"

namespace pertrak {

struct PlacedSection {
  SectionShape shape;              // half sides and corner radius, mm
  Point3 centre;                   // mm
  Vector3 a_axis{1, 0, 0};         // unit, in the section's plane
  Vector3 b_axis{0, 1, 0};         // unit, in the plane, square to a_axis
  long double stretch_a = 1;       // at least 1
};

}  // namespace pertrak
