// Heights along a gore's edge on its strip: the search by halves on an
// edge whose x only rises or only falls gives what walking its segments
// gives, over random edges and x drawn from continuous ranges, at the
// edge's own points and past its ends.
#include "output/strip_edge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace pertrak {
namespace {

// An edge of `count` points across a strip of the given width: x sorted
// one way (1), the other (-1) or left as drawn (0), some points repeated
// where `repeats`, y drawn freely.
std::vector<Point> RandomEdge(std::mt19937_64& rng, int order, std::size_t count, double width,
                              bool repeats) {
  std::uniform_real_distribution<double> across(0, width), along(-width, 3 * width), chance(0, 1);
  std::vector<double> xs;
  for (std::size_t i = 0; i < count; ++i) xs.push_back(across(rng));
  if (order > 0) std::sort(xs.begin(), xs.end());
  if (order < 0) std::sort(xs.begin(), xs.end(), [](double a, double b) { return a > b; });
  std::vector<Point> edge;
  for (double x : xs) {
    edge.push_back({x, along(rng)});
    // The same point again, or a step straight along the strip.
    if (repeats && chance(rng) < 0.2) edge.push_back(chance(rng) < 0.5 ? edge.back() : Point{x, along(rng)});
  }
  return edge;
}

void ExpectSameAsWalk(const std::vector<Point>& edge, std::mt19937_64& rng, double width) {
  const EdgeHeights heights(edge);
  std::uniform_real_distribution<double> anywhere(-width / 4, width * 5 / 4);
  std::vector<double> xs;
  for (const Point& p : edge) xs.push_back(p.x);
  for (int i = 0; i < 50; ++i) xs.push_back(anywhere(rng));
  for (double x : xs) {
    const long double walked = EdgeHeightByWalk(edge, x), found = heights.At(x);
    ASSERT_EQ(walked, found) << "x " << x << " on " << edge.size() << " points";
  }
}

TEST(StripEdgeTest, SearchByHalvesGivesTheWalksHeights) {
  std::mt19937_64 rng(20261231);
  std::uniform_int_distribution<std::size_t> count(0, 60);
  std::uniform_real_distribution<double> width(1, 3000), chance(0, 1);
  for (int round = 0; round < 3000; ++round) {
    const int order = round % 3 - 1;
    const double w = width(rng);
    const std::vector<Point> edge = RandomEdge(rng, order, count(rng), w, chance(rng) < 0.5);
    ExpectSameAsWalk(edge, rng, w);
  }
}

TEST(StripEdgeTest, StripsOfGoresGiveTheWalksHeights) {
  // Edges as the strip's curves run: x from one side to the other (or
  // back) along a sine, every point on both of a gore's edges looked up.
  std::mt19937_64 rng(20261232);
  std::uniform_real_distribution<double> width(50, 2000), rise(-0.5, 0.5), phase(0, 6.3);
  std::uniform_int_distribution<std::size_t> count(2, 120);
  for (int round = 0; round < 500; ++round) {
    const double w = width(rng), a = rise(rng) * w, f = phase(rng);
    const std::size_t n = count(rng);
    const bool back = round % 2 == 1;
    std::vector<Point> edge;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n - 1);
      const double x = (back ? 1 - t : t) * w;
      edge.push_back({x, a * std::sin(6.283185307179586 * t + f)});
    }
    ExpectSameAsWalk(edge, rng, w);
  }
}

}  // namespace
}  // namespace pertrak
