#include "geometry/placed_support.h"

#include <cmath>

#include "geometry/checked_math.h"
#include "input/errors.h"

namespace pertrak {
namespace {

using LD = long double;

Vector3 Add(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Scale(const Vector3& a, LD k) { return {a.x * k, a.y * k, a.z * k}; }
Vector3 FromPoint(const Point3& p) { return {p.x, p.y, p.z}; }

LD Sign(LD v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

Vector3 NormalOf(const PlacedSection& s) { return Cross(s.a_axis, s.b_axis); }

ShapeDirection InShape(const PlacedSection& s, const Vector3& n) {
  return {s.stretch_a * Dot(n, s.a_axis), Dot(n, s.b_axis)};
}

Vector3 InSpace(const PlacedSection& s, LD x, LD y) {
  return Add(FromPoint(s.centre), Add(Scale(s.a_axis, s.stretch_a * x), Scale(s.b_axis, y)));
}

Vector3 FacingIn(const PlacedSection& s, LD c, LD sn) {
  return Add(Scale(s.a_axis, c / s.stretch_a), Scale(s.b_axis, sn));
}

namespace {

// n in the section's shape, and that direction's length.
struct Facing {
  ShapeDirection d;
  LD length;
};

Facing FacingOf(const PlacedSection& s, const Vector3& n) {
  const ShapeDirection d = InShape(s, n);
  return {d, std::hypot(d.x, d.y)};
}

LD SupportAlong(const PlacedSection& s, const Vector3& n, const Facing& facing) {
  const SectionShape& f = s.shape;
  const ShapeDirection& d = facing.d;
  return Dot(n, FromPoint(s.centre)) + (LD(f.a) - f.r) * std::fabs(d.x) + (LD(f.b) - f.r) * std::fabs(d.y) +
         f.r * facing.length;
}

Vector3 ContactAlong(const PlacedSection& s, const Facing& facing) {
  const SectionShape& f = s.shape;
  const ShapeDirection& d = facing.d;
  LD x = Sign(d.x) * (LD(f.a) - f.r), y = Sign(d.y) * (LD(f.b) - f.r);
  if (facing.length > 0) {
    x += f.r * d.x / facing.length;
    y += f.r * d.y / facing.length;
  }
  return InSpace(s, x, y);
}

}  // namespace

LD SupportOf(const PlacedSection& s, const Vector3& n) { return SupportAlong(s, n, FacingOf(s, n)); }

Vector3 ContactOf(const PlacedSection& s, const Vector3& n) { return ContactAlong(s, FacingOf(s, n)); }

Vector3 TouchingNormal(const PlacedSection& bottom, const PlacedSection& top, const Vector3& m) {
  const Vector3 up = NormalOf(bottom);
  const Vector3 below = FromPoint(bottom.centre);
  // Along m + t up the bottom reaches SupportOf(bottom, m) + t (centre.up):
  // it lies in its plane. The top reaches at least as far as its centre,
  // so that at t0 below it already reaches as far as the bottom; the
  // difference is convex in t and grows as the top's touching point's
  // height above the bottom's plane, so Newton's steps from t0 go down
  // to the root without passing it.
  const LD height = Dot(Sub(top.centre, bottom.centre), up);
  if (!(height > 0)) throw EInvalidOp();
  const LD reach = SupportOf(bottom, m);
  LD t = Divide(reach - Dot(m, FromPoint(top.centre)), height);
  for (int i = 0; i < 200; ++i) {
    // The top's support and its touching point from the one direction.
    const Vector3 n = Add(m, Scale(up, t));
    const Facing facing = FacingOf(top, n);
    const LD value = SupportAlong(top, n, facing) - reach - t * Dot(below, up);
    if (!(value > 0)) break;
    const LD slope = Dot(ContactAlong(top, facing), up) - Dot(below, up);
    if (!(slope > 0)) throw EInvalidOp();
    const LD next = t - value / slope;
    if (!(next < t)) break;
    t = next;
  }
  const Vector3 n = Add(m, Scale(up, t));
  Store(Length(n));  // a NaN or an infinity is refused here
  return n;
}

}  // namespace pertrak
