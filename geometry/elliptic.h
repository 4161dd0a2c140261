// Elliptic integrals, for the lengths of arcs of ellipses: a duct's
// section seen in a plane cut at an angle is its own section stretched
// across, and its rounded corners become arcs of ellipses.
//
// Computed by Carlson's duplication, which converges fourfold each step
// and ends with a short series, to the precision of long double.
#pragma once

namespace pertrak {

// R_F(x, y, z) = 1/2 * integral over t >= 0 of
//   1 / sqrt((t + x) (t + y) (t + z)),
// for x, y, z >= 0, at most one of them 0.
long double CarlsonRF(long double x, long double y, long double z);

// R_D(x, y, z) = 3/2 * integral over t >= 0 of
//   1 / (sqrt((t + x) (t + y)) (t + z)^(3/2)),
// for x, y >= 0, not both 0, and z > 0.
long double CarlsonRD(long double x, long double y, long double z);

// The incomplete elliptic integral of the second kind,
//   E(phi | m) = integral from 0 to phi of sqrt(1 - m sin^2 t) dt,
// for phi from 0 to pi / 2 and m from 0 to 1.
long double EllipticE(long double phi, long double m);

// The length of the arc of the ellipse (stretch * r * cos t, r * sin t),
// stretch at least 1, from t = from to t = to (radians, from <= to,
// within [0, 2 pi]).
long double EllipseArc(long double r, long double stretch, long double from, long double to);

}  // namespace pertrak
