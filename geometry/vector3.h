// Differences, products and lengths of points in space, in extended
// precision.
#pragma once

#include <cmath>

#include "geometry/piece_ring.h"

namespace pertrak {

struct Vector3 {
  long double x, y, z;
};

inline Vector3 Sub(const Point3& a, const Point3& b) {
  return {static_cast<long double>(a.x) - b.x, static_cast<long double>(a.y) - b.y,
          static_cast<long double>(a.z) - b.z};
}
inline long double Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline long double Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

// The very same point, to the last bit.
inline bool SamePoint(const Point3& a, const Point3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace pertrak
