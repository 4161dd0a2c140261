#include "geometry/placed_length.h"

#include <cmath>
#include <numbers>

#include "geometry/elliptic.h"
#include "geometry/placed_walk.h"

namespace pertrak {
namespace {

using LD = long double;

constexpr LD kQuarter = std::numbers::pi_v<LD> / 2;

LD SideLength(const SectionShape& s, int j) { return 2 * ((j % 2 == 0 ? LD(s.b) : LD(s.a)) - s.r); }

// The corner's length in space from its angle 0 to `theta`: an arc of
// the ellipse its circle is stretched into.
LD CornerLength(const PlacedSection& s, int corner, LD theta) {
  if (!(theta > 0) || !(s.shape.r > 0)) return 0;
  return EllipseArc(s.shape.r, s.stretch_a, corner * kQuarter, corner * kQuarter + theta);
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
