// The turn of a blank where two turns give the same rectangle: chosen by a
// rule, never by the last bits of the piece's points, which differ between
// the x87's extended precision and WebAssembly's quad.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/blank_fit.h"

namespace pertrak {
namespace {

// A piece's outline shaped like the blanks of the pieces the page and the
// command line turned apart (1226.20 × 640.15), before it is turned.
const std::vector<Point> kPiece = {{0, 0},         {1226.2, 0},     {1226.2, 500},
                                   {1000, 640.15}, {200, 640.15},   {0, 300}};

// `points` with each coordinate moved by up to two units in the last place,
// up or down, as a platform's own rounding moves them.
std::vector<Point> Jiggled(std::vector<Point> points, unsigned seed) {
  std::mt19937 rng(seed);
  const auto move = [&rng](double& v) {
    const double towards = rng() % 2 ? INFINITY : -INFINITY;
    for (unsigned k = rng() % 3; k > 0; --k) v = std::nextafter(v, towards);
  };
  for (Point& p : points) {
    move(p.x);
    move(p.y);
  }
  return points;
}

std::vector<Point> TurnedBy(const std::vector<Point>& points, double angle) {
  std::vector<Point> turned;
  for (const Point& p : points) turned.push_back(Turned(p, angle));
  return turned;
}

// Turned by `laid` as it is laid out, the piece's smallest rectangle is
// reached by turning it back by -laid, or by 90 degrees from there: both
// fit the sheet, with the same area. The turn back is the smaller one, and
// it is chosen whatever the last bits of the points are.
TEST(BlankTurnTest, OfTwoTurnsOfOneRectangleTheSmallerIsChosenWhateverTheLastBits) {
  struct Case {
    double laid;                  // radians
    double sheet_width, sheet_height;
  };
  const Case cases[] = {
      {0.3, 2500, 1250},  {0.325, 2500, 1250}, {0.5, 2500, 1250}, {-0.6, 2500, 1250},
      {-0.2, 1250, 2500}, {0.7, 1300, 1300},   {0.1, 2500, 2500},
  };
  for (const Case& c : cases) {
    const std::vector<Point> laid = TurnedBy(kPiece, c.laid);
    for (unsigned seed = 0; seed < 64; ++seed) {
      const std::vector<Point> points = seed == 0 ? laid : Jiggled(laid, seed);
      const std::string at = "laid " + std::to_string(c.laid) + ", seed " + std::to_string(seed);
      const std::optional<Turn> fit = FitSheet(points, c.sheet_width, c.sheet_height);
      ASSERT_TRUE(fit) << at;
      EXPECT_NEAR(fit->angle, -c.laid, 1e-9) << at;
      EXPECT_NEAR(fit->width, 1226.2, 1e-9) << at;
      EXPECT_NEAR(fit->height, 640.15, 1e-9) << at;
      const Turn least = SmallestRectangle(points);
      EXPECT_NEAR(least.angle, -c.laid, 1e-9) << at;
      EXPECT_NEAR(least.width, 1226.2, 1e-9) << at;
    }
  }
}

// Where only the 90-degree turn fits the sheet, it is taken.
TEST(BlankTurnTest, TheOtherTurnWhereOnlyItFits) {
  const std::vector<Point> laid = TurnedBy(kPiece, 0.3);
  for (unsigned seed = 0; seed < 16; ++seed) {
    const std::optional<Turn> fit = FitSheet(Jiggled(laid, seed), 700, 1300);
    ASSERT_TRUE(fit) << seed;
    EXPECT_NEAR(fit->angle, std::numbers::pi / 2 - 0.3, 1e-9) << seed;
    EXPECT_NEAR(fit->width, 640.15, 1e-9) << seed;
    EXPECT_NEAR(fit->height, 1226.2, 1e-9) << seed;
  }
}

// A square blank: wider than high or higher than wide only by its last
// bits, so it stays as the least turn lays it; and two turns as far
// either way (a piece symmetric about a diagonal) go counter-clockwise.
TEST(BlankTurnTest, SquareAndMirroredTurnsAreChosenByTheRule) {
  const std::vector<Point> square = {{0, 0}, {800, 0}, {800, 800}, {0, 800}};
  for (double laid : {0.2, -0.35, 0.6}) {
    for (unsigned seed = 0; seed < 32; ++seed) {
      const Turn least = SmallestRectangle(Jiggled(TurnedBy(square, laid), seed));
      // The least turn back to the axes: -laid, or -laid + 90 degrees.
      const double expected = std::remainder(-laid, std::numbers::pi / 2);
      EXPECT_NEAR(least.angle, expected, 1e-9) << laid << " " << seed;
      const std::optional<Turn> fit = FitSheet(Jiggled(TurnedBy(square, laid), seed), 900, 900);
      ASSERT_TRUE(fit);
      EXPECT_NEAR(fit->angle, expected, 1e-9) << laid << " " << seed;
    }
  }
}

// A piece symmetric about its axis, laid along it, whose smallest
// rectangles lie as far either way of the axis (an edge next to the axis
// laid along X): the turn counter-clockwise wins, also at 45 degrees
// either way.
TEST(BlankTurnTest, MirroredTurnsGoCounterClockwise) {
  struct Case {
    std::vector<Point> piece;
    double expected;  // radians
  };
  const Case cases[] = {
      {{{0, 0}, {600, -150}, {1000, 0}, {600, 150}}, std::atan2(150.0, 600.0)},
      {{{0, -100}, {700, -300}, {1000, 0}, {700, 300}, {0, 100}}, std::atan2(200.0, 700.0)},
      {{{0, 0}, {500, -500}, {1000, 0}, {500, 500}}, std::numbers::pi / 4},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 0; seed < 64; ++seed) {
      const std::vector<Point> points = seed == 0 ? c.piece : Jiggled(c.piece, seed);
      EXPECT_NEAR(SmallestRectangle(points).angle, c.expected, 1e-9) << c.expected << " " << seed;
      const std::optional<Turn> fit = FitSheet(points, 5000, 5000);
      ASSERT_TRUE(fit);
      EXPECT_NEAR(fit->angle, c.expected, 1e-9) << c.expected << " " << seed;
    }
  }
}

}  // namespace
}  // namespace pertrak
