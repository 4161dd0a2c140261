// The duct cut at an angle: its two ends against the straight duct
// carried to each plane, and its refusals.
#include "geometry/mitre_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "input/errors.h"
#include "tests/random_section.h"

namespace pertrak {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Points of a mean line, its corners' ends and inner points and its
// sides' middles.
std::vector<Point> Sample(const SectionShape& s) {
  std::vector<Point> points = {{s.a, 0}, {0, s.b}, {-s.a, 0}, {0, -s.b}};
  for (int k = 0; k < 4; ++k) {
    const double cx = (k == 0 || k == 3 ? 1 : -1) * (s.a - s.r);
    const double cy = (k < 2 ? 1 : -1) * (s.b - s.r);
    for (int j = 0; j <= 6; ++j) {
      const double t = (k + j / 6.0) * std::numbers::pi / 2;
      points.push_back({cx + s.r * std::cos(t), cy + s.r * std::sin(t)});
    }
  }
  return points;
}

Vector3 Along(const PlacedSection& s, const Point& p) {
  return {s.centre.x + s.stretch_a * p.x * s.a_axis.x + p.y * s.b_axis.x,
          s.centre.y + s.stretch_a * p.x * s.a_axis.y + p.y * s.b_axis.y,
          s.centre.z + s.stretch_a * p.x * s.a_axis.z + p.y * s.b_axis.z};
}

// Any section, sheet and measure, the planes tilted anywhere short of
// square to the axis: each end is where the straight duct along z meets
// its plane, z = -x tan(bottom) and z = H + x tan(top).
TEST(MitreFramesTest, EndsAreTheDuctMeetingItsPlanes) {
  std::mt19937 rng(1812);
  std::uniform_real_distribution<double> unit(0, 1), tilt(-80, 80), sheet(0.3, 3);
  for (int trial = 0; trial < 120; ++trial) {
    MitreInput in;
    in.section = RandomSection(rng, trial % 4, 60, 900);
    in.S = sheet(rng);
    in.dims = static_cast<DimsMeasure>(trial % 4);
    // Every fifth end is square.
    in.bottom_deg = trial % 5 == 0 ? 0 : tilt(rng);
    in.top_deg = trial % 5 == 1 ? 0 : tilt(rng);
    const double tb = std::tan(in.bottom_deg * kDegree), tt = std::tan(in.top_deg * kDegree);
    const double half = in.section.A / 2 + 2 * in.S;  // past the outside whatever the measure
    in.H = half * std::fabs(tb + tt) + 5 * in.S + 2000 * unit(rng);
    SCOPED_TRACE(SectionText(in.section) + " bottom " + std::to_string(in.bottom_deg) + " top " +
                 std::to_string(in.top_deg) + " H " + std::to_string(in.H));
    ASSERT_FALSE(FindMitreProblem(in).has_value());
    const MitreFrames m = MitreEnds(in);
    const double tol = 1e-9 * (in.H + in.section.A / std::cos(80 * kDegree));
    EXPECT_TRUE(SamePoint(m.bottom.centre, Point3{0, 0, 0}));
    EXPECT_TRUE(SamePoint(m.top.centre, Point3{0, 0, in.H}));
    EXPECT_NEAR(m.bottom.stretch_a, std::sqrt(1 + tb * tb), 1e-12 * m.bottom.stretch_a);
    EXPECT_NEAR(m.top.stretch_a, std::sqrt(1 + tt * tt), 1e-12 * m.top.stretch_a);
    for (const Point& p : Sample(m.shape)) {
      const Vector3 bottom = Along(m.bottom, p), top = Along(m.top, p);
      EXPECT_NEAR(bottom.x, p.x, tol);
      EXPECT_NEAR(bottom.y, p.y, tol);
      EXPECT_NEAR(bottom.z, -p.x * tb, tol);
      EXPECT_NEAR(top.x, p.x, tol);
      EXPECT_NEAR(top.y, p.y, tol);
      EXPECT_NEAR(top.z, in.H + p.x * tt, tol);
    }
    // The sides at +-A, from the ends' extreme points.
    const double plus = Along(m.top, {m.shape.a, 0}).z - Along(m.bottom, {m.shape.a, 0}).z;
    const double minus = Along(m.top, {-m.shape.a, 0}).z - Along(m.bottom, {-m.shape.a, 0}).z;
    EXPECT_NEAR(m.plus_a_side, plus, tol);
    EXPECT_NEAR(m.minus_a_side, minus, tol);
    EXPECT_EQ(m.plus_a_side > m.minus_a_side, tb + tt > 0);
    EXPECT_GT(m.minus_a_side, 0);
    for (const PlacedSection* end : {&m.bottom, &m.top}) {
      EXPECT_NEAR(Dot(end->a_axis, end->a_axis), 1, 1e-15);
      EXPECT_NEAR(Dot(end->a_axis, end->b_axis), 0, 1e-15);
      EXPECT_GT(end->a_axis.x, 0);
      EXPECT_TRUE(end->shape.a == m.shape.a && end->shape.b == m.shape.b && end->shape.r == m.shape.r);
    }
  }
}

struct Refusal {
  const char* what;
  void (*change)(MitreInput&);
  const char* field;
  const char* english;
  const char* russian;
};

TEST(MitreFramesTest, RefusalsNameTheValueAndItsBound) {
  const Refusal refusals[] = {
      {"square bottom", [](MitreInput& in) { in.bottom_deg = 90; }, "bottom-angle", "less than 90 degrees",
       "меньше 90°"},
      {"square top", [](MitreInput& in) { in.top_deg = -90; }, "top-angle", "less than 90 degrees",
       "Угол верха"},
      {"angle not a number", [](MitreInput& in) { in.top_deg = std::nan(""); }, "top-angle", "less than 90",
       "меньше 90°"},
      {"cut too long", [](MitreInput& in) { in.bottom_deg = 89.9; }, "bottom-angle",
       "A / cos(angle), is at most 100000 mm", "не длиннее 100000"},
      // 250 tan 45 + 250 tan 45 + 5 S: the shortest side of a 500 duct.
      {"planes meet",
       [](MitreInput& in) {
         in.bottom_deg = 45;
         in.top_deg = 45;
         in.H = 502;
       },
       "H", "H is at least 502.50 mm", "H не менее 502.50 мм"},
      {"planes meet the other way",
       [](MitreInput& in) {
         in.bottom_deg = -45;
         in.top_deg = -45;
         in.H = 502;
       },
       "H", "at least 502.50", "самая короткая сторона"},
      {"short", [](MitreInput& in) { in.H = 2.4; }, "H", "at least 5 S", "не менее 5 × S, то есть 2.50 мм"},
      {"long", [](MitreInput& in) { in.H = 100001; }, "H", "at most 100000 mm", "не более 100000"},
      {"thick sheet", [](MitreInput& in) { in.S = 101; }, "S", "at most 100 mm", "не более 100"},
      {"narrow", [](MitreInput& in) { in.section.B = 1.5; }, "section", "at least 4 S", "Сечение"},
      {"divisions", [](MitreInput& in) { in.divisions = 4; }, "divisions", "multiple of 4 from 8",
       "от 8 до 360"},
      {"seam", [](MitreInput& in) { in.seam_deg = std::nan(""); }, "seam", "degrees", "Шов"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    MitreInput in;
    in.section = Section{SectionKind::Rectangle, 500, 400, 0};
    in.S = 0.5;
    in.H = 800;
    in.bottom_deg = 10;
    in.top_deg = -20;
    ASSERT_FALSE(FindMitreProblem(in).has_value());
    r.change(in);
    const auto problem = FindMitreProblem(in);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->field, r.field);
    EXPECT_NE(problem->message.find(r.english), std::string::npos) << problem->message;
    EXPECT_NE(problem->russian.find(r.russian), std::string::npos) << problem->russian;
    EXPECT_THROW(MitreEnds(in), Error);
  }
  // The shortest side at its bound calculates, and is 5 S long outside.
  MitreInput in;
  in.section = Section{SectionKind::Rectangle, 500, 400, 0};
  in.S = 0.5;
  in.bottom_deg = 30;
  in.top_deg = 15;
  const double slope = std::tan(30 * kDegree) + std::tan(15 * kDegree);
  in.H = 250 * slope + 2.5 + 1e-9;
  ASSERT_FALSE(FindMitreProblem(in).has_value());
  const MitreFrames m = MitreEnds(in);
  // The mean line is half a sheet inside the outside.
  EXPECT_NEAR(m.minus_a_side, 2.5 + 0.25 * slope, 1e-6);
  // H typed as exactly 5 S is at its bound, as the transition's height is.
  MitreInput least;
  least.section = Section{SectionKind::Rectangle, 0.4, 0.4, 0};
  least.S = 0.1;
  least.H = 0.5;
  EXPECT_FALSE(FindMitreProblem(least).has_value());
}

}  // namespace
}  // namespace pertrak
