// Elliptic integrals and arcs of ellipses, against known values and
// against arcs measured as fine chords.
#include "geometry/elliptic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace pertrak {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

TEST(EllipticTest, KnownValues) {
  struct Case {
    long double phi, m, value;
  };
  const Case cases[] = {
      {kPi / 2, 0, kPi / 2},
      {kPi / 2, 1, 1},
      {0.7L, 1, std::sin(0.7L)},
      {1.1L, 0, 1.1L},
      // The complete integral at m = 1/2 and m = 0.9.
      {kPi / 2, 0.5L, 1.35064388104767550252L},
      {kPi / 2, 0.9L, 1.104774732704073308L},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(EllipticE(c.phi, c.m)), static_cast<double>(c.value), 1e-15)
        << "phi " << static_cast<double>(c.phi) << " m " << static_cast<double>(c.m);
  }
  // R_F(1, 2, 0) and R_D(0, 2, 1), known to many places.
  EXPECT_NEAR(static_cast<double>(CarlsonRF(1, 2, 0)), 1.311028777146059905, 1e-15);
  EXPECT_NEAR(static_cast<double>(CarlsonRD(0, 2, 1)), 1.797210352103388311, 1e-15);
}

// The arc of (stretch * r cos t, r sin t) as many short chords, carried
// to their limit: the chords' error goes with the square of their step.
long double Chords(long double r, long double stretch, long double from, long double to, int n) {
  auto polyline = [&](int steps) {
    long double length = 0, x0 = stretch * r * std::cos(from), y0 = r * std::sin(from);
    for (int i = 1; i <= steps; ++i) {
      const long double t = from + (to - from) * i / steps;
      const long double x = stretch * r * std::cos(t), y = r * std::sin(t);
      length += std::hypot(x - x0, y - y0);
      x0 = x;
      y0 = y;
    }
    return length;
  };
  return (4 * polyline(2 * n) - polyline(n)) / 3;
}

TEST(EllipticTest, ArcsAgreeWithChords) {
  std::mt19937 rng(181226);
  std::uniform_real_distribution<double> radius(0.5, 900), stretch(1, 60), angle(0, 2 * std::numbers::pi);
  for (int trial = 0; trial < 40; ++trial) {
    const long double r = radius(rng), s = trial % 5 == 0 ? 1 : stretch(rng);
    long double from = angle(rng), to = angle(rng);
    if (from > to) std::swap(from, to);
    const long double arc = EllipseArc(r, s, from, to);
    const long double chords = Chords(r, s, from, to, 20000);
    EXPECT_NEAR(static_cast<double>(arc), static_cast<double>(chords), 1e-9 * static_cast<double>(r * s))
        << "r " << static_cast<double>(r) << " stretch " << static_cast<double>(s);
  }
  // Once round: the whole ellipse, by Gauss's series in h.
  const long double a = 3, b = 2, h = (a - b) * (a - b) / ((a + b) * (a + b));
  long double series = 1, term = 1;
  for (int n = 1; n < 40; ++n) {
    term *= (2 * n - 3) / (2.0L * n);
    series += term * term * std::pow(h, n);
  }
  EXPECT_NEAR(static_cast<double>(EllipseArc(2, 1.5L, 0, 2 * kPi)), static_cast<double>(kPi * (a + b) * series),
              1e-13);
}

}  // namespace
}  // namespace pertrak
