// What a placed section shows a plane: how far it reaches along a
// direction (its support function), the point that reaches that far,
// and the plane through a point of one section that touches another.
//
// A rounded rectangle of half sides a, b and corner radius r reaches
// along the direction (x, y) of its own shape
//   h(x, y) = (a - r) |x| + (b - r) |y| + r sqrt(x^2 + y^2),
// the straight parts of its sides plus the corner's radius; a placed
// section sees a direction n of space as (stretch * n.a_axis, n.b_axis).
#pragma once

#include "geometry/placed_section.h"
#include "geometry/vector3.h"

namespace pertrak {

// The section's plane's normal, a_axis x b_axis: the side the top of a
// transition lies on, seen from its bottom.
Vector3 NormalOf(const PlacedSection& s);

// A direction of space as the section's own shape sees it.
struct ShapeDirection {
  long double x = 0, y = 0;
};
ShapeDirection InShape(const PlacedSection& s, const Vector3& n);

// The point (x, y) of the section's own shape, in space.
Vector3 InSpace(const PlacedSection& s, long double x, long double y);

// The direction of space in the section's plane that its shape sees as
// (c, s): the outward normal of the shape's point facing (c, s) points
// along it.
Vector3 FacingIn(const PlacedSection& s, long double c, long double sn);

// The largest n.p over the section's points p.
long double SupportOf(const PlacedSection& s, const Vector3& n);

// A point p of the section where n.p is largest; where a straight side
// faces n, the side's middle.
Vector3 ContactOf(const PlacedSection& s, const Vector3& n);

// The outward normal N = m + t * NormalOf(bottom) of the plane that
// touches the bottom where it faces `m` (a direction in its plane) and
// touches the top too: the one t where both reach equally far along N.
// The top must lie wholly on the bottom's upper side. Throws Error when
// the sections do not allow it.
Vector3 TouchingNormal(const PlacedSection& bottom, const PlacedSection& top, const Vector3& m);

}  // namespace pertrak
