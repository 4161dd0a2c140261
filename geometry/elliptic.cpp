#include "geometry/elliptic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pertrak {
namespace {

using LD = long double;

// Duplication stops once the arguments are this close to their mean; the
// series' first neglected term then goes with its sixth power.
constexpr LD kClose = 2e-4L;
constexpr int kMostSteps = 60;
constexpr LD kHalfTurn = std::numbers::pi_v<LD>;
constexpr LD kQuarter = kHalfTurn / 2;

// Each duplication step moves every argument a quarter of the way to
// the sum of the square roots' products.
LD Lambda(LD x, LD y, LD z) {
  const LD sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
  return sx * sy + sx * sz + sy * sz;
}

// The integral of sqrt(cos^2 t + stretch^2 sin^2 t) dt from 0 to x,
// x from 0 to pi / 2: with m = 1 - 1 / stretch^2 it is
//   stretch * (E(pi/2 | m) - E(pi/2 - x | m)).
LD FromZero(LD stretch, LD m, LD x) {
  if (!(x > 0)) return 0;
  return stretch * (EllipticE(kQuarter, m) - EllipticE(kQuarter - x, m));
}

// The same integral from 0 to any x >= 0: the integrand repeats every
// half turn and is even about every quarter.
LD Integral(LD stretch, LD m, LD x) {
  const LD halves = std::floor(x / kHalfTurn);
  const LD rest = x - halves * kHalfTurn;
  const LD half = 2 * FromZero(stretch, m, kQuarter);
  const LD part = rest <= kQuarter ? FromZero(stretch, m, rest)
                                   : half - FromZero(stretch, m, kHalfTurn - rest);
  return halves * half + part;
}

}  // namespace

long double CarlsonRF(long double x, long double y, long double z) {
  LD mean = (x + y + z) / 3;
  for (int step = 0; step < kMostSteps; ++step) {
    const LD spread = std::max({std::fabs(mean - x), std::fabs(mean - y), std::fabs(mean - z)});
    if (spread <= kClose * mean) break;
    const LD lambda = Lambda(x, y, z);
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
    mean = (x + y + z) / 3;
  }
  const LD X = 1 - x / mean, Y = 1 - y / mean, Z = -(X + Y);
  const LD e2 = X * Y - Z * Z, e3 = X * Y * Z;
  return (1 - e2 / 10 + e3 / 14 + e2 * e2 / 24 - 3 * e2 * e3 / 44) / std::sqrt(mean);
}

long double CarlsonRD(long double x, long double y, long double z) {
  LD sum = 0, scale = 1;
  LD mean = (x + y + 3 * z) / 5;
  for (int step = 0; step < kMostSteps; ++step) {
    const LD spread = std::max({std::fabs(mean - x), std::fabs(mean - y), std::fabs(mean - z)});
    if (spread <= kClose * mean) break;
    const LD lambda = Lambda(x, y, z);
    sum += scale / (std::sqrt(z) * (z + lambda));
    scale /= 4;
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
    mean = (x + y + 3 * z) / 5;
  }
  const LD X = (mean - x) / mean, Y = (mean - y) / mean, Z = -(X + Y) / 3;
  const LD xy = X * Y, zz = Z * Z;
  const LD e2 = xy - 6 * zz, e3 = (3 * xy - 8 * zz) * Z, e4 = 3 * (xy - zz) * zz, e5 = xy * zz * Z;
  const LD series = 1 - 3 * e2 / 14 + e3 / 6 + 9 * e2 * e2 / 88 - 3 * e4 / 22 - 9 * e2 * e3 / 52 + 3 * e5 / 26;
  return 3 * sum + scale * series / (mean * std::sqrt(mean));
}

long double EllipticE(long double phi, long double m) {
  if (!(phi > 0)) return 0;
  const LD s = std::sin(phi), c = std::cos(phi);
  const LD cc = c * c, k = 1 - m * s * s;
  if (!(m > 0)) return phi;
  return s * CarlsonRF(cc, k, 1) - m * s * s * s * CarlsonRD(cc, k, 1) / 3;
}

long double EllipseArc(long double r, long double stretch, long double from, long double to) {
  if (!(to > from) || !(r > 0)) return 0;
  if (stretch == 1) return r * (to - from);
  const LD m = 1 - 1 / (stretch * stretch);
  return r * (Integral(stretch, m, to) - Integral(stretch, m, from));
}

}  // namespace pertrak
