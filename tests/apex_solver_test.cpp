/*
 * Checks where two circles cross, and which crossing counts as left or right when looking from the
 * first centre to the second. One table gives circles with known crossings, another gives circles
 * that must raise an error with an exact message, and a single test covers centres almost on a
 * vertical line.
 */
#include "geometry/apex_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/errors.h"

namespace pertrak {
namespace {

struct IntersectionCase {
  std::string name;
  Circle first, second;
  Point left, right;  // of the line from the first centre to the second
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const IntersectionCase& c) {
  return os << c.name;
}

class IntersectCirclesTest : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(IntersectCirclesTest, FindsBothPointsOnTheirSides) {
  const IntersectionCase& c = GetParam();
  const CirclePair pair = IntersectCircles(c.first, c.second);
  EXPECT_NEAR(pair.left.x, c.left.x, 1e-12);
  EXPECT_NEAR(pair.left.y, c.left.y, 1e-12);
  EXPECT_NEAR(pair.right.x, c.right.x, 1e-12);
  EXPECT_NEAR(pair.right.y, c.right.y, 1e-12);
  // Compared exactly, with no tolerance: Apex must give the very doubles IntersectCircles gives.
  const Point left = Apex(c.first, c.second, Side::Left);
  EXPECT_EQ(left.x, pair.left.x);
  EXPECT_EQ(left.y, pair.left.y);
}

// In "3-4-5" the foot lies 9/5 = 1.8 along the line and the height is 12/5 = 2.4. Swapping which
// centre is above swaps left and right. Touching circles, 2 + 3 = 5 apart, give one point twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectCirclesTest,
    ::testing::Values(
        IntersectionCase{"oblique", {5, {0, 0}}, {5, {7, 1}}, {3, 4}, {4, -3}},
        IntersectionCase{"level centres", {5, {0, 0}}, {5, {6, 0}}, {3, 4}, {3, -4}},
        IntersectionCase{"3-4-5", {3, {0, 0}}, {4, {5, 0}}, {1.8, 2.4}, {1.8, -2.4}},
        IntersectionCase{"vertical, first above", {5, {0, 6}}, {5, {0, 0}}, {4, 3}, {-4, 3}},
        IntersectionCase{"vertical, first below", {5, {0, 0}}, {5, {0, 6}}, {-4, 3}, {4, 3}},
        IntersectionCase{"touching", {2, {0, 0}}, {3, {5, 0}}, {2, 0}, {2, 0}}));

TEST(IntersectCirclesTest, NearlyVerticalCentresStayAccurate) {
  // Centres 1e-5 mm apart in X and 300 mm in Y: the chord's foot and the
  // apex are found along the line of centres, without dividing by the X gap.
  const Point apex = Apex({500, {0, 300}}, {400, {1e-5, 0}}, Side::Right);
  // No expected coordinates here: the apex is right if it lies 500 from one centre and 400 from
  // the other.
  const double dx0 = apex.x - 0, dy0 = apex.y - 300;
  const double dx1 = apex.x - 1e-5, dy1 = apex.y - 0;
  EXPECT_NEAR(std::sqrt(dx0 * dx0 + dy0 * dy0), 500, 1e-10);
  EXPECT_NEAR(std::sqrt(dx1 * dx1 + dy1 * dy1), 400, 1e-10);
}

struct MissCase {
  std::string name;
  Circle first, second;
  std::string message;
};

std::ostream& operator<<(std::ostream& os, const MissCase& c) {
  return os << c.name;
}

class CirclesThatFailTest : public ::testing::TestWithParam<MissCase> {};

TEST_P(CirclesThatFailTest, Raise) {
  const MissCase& c = GetParam();
  try {
    Apex(c.first, c.second, Side::Left);
    // Reached only when Apex returns, so a missing error fails the test.
    FAIL() << "no failure";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Circles too far apart and circles one inside the other share a message; coincident centres leave
// no line to measure along and have their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, CirclesThatFailTest,
    ::testing::Values(
        MissCase{"apart, level", {1, {0, 0}}, {1, {5, 0}}, "Invalid floating point operation"},
        MissCase{"apart, vertical", {1, {0, 0}}, {1, {0, 5}}, "Invalid floating point operation"},
        MissCase{"one inside the other", {10, {0, 0}}, {1, {1, 1}}, "Invalid floating point operation"},
        MissCase{"coincident centres", {2, {2, 3}}, {3, {2, 3}}, "Floating point division by zero"}));

}  // namespace
}  // namespace pertrak
