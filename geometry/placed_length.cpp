#include "geometry/placed_length.h"

#include <cmath>
#include <numbers>

#include "geometry/placed_walk.h"

namespace pertrak {
namespace {

using LD = long double;

constexpr LD kQuarter = std::numbers::pi_v<LD> / 2;

LD SideLength(const SectionShape& s, int j) { return 2 * ((j % 2 == 0 ? LD(s.b) : LD(s.a)) - s.r); }

// How fast a point of corner `corner` moves in space per radian of its
// own angle theta: the corner's radius, its part along A stretched.
LD CornerSpeed(const PlacedSection& s, int corner, LD theta) {
  const LD angle = corner * kQuarter + theta;
  const LD along_a = LD(s.stretch_a) * std::sin(angle), along_b = std::cos(angle);
  return LD(s.shape.r) * std::sqrt(along_a * along_a + along_b * along_b);
}

// The corner's length in space from its angle 0 to `theta`: Simpson's
// rule, halving each part until two halves agree with the whole.
LD CornerLength(const PlacedSection& s, int corner, LD theta) {
  if (!(theta > 0) || !(s.shape.r > 0)) return 0;
  if (s.stretch_a == 1) return LD(s.shape.r) * theta;
  auto f = [&](LD t) { return CornerSpeed(s, corner, t); };
  auto part = [&](auto& self, LD a, LD b, LD fa, LD fm, LD fb, LD whole, LD tolerance, int depth) -> LD {
    const LD m = (a + b) / 2;
    const LD flm = f((a + m) / 2), frm = f((m + b) / 2);
    const LD left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
    if (depth >= 40 || std::fabs(left + right - whole) <= 15 * tolerance) {
      return left + right + (left + right - whole) / 15;
    }
    return self(self, a, m, fa, flm, fm, left, tolerance / 2, depth + 1) +
           self(self, m, b, fm, frm, fb, right, tolerance / 2, depth + 1);
  };
  const LD fa = f(0), fm = f(theta / 2), fb = f(theta);
  const LD whole = theta / 6 * (fa + 4 * fm + fb);
  const LD tolerance = 1e-15L * LD(s.shape.r) * LD(s.stretch_a);
  return part(part, 0, theta, fa, fm, fb, whole, tolerance, 0);
}

// The length in space from place 0 to `place` (0 to once round).
LD FromStart(const PlacedSection& s, LD place) {
  const SectionShape& f = s.shape;
  LD length = 0, left = place;
  // The sides across A (facing +-B, j odd) run along A and stretch.
  auto side = [&](int j, LD part) {
    const LD taken = std::fmin(left, part);
    if (taken > 0) length += taken * (j % 2 == 0 ? 1 : LD(s.stretch_a));
    left -= taken;
  };
  side(0, SideLength(f, 0) / 2);
  for (int corner = 0; corner < 4 && left > 0; ++corner) {
    const LD arc = LD(f.r) * kQuarter;
    const LD taken = std::fmin(left, arc);
    if (taken > 0) length += CornerLength(s, corner, f.r > 0 ? taken / f.r : 0);
    left -= taken;
    side((corner + 1) % 4, corner == 3 ? SideLength(f, 0) / 2 : SideLength(f, corner + 1));
  }
  return length;
}

}  // namespace

long double PlaceFacing(const SectionShape& s, long double phi) {
  const LD turn = 4 * kQuarter;
  phi = std::fmod(phi, turn);
  if (phi < 0) phi += turn;
  if (std::fabs(std::remainder(phi, kQuarter)) < 1e-12L) {
    const int k = static_cast<int>(std::lround(phi / kQuarter)) % 4;
    if (k == 0) return 0;
    return TopPlace(s, k - 1, kQuarter) + SideLength(s, k) / 2;
  }
  const int k = static_cast<int>(phi / kQuarter) % 4;
  return TopPlace(s, k, phi - k * kQuarter);
}

long double SpanInSpace(const PlacedSection& s, long double from, long double to, bool whole) {
  const LD round = MeanLineLength(s.shape);
  const LD all = FromStart(s, round);
  if (whole) return all;
  auto wrapped = [round](LD place) {
    place = std::fmod(place, round);
    return place < 0 ? place + round : place;
  };
  LD span = FromStart(s, wrapped(to)) - FromStart(s, wrapped(from));
  if (span < 0) span += all;
  return span;
}

}  // namespace pertrak
