/*
 * Keeps the cuts that fall inside one marking step, sorts them, and turns the gaps between them
 * into parts that run from 0 to 1 without a break.
 */
#include "geometry/step_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pertrak {

std::vector<StepPart> StepParts(long double quarter_start, int marks, int m, const std::vector<long double>& cuts,
                                int fine, long double same) {
  constexpr long double kQuarter = std::numbers::pi_v<long double> / 2;
  constexpr long double kTurn = 2 * std::numbers::pi_v<long double>;
  std::vector<long double> split;
  for (const long double cut : cuts) {
    // Radians past the quarter's start, then across the step from 0 to 1.
    const long double within = std::remainder(cut - quarter_start, kTurn);
    // With 3 marks, a cut 45 degrees past the quarter's start is at 0.5 * 3 - 1 = 0.5 of step 1; a
    // cut outside the step comes out below 0 or above 1.
    const long double at = within / kQuarter * marks - m;
    if (at * kQuarter / marks > same && (1 - at) * kQuarter / marks > same) split.push_back(at);
  }
  if (split.empty()) return {StepPart{0, 1, fine}};
  std::sort(split.begin(), split.end());
  std::vector<long double> ends{0};
  ends.insert(ends.end(), split.begin(), split.end());
  ends.push_back(1);
  std::vector<StepPart> parts;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const long double from = ends[k], to = ends[k + 1];
    // Rounded up to a multiple of four: half of 10 fine steps is 5, which gives 8.
    parts.push_back({from, to, std::max(4, 4 * static_cast<int>(std::ceil(fine * (to - from) / 4)))});
  }
  return parts;
}

}  // namespace pertrak
