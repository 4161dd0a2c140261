// A section of the given kind (0 rectangle, 1 rounded, 2 circle, 3 oval)
// with sides drawn evenly from [smallest, largest] mm and a rounded
// rectangle's corner from 5% up to `most_round` of half its shorter side.
#pragma once

#include <algorithm>
#include <random>

#include "input/section.h"

namespace pertrak {

inline Section RandomSection(std::mt19937& rng, int kind, double smallest, double largest,
                             double most_round = 1) {
  std::uniform_real_distribution<double> side(smallest, largest), share(0.05, most_round);
  const double A = side(rng), B = side(rng);
  switch (kind) {
    case 0: return Section{SectionKind::Rectangle, A, B, 0};
    case 1: return Section{SectionKind::Rounded, A, B, std::min(A, B) / 2 * share(rng)};
    case 2: return Section{SectionKind::Circle, A, A, A / 2};
    default: return Section{SectionKind::Oval, std::max(A, B), std::min(A, B), std::min(A, B) / 2};
  }
}

}  // namespace pertrak
