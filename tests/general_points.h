// Looking into a general piece laid flat: the distance between two flat
// points, and a marking point by its name.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "geometry/general_transition.h"

namespace pertrak {

inline double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline const GeneralPoint& Named(const GeneralPiece& piece, const std::string& name) {
  for (const GeneralPoint& p : piece.points) {
    if (p.name == name) return p;
  }
  ADD_FAILURE() << "no point " << name;
  return piece.points.front();
}

}  // namespace pertrak
