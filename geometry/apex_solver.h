// The third corner of a triangle laid flat: an intersection of two circles.
#pragma once

namespace pertrak {

struct Point {
  double x = 0, y = 0;
};

struct Circle {
  double radius;
  Point centre;
};

// Which side of the directed line from the first centre to the second the
// apex lies on; left means (c2 - c1) x (apex - c1) > 0.
enum class Side { Left, Right };

struct CirclePair {
  Point left, right;
};

// Both intersections of two circles, computed along the line of centres:
//   d = |c2 - c1|,  a = (R1^2 - R2^2 + d^2) / 2d,  h = sqrt(R1^2 - a^2),
//   apex = c1 + a u +/- h n,  u = (c2 - c1) / d,  n = u turned left.
// R1^2 - a^2 negative by no more than 1e-12 R1^2 is a touching point (h = 0).
// Throws EInvalidOp when the circles do not meet and EZeroDivide when the
// centres coincide.
CirclePair IntersectCircles(const Circle& first, const Circle& second);

// The intersection on the given side.
Point Apex(const Circle& first, const Circle& second, Side side);

}  // namespace pertrak
