#include "geometry/apex_solver.h"

#include <cmath>

#include "input/errors.h"
#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

// Relative size below which a negative R1^2 - a^2 is rounding, not a miss.
constexpr LD kTouchTolerance = 1e-12L;

// The foot of the common chord, the half chord h and the unit vector
// along the line of centres, as both intersections use them.
struct Chord {
  LD fx, fy, ux, uy;
  double h;
};

Chord ChordOf(const Circle& first, const Circle& second) {
  const LD dx = LD(second.centre.x) - first.centre.x;
  const LD dy = LD(second.centre.y) - first.centre.y;
  const double d = Store(Sqrt(dx * dx + dy * dy));
  const LD R1 = first.radius;
  const LD R2 = second.radius;
  const LD inverse_d = Divide(1.0L, d);
  const double a = Store((R1 * R1 - R2 * R2 + LD(d) * d) * 0.5L * inverse_d);
  LD h_squared = R1 * R1 - LD(a) * a;
  if (h_squared < 0.0L) {
    if (-h_squared > kTouchTolerance * R1 * R1) throw EInvalidOp();
    h_squared = 0.0L;
  }
  const double h = Store(Sqrt(h_squared));
  const LD ux = dx * inverse_d;
  const LD uy = dy * inverse_d;
  // Foot of the common chord, then half a chord to each side; the left
  // normal of (ux, uy) is (-uy, ux).
  return {first.centre.x + a * ux, first.centre.y + a * uy, ux, uy, h};
}

Point Left(const Chord& c) { return {Store(c.fx - c.h * c.uy), Store(c.fy + c.h * c.ux)}; }
Point Right(const Chord& c) { return {Store(c.fx + c.h * c.uy), Store(c.fy - c.h * c.ux)}; }

}  // namespace

CirclePair IntersectCircles(const Circle& first, const Circle& second) {
  const Chord chord = ChordOf(first, second);
  return {Left(chord), Right(chord)};
}

// Only the intersection asked for is worked out.
Point Apex(const Circle& first, const Circle& second, Side side) {
  const Chord chord = ChordOf(first, second);
  return side == Side::Left ? Left(chord) : Right(chord);
}

}  // namespace pertrak
