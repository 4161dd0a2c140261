#include "geometry/duct_unroll.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/checked_math.h"
#include "geometry/placed_support.h"

namespace pertrak {
namespace {

using LD = long double;

constexpr LD kQuarter = std::numbers::pi_v<LD> / 2;
// Two unit directions closer than this are one.
constexpr LD kSameDirection = 1e-12L;

Vector3 Scaled(const Vector3& v, LD k) { return {v.x * k, v.y * k, v.z * k}; }
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The part of v square to the unit direction w.
Vector3 Across(const Vector3& v, const Vector3& w) { return Minus(v, Scaled(w, Dot(v, w))); }

bool Near(const Vector3& a, const Vector3& b) { return Length(Minus(a, b)) <= kSameDirection; }

// A ruling's length as a function of the point (x, y) of the sections'
// own shape: along + ga * x + gb * y, the cut planes' distance apart at
// that point along the axis.
struct RulingLength {
  LD along = 0, ga = 0, gb = 0;
  LD At(LD x, LD y) const { return along + ga * x + gb * y; }
};

RulingLength LengthsOf(const PlacedPair& p, const Vector3& w) {
  return {Dot(Sub(p.top.centre, p.bottom.centre), w),
          p.top.stretch_a * Dot(p.top.a_axis, w) - p.bottom.stretch_a * Dot(p.bottom.a_axis, w),
          Dot(p.top.b_axis, w) - Dot(p.bottom.b_axis, w)};
}

// The integral of the ruling's length along the shape's mean line from
// place `from` to place `to` (0 <= from <= to <= once round), places
// counted as TopPlace counts them.
LD LengthIntegral(const SectionShape& s, const RulingLength& L, LD from, LD to) {
  const LD a = s.a, b = s.b, r = s.r;
  const LD ha = a - r, hb = b - r;
  constexpr int kSignA[4] = {1, -1, -1, 1};
  constexpr int kSignB[4] = {1, 1, -1, -1};
  LD total = 0, at = 0;
  // A straight run from (x0, y0) to (x1, y1), `length` long.
  auto straight = [&](LD x0, LD y0, LD x1, LD y1, LD length) {
    const LD lo = std::max(from, at), hi = std::min(to, at + length);
    if (hi > lo) {
      auto point = [&](LD place) {
        const LD t = length > 0 ? (place - at) / length : 0;
        return L.At(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
      };
      total += (hi - lo) * (point(lo) + point(hi)) / 2;
    }
    at += length;
  };
  // The quarter circle about corner k, angles k * 90 degrees on.
  auto corner = [&](int k) {
    const LD length = r * kQuarter;
    const LD lo = std::max(from, at), hi = std::min(to, at + length);
    if (hi > lo && r > 0) {
      const LD cx = kSignA[k] * ha, cy = kSignB[k] * hb;
      const LD t0 = k * kQuarter + (lo - at) / r, t1 = k * kQuarter + (hi - at) / r;
      total += r * (L.At(cx, cy) * (t1 - t0) +
                    r * (L.ga * (std::sin(t1) - std::sin(t0)) - L.gb * (std::cos(t1) - std::cos(t0))));
    }
    at += length;
  };
  straight(a, 0, a, hb, hb);
  corner(0);
  straight(ha, b, -ha, b, 2 * ha);
  corner(1);
  straight(-a, hb, -a, -hb, 2 * hb);
  corner(2);
  straight(-ha, -b, ha, -b, 2 * ha);
  corner(3);
  straight(a, -hb, a, 0, hb);
  return total;
}

}  // namespace

std::optional<Vector3> DuctAxis(const PlacedPair& p) {
  const PlacedSection &bottom = p.bottom, &top = p.top;
  if (bottom.shape.a != top.shape.a || bottom.shape.b != top.shape.b || bottom.shape.r != top.shape.r) {
    return std::nullopt;
  }
  const Vector3 d = Sub(top.centre, bottom.centre);
  const LD length = Length(d);
  if (!(length > 0)) return std::nullopt;
  const Vector3 w = Scaled(d, 1 / length);
  // Both sections' B axes are the right section's, square to the axis,
  // and their A axes, stretched, differ from the right section's only
  // along the axis.
  if (!Near(bottom.b_axis, top.b_axis) || !(std::fabs(Dot(bottom.b_axis, w)) <= kSameDirection)) {
    return std::nullopt;
  }
  if (!Near(Across(Scaled(bottom.a_axis, bottom.stretch_a), w), Across(Scaled(top.a_axis, top.stretch_a), w))) {
    return std::nullopt;
  }
  return w;
}

LimitLayout UnrollDuct(const std::vector<SurfaceRuling>& rulings, int first, int last, const PlacedPair& p,
                       const Vector3& w) {
  LimitLayout out;
  SurfaceLayout& layout = out.flat;
  const int n = static_cast<int>(rulings.size());
  int count = ((last - first) % n + n) % n;
  if (count == 0) count = n;
  for (int i = 0; i <= count; ++i) layout.rulings.push_back((first + i) % n);
  const SectionShape& shape = p.top.shape;
  const LD round = MeanLineLength(shape);
  // Walking the way the normal turns, the pattern runs to the left of
  // its rulings (seen from inside) where the walk turns about the axis
  // as the bottom's plane's normal does, as LayOutSurface lays it.
  const LD across = Dot(NormalOf(p.bottom), w) > 0 ? -1 : 1;
  const SurfaceRuling& r0 = rulings[layout.rulings.front()];
  const LD start = r0.top_at;
  const LD base = Dot(Sub(r0.bottom, p.bottom.centre), w);
  LD run = 0;
  for (std::size_t i = 0; i < layout.rulings.size(); ++i) {
    const SurfaceRuling& r = rulings[layout.rulings[i]];
    LD x = std::fmod(LD(r.top_at) - start, round);
    if (x < 0) x += round;
    // Once round, the seam's second copy at the far end.
    if (i + 1 == layout.rulings.size() && count == n) x = round;
    x = std::max(x, run);
    run = x;
    layout.bottom.push_back({Store(across * x), Store(Dot(Sub(r.bottom, p.bottom.centre), w) - base)});
    layout.top.push_back({Store(across * x), Store(Dot(Sub(r.top, p.bottom.centre), w) - base)});
    out.coarse.push_back(r.step % 2 == 0);
  }
  const RulingLength L = LengthsOf(p, w);
  const LD end = start + run;
  LD area = 0;
  if (end <= round) {
    area = LengthIntegral(shape, L, start, end);
  } else {
    area = LengthIntegral(shape, L, start, round) + LengthIntegral(shape, L, 0, end - round);
  }
  layout.area = Store(area);
  layout.lateral_area = layout.area;
  return out;
}

}  // namespace pertrak
