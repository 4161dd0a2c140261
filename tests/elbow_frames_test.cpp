// The segmented elbow's placement: its lengths against their closed forms,
// its gores' cut planes and axes against the bend they approximate,
// measured another way (the centreline arc, its tangents and a straight
// duct cut by a plane), and its refusals.
#include "geometry/elbow_frames.h"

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

constexpr double kPi = std::numbers::pi;

// Points of a mean line: each corner's ends and inner points, and the
// sides' middles.
std::vector<Point> Sample(const SectionShape& s) {
  std::vector<Point> points;
  for (int k = 0; k < 4; ++k) {
    const double cx = (k == 0 || k == 3 ? 1 : -1) * (s.a - s.r);
    const double cy = (k < 2 ? 1 : -1) * (s.b - s.r);
    for (int j = 0; j <= 4; ++j) {
      const double t = (k + j / 4.0) * kPi / 2;
      points.push_back({cx + s.r * std::cos(t), cy + s.r * std::sin(t)});
    }
  }
  points.push_back({s.a, 0});
  points.push_back({0, s.b});
  points.push_back({-s.a, 0});
  points.push_back({0, -s.b});
  return points;
}

Vector3 Along(const PlacedSection& s, const Point& p) {
  return {s.centre.x + s.stretch_a * p.x * s.a_axis.x + p.y * s.b_axis.x,
          s.centre.y + s.stretch_a * p.x * s.a_axis.y + p.y * s.b_axis.y,
          s.centre.z + s.stretch_a * p.x * s.a_axis.z + p.y * s.b_axis.z};
}

Vector3 Minus(const Vector3& p, const Vector3& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vector3 Plus(const Vector3& p, const Vector3& q, long double k) {
  return {p.x + k * q.x, p.y + k * q.y, p.z + k * q.z};
}
Vector3 At(const Point3& p) { return {p.x, p.y, p.z}; }
Vector3 Unit(const Vector3& v) {
  const long double l = Length(v);
  return {v.x / l, v.y / l, v.z / l};
}

// ---- Closed forms -----------------------------------------------------

struct ClosedCase {
  const char* section;
  DimsMeasure dims;
  double S, angle, radius;
  int gores;
  double tan_half;   // tan(beta / 2), written another way
  double half_side;  // the mean line's half side along A
  double perimeter;  // the mean line's, for round and oval sections; else 0
};

TEST(ElbowFramesTest, LengthsAreTheirClosedForms) {
  const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0), root6 = std::sqrt(6.0);
  const ClosedCase cases[] = {
      // beta 45 degrees: tan 22.5 = sqrt 2 - 1.
      {"d400", DimsMeasure::Mean, 1, 90, 1000, 3, root2 - 1, 200, 400 * kPi},
      // beta 90: tan 45 = 1; outside sizes lose the sheet.
      {"d400", DimsMeasure::Outside, 1, 90, 500, 2, 1, 199.5, 399 * kPi},
      // beta 60: tan 30 = 1 / sqrt 3.
      {"500x400", DimsMeasure::Mean, 1, 180, 300, 4, 1 / root3, 250, 0},
      // beta 15: tan 7.5 = sqrt 6 - sqrt 3 + sqrt 2 - 2; inside sizes gain it.
      {"o600x300", DimsMeasure::Inside, 2, 60, 800, 5, root6 - root3 + root2 - 2, 301, 302 * kPi + 600},
      {"400x300r50", DimsMeasure::Allowance, 1, 120, 700, 3, 1 / root3, (400 - 0.60989842) / 2, 0},
      // beta 10 by 18 gores: tan 5 degrees from its half-angle identity.
      {"d250", DimsMeasure::Mean, 0.5, 170, 260, 18, (1 - std::cos(kPi / 18)) / std::sin(kPi / 18), 125,
       250 * kPi},
  };
  for (const ClosedCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.angle) + " deg, " + std::to_string(c.gores) +
                 " gores");
    ElbowInput in;
    ASSERT_EQ(ParseSection(c.section, in.section), "");
    in.dims = c.dims;
    in.S = c.S;
    in.angle_deg = c.angle;
    in.gores = c.gores;
    in.radius = c.radius;
    const ElbowFrames e = ElbowGores(in);
    const double tol = 1e-9 * c.radius;
    const int n = c.gores;
    ASSERT_EQ(static_cast<int>(e.gores.size()), n);
    EXPECT_NEAR(e.beta_deg, c.angle / (n - 1), 1e-12);
    EXPECT_NEAR(e.centreline, c.radius * c.angle * kPi / 180, tol);
    EXPECT_NEAR(e.axes_length, 2 * (n - 1) * c.radius * c.tan_half, tol);
    EXPECT_NEAR(e.throat, 2 * (n - 1) * (c.radius - c.half_side) * c.tan_half, tol);
    EXPECT_NEAR(e.heel, 2 * (n - 1) * (c.radius + c.half_side) * c.tan_half, tol);
    double throats = 0, heels = 0, turns = 0;
    for (int i = 0; i < n; ++i) {
      const ElbowGore& g = e.gores[i];
      const bool half = i == 0 || i == n - 1;
      EXPECT_EQ(g.half, half) << i;
      const double share = half ? 1 : 2;
      EXPECT_NEAR(g.axis_length, share * c.radius * c.tan_half, tol) << i;
      EXPECT_NEAR(Length(Sub(g.axis_end, g.axis_start)), g.axis_length, tol) << i;
      EXPECT_NEAR(g.turn_deg, share / 2 * c.angle / (n - 1), 1e-12) << i;
      EXPECT_NEAR(g.throat, share * (c.radius - c.half_side) * c.tan_half, tol) << i;
      EXPECT_NEAR(g.heel, share * (c.radius + c.half_side) * c.tan_half, tol) << i;
      throats += g.throat;
      heels += g.heel;
      turns += g.turn_deg;
    }
    EXPECT_NEAR(throats, e.throat, tol);
    EXPECT_NEAR(heels, e.heel, tol);
    EXPECT_NEAR(turns, c.angle, 1e-9);
    ASSERT_EQ(e.strip.has_value(), c.perimeter > 0);
    if (e.strip) {
      EXPECT_NEAR(e.strip->width, c.perimeter, 1e-9 * c.perimeter);
      EXPECT_NEAR(e.strip->length, 2 * (n - 1) * c.radius * c.tan_half, tol);
    }
  }
}

// ---- Properties over random elbows -----------------------------------

struct RandomElbow {
  ElbowInput input;
  bool reducing = false;
};

RandomElbow Draw(std::mt19937& rng, int trial) {
  std::uniform_real_distribution<double> unit(0, 1);
  RandomElbow r;
  ElbowInput& in = r.input;
  in.section = RandomSection(rng, trial % 4, 120, 900, 0.95);
  r.reducing = trial % 2 == 1;
  if (r.reducing) in.to = RandomSection(rng, (trial / 2) % 4, 120, 900, 0.95);
  in.S = 0.5 + 2 * unit(rng);
  in.dims = static_cast<DimsMeasure>(trial % 4);
  in.angle_deg = 5.3 + (180 - 5.3) * unit(rng);
  const int least = static_cast<int>(std::ceil(in.angle_deg / 90)) + 1;
  in.gores = least + static_cast<int>((40 - least + 1) * unit(rng));
  in.gores = std::min(in.gores, 40);
  // Every seventh elbow has the fewest gores its angle allows: two half
  // gores alone up to 90 degrees.
  if (trial % 7 == 0) in.gores = least;
  // From just over half the larger outside A up to a few times it.
  const double A = std::max(in.section.A, in.to ? in.to->A : 0.0);
  const double change = in.dims == DimsMeasure::Inside    ? in.S
                        : in.dims == DimsMeasure::Mean    ? in.S / 2
                        : in.dims == DimsMeasure::Outside ? 0
                                                          : in.S * (1 - 0.60989842) / 2;
  const double least_r = A / 2 + change;
  in.radius = trial % 5 == 0 ? least_r * (1 + 1e-6) : least_r * (1 + 3 * unit(rng));
  if (trial % 3 == 0) in.seam_deg = 360 * unit(rng);
  return r;
}

TEST(ElbowFramesTest, GoresFollowTheBend) {
  std::mt19937 rng(20261218);
  for (int trial = 0; trial < 160; ++trial) {
    const RandomElbow r = Draw(rng, trial);
    const ElbowInput& in = r.input;
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + SectionText(in.section) + " angle " +
                 std::to_string(in.angle_deg) + " gores " + std::to_string(in.gores) + " R " +
                 std::to_string(in.radius));
    ASSERT_FALSE(FindElbowProblem(in).has_value());
    const ElbowFrames e = ElbowGores(in);
    const int n = in.gores;
    ASSERT_EQ(static_cast<int>(e.gores.size()), n);
    const long double R = in.radius, angle = in.angle_deg * kPi / 180, beta = angle / (n - 1);
    const double tol = 1e-9 * (in.radius + 1000);
    const Vector3 centre{R, 0, 0}, across{0, 1, 0};
    EXPECT_TRUE(SamePoint(e.centre, Point3{in.radius, 0, 0}));

    // The axes chain from the origin along +z to the arc's end, leaving it
    // turned by the angle toward +A.
    EXPECT_TRUE(SamePoint(e.gores.front().axis_start, Point3{0, 0, 0}));
    EXPECT_NEAR(e.gores.front().direction.z, 1, 1e-15);
    const ElbowGore& last = e.gores.back();
    EXPECT_NEAR(last.direction.x, std::sin(angle), 1e-12);
    EXPECT_NEAR(last.direction.z, std::cos(angle), 1e-12);
    EXPECT_NEAR(last.axis_end.x, R * (1 - std::cos(angle)), tol);
    EXPECT_NEAR(last.axis_end.z, R * std::sin(angle), tol);

    long double along = 0;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE("gore " + std::to_string(i));
      const ElbowGore& g = e.gores[i];
      // Its axis touches the arc at its middle's turn, square to the radius there.
      const long double theta = i == 0 ? 0 : i == n - 1 ? angle : i * beta;
      const Vector3 touch{R - R * std::cos(theta), 0, R * std::sin(theta)};
      const Vector3 inward = Unit(Minus(centre, touch));
      const Vector3 axis = Cross(inward, across);
      EXPECT_NEAR(Length(Minus(axis, g.direction)), 0, 1e-12);
      const Vector3 run = Minus(At(g.axis_end), At(g.axis_start));
      EXPECT_NEAR(Length(Cross(run, axis)), 0, tol);
      EXPECT_NEAR(Dot(run, axis), g.axis_length, tol);
      EXPECT_NEAR(Length(Cross(Minus(At(g.axis_start), touch), axis)), 0, tol);
      EXPECT_TRUE(SamePoint(g.axis_start, g.start.centre));
      EXPECT_TRUE(SamePoint(g.axis_end, g.end.centre));
      EXPECT_NEAR(g.strip_at, along, tol);
      along += g.axis_length;

      for (const PlacedSection* cut : {&g.start, &g.end}) {
        // Each cut plane holds the bend's centre line; its axes are unit
        // and square, b along +y.
        const Vector3 normal = Cross(cut->a_axis, cut->b_axis);
        EXPECT_NEAR(Length(normal), 1, 1e-15);
        EXPECT_NEAR(Dot(cut->a_axis, cut->b_axis), 0, 1e-15);
        EXPECT_TRUE(cut->b_axis.x == 0 && cut->b_axis.y == 1 && cut->b_axis.z == 0);
        EXPECT_NEAR(Dot(normal, Minus(centre, At(cut->centre))), 0, tol);
        EXPECT_NEAR(Dot(normal, across), 0, 1e-15);
        // The plane tilts from square to this gore's axis by what it
        // stretches the section by.
        EXPECT_NEAR(cut->stretch_a * std::fabs(Dot(normal, axis)), 1, 1e-12);
        // Its centre is on the axis.
        EXPECT_NEAR(Length(Cross(Minus(At(cut->centre), touch), axis)), 0, tol);
        // Every point of the section is where the duct of that section,
        // square to this gore's axis, meets the plane: carried from the
        // square section at the touching point along the axis.
        for (const Point& p : Sample(cut->shape)) {
          const Vector3 square = Plus(Plus(touch, inward, p.x), across, p.y);
          const long double run_to = Dot(Minus(centre, square), normal) / Dot(axis, normal);
          const Vector3 met = Plus(square, axis, run_to);
          const Vector3 placed = Along(*cut, p);
          EXPECT_NEAR(Length(Minus(met, placed)), 0, tol) << p.x << " " << p.y;
          const Vector3 off = Cross(Minus(placed, touch), axis);
          EXPECT_NEAR(Length(off), std::hypot(p.x, p.y), tol);
        }
      }
      if (i + 1 < n) {
        // A shared cut is one placed section, to the last bit.
        const ElbowGore& next = e.gores[i + 1];
        EXPECT_TRUE(SamePoint(g.end.centre, next.start.centre));
        EXPECT_TRUE(SamePoint(g.axis_end, next.axis_start));
        EXPECT_TRUE(g.end.a_axis.x == next.start.a_axis.x && g.end.a_axis.z == next.start.a_axis.z);
        EXPECT_EQ(g.end.stretch_a, next.start.stretch_a);
        for (const Point& p : Sample(g.end.shape)) {
          const Vector3 mine = Along(g.end, p), theirs = Along(next.start, p);
          EXPECT_TRUE(mine.x == theirs.x && mine.y == theirs.y && mine.z == theirs.z);
        }
        EXPECT_EQ(g.end_size.A, next.start_size.A);
        EXPECT_EQ(g.end_size.B, next.start_size.B);
      }
      // Throat and heel: the generators between the cuts' extreme points.
      const Vector3 throat_start = Along(g.start, {g.start.shape.a, 0});
      const Vector3 throat_end = Along(g.end, {g.end.shape.a, 0});
      const Vector3 heel_start = Along(g.start, {-g.start.shape.a, 0});
      const Vector3 heel_end = Along(g.end, {-g.end.shape.a, 0});
      EXPECT_NEAR(g.throat, Length(Minus(throat_end, throat_start)), tol);
      EXPECT_NEAR(g.heel, Length(Minus(heel_end, heel_start)), tol);

      // The seam: the one given, or throat and heel in turn from the throat.
      const double seam = in.seam_deg ? *in.seam_deg : i % 2 == 0 ? 180 : 0;
      EXPECT_NEAR(g.seam_deg, seam, 1e-9);
      EXPECT_NEAR(std::remainder(g.seam_frame_deg + g.seam_deg - 180, 360.0), 0, 1e-9);
      EXPECT_TRUE(g.seam_frame_deg >= 0 && g.seam_frame_deg < 360);
    }

    // A reducing elbow's sections change in proportion to the arc up to
    // each cut (the cut's turn, seen from the bend's centre).
    const double change = in.dims == DimsMeasure::Outside  ? -in.S
                          : in.dims == DimsMeasure::Inside ? in.S
                          : in.dims == DimsMeasure::Mean   ? 0
                                                           : -in.S * 0.60989842;
    const SectionShape from = ShapeOf(in.section, change);
    const SectionShape to = ShapeOf(in.to ? *in.to : in.section, change);
    const PlacedSection& first = e.gores.front().start;
    const PlacedSection& end = e.gores.back().end;
    EXPECT_TRUE(first.shape.a == from.a && first.shape.b == from.b && first.shape.r == from.r);
    EXPECT_TRUE(end.shape.a == to.a && end.shape.b == to.b && end.shape.r == to.r);
    const Section& last_section = in.to ? *in.to : in.section;
    for (const ElbowGore& g : e.gores) {
      const long double turned = std::atan2(g.start.centre.z, R - g.start.centre.x);
      const long double f = turned / angle;
      EXPECT_NEAR(g.start.shape.a, from.a + f * (to.a - from.a), 1e-9 * 1000);
      EXPECT_NEAR(g.start.shape.b, from.b + f * (to.b - from.b), 1e-9 * 1000);
      EXPECT_NEAR(g.start.shape.r, from.r + f * (to.r - from.r), 1e-9 * 1000);
      EXPECT_NEAR(g.start_size.A, in.section.A + f * (last_section.A - in.section.A), 1e-9 * 1000);
      EXPECT_NEAR(g.start_size.B, in.section.B + f * (last_section.B - in.section.B), 1e-9 * 1000);
    }

    double throats = 0, heels = 0;
    for (const ElbowGore& g : e.gores) {
      throats += g.throat;
      heels += g.heel;
    }
    EXPECT_NEAR(e.throat, throats, tol * n);
    EXPECT_NEAR(e.heel, heels, tol * n);
    EXPECT_NEAR(e.axes_length, along, tol * n);
    EXPECT_NEAR(e.centreline, R * angle, tol);
    const bool constant = !r.reducing || (from.a == to.a && from.b == to.b && from.r == to.r);
    const bool round = in.section.kind == SectionKind::Circle || in.section.kind == SectionKind::Oval;
    EXPECT_EQ(e.strip.has_value(), constant && round);
    if (e.strip) EXPECT_EQ(e.strip->length, e.axes_length);
  }
}

// Round gores opened at throat and heel in turn nest on the strip: going
// round from each gore's seam, the end of a gore's generator and the
// start of the next one's, each placed along the strip from where its
// gore's axis starts there, are one point of the strip.
TEST(ElbowFramesTest, RoundGoresNestOnTheStrip) {
  std::mt19937 rng(1225);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    ElbowInput in;
    const double D = 100 + 900 * unit(rng);
    in.section = Section{SectionKind::Circle, D, D, D / 2};
    in.angle_deg = 5.3 + (180 - 5.3) * unit(rng);
    const int least = static_cast<int>(std::ceil(in.angle_deg / 90)) + 1;
    in.gores = std::min(40, least + static_cast<int>((41 - least) * unit(rng)));
    in.radius = D / 2 * (1.001 + 3 * unit(rng));
    SCOPED_TRACE("d" + std::to_string(D) + " " + std::to_string(in.angle_deg) + " deg " +
                 std::to_string(in.gores) + " gores R " + std::to_string(in.radius));
    const ElbowFrames e = ElbowGores(in);
    ASSERT_TRUE(e.strip.has_value());
    const double r = e.gores.front().start.shape.r;
    EXPECT_NEAR(e.strip->width, 2 * kPi * r, 1e-9 * r);
    const double tol = 1e-9 * (in.radius + D);
    // The place along the strip of the point u round from the gore's seam
    // on one of its cuts.
    auto on_strip = [r](const ElbowGore& g, const PlacedSection& cut, double u) {
      const double t = g.seam_frame_deg * kPi / 180 + u / r;
      const Vector3 p = Along(cut, {r * std::cos(t), r * std::sin(t)});
      return g.strip_at + static_cast<double>(Dot(Minus(p, At(g.axis_start)), g.direction));
    };
    for (std::size_t i = 0; i + 1 < e.gores.size(); ++i) {
      const ElbowGore &g = e.gores[i], &next = e.gores[i + 1];
      EXPECT_NEAR(next.strip_at, g.strip_at + g.axis_length, tol);
      for (int k = 0; k < 24; ++k) {
        const double u = 2 * kPi * r * (k + unit(rng)) / 24;
        EXPECT_NEAR(on_strip(g, g.end, u), on_strip(next, next.start, u), tol) << i << " at " << u;
      }
    }
    const ElbowGore& last = e.gores.back();
    EXPECT_NEAR(last.strip_at + last.axis_length, e.strip->length, tol);
  }
}

// ---- Refusals --------------------------------------------------------

struct Refusal {
  const char* what;
  void (*change)(ElbowInput&);
  const char* field;
  const char* english;  // a part of the English line
  const char* russian;  // a part of the Russian one
};

TEST(ElbowFramesTest, RefusalsNameTheValueAndItsBound) {
  const Refusal refusals[] = {
      {"R at half of A", [](ElbowInput& in) { in.radius = 250; }, "radius",
       "R, the centreline's radius, is more than half the section's outside A: more than 250.00 mm",
       "больше 250.00 мм"},
      {"R at half of the larger A",
       [](ElbowInput& in) {
         in.to = Section{SectionKind::Circle, 700, 700, 350};
         in.radius = 340;
       },
       "radius", "more than 350.00", "Радиус R"},
      {"R with inside sizes",
       [](ElbowInput& in) {
         in.dims = DimsMeasure::Inside;
         in.radius = 250.4;
       },
       "radius", "more than 250.50", "больше 250.50"},
      {"R too long", [](ElbowInput& in) { in.radius = 100000.5; }, "radius",
       "R, the centreline's radius, is at most 100000 mm", "не более 100000"},
      {"R not a number", [](ElbowInput& in) { in.radius = std::nan(""); }, "radius", "R,", "Радиус R"},
      {"one gore", [](ElbowInput& in) { in.gores = 1; }, "gores", "from 2 to 40", "от 2 до 40"},
      {"41 gores", [](ElbowInput& in) { in.gores = 41; }, "gores", "from 2 to 40", "от 2 до 40"},
      {"beta over 90",
       [](ElbowInput& in) {
         in.angle_deg = 135.5;
         in.gores = 2;
       },
       "gores", "beta = angle / (gores - 1) at most 90 degrees: at least 3 gores for an angle of 135.5",
       "β = угол / (звеньев − 1) не более 90°"},
      {"beta over 90 at 180",
       [](ElbowInput& in) {
         in.angle_deg = 180;
         in.gores = 2;
       },
       "gores", "at least 3 gores", "не менее 3"},
      {"angle under 5", [](ElbowInput& in) { in.angle_deg = 4.99; }, "angle", "from 5 to 180 degrees",
       "от 5° до 180°"},
      {"angle over 180", [](ElbowInput& in) { in.angle_deg = 180.01; }, "angle", "from 5 to 180 degrees",
       "от 5° до 180°"},
      {"angle not a number", [](ElbowInput& in) { in.angle_deg = std::nan(""); }, "angle", "from 5 to 180",
       "Угол поворота"},
      {"thin sheet", [](ElbowInput& in) { in.S = 0.09; }, "S", "at least 0.1 mm", "Поле S"},
      {"narrow section",
       [](ElbowInput& in) {
         in.section = Section{SectionKind::Circle, 1.9, 1.9, 0.95};
       },
       "section", "at least 4 S", "Сечение"},
      {"wide end",
       [](ElbowInput& in) {
         in.to = Section{SectionKind::Rectangle, 100001, 400, 0};
       },
       "to", "at most 100000 mm", "Сечение в конце"},
      {"divisions", [](ElbowInput& in) { in.divisions = 30; }, "divisions", "a multiple of 4", "кратно 4"},
      {"seam", [](ElbowInput& in) { in.seam_deg = INFINITY; }, "seam", "degrees", "Шов"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    ElbowInput in;
    in.section = Section{SectionKind::Circle, 500, 500, 250};
    in.S = 0.5;
    in.angle_deg = 90;
    in.gores = 5;
    in.radius = 750;
    ASSERT_FALSE(FindElbowProblem(in).has_value());
    r.change(in);
    const auto problem = FindElbowProblem(in);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->field, r.field);
    EXPECT_NE(problem->message.find(r.english), std::string::npos) << problem->message;
    EXPECT_NE(problem->russian.find(r.russian), std::string::npos) << problem->russian;
    try {
      ElbowGores(in);
      ADD_FAILURE() << "calculated";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), problem->field + ": " + problem->message);
      EXPECT_EQ(std::string(e.russian()), problem->russian);
    }
  }
}

// The bounds themselves are allowed: 5 and 180 degrees, beta of exactly
// 90, 2 and 40 gores, R a hair over half of A and exactly 100000 mm.
TEST(ElbowFramesTest, BoundsThemselvesCalculate) {
  struct Edge {
    double angle;
    int gores;
    double radius;
  };
  for (const Edge& edge :
       {Edge{5, 2, 250.001}, Edge{180, 3, 100000}, Edge{90, 2, 600}, Edge{180, 40, 251}, Edge{5, 40, 300}}) {
    ElbowInput in;
    in.section = Section{SectionKind::Circle, 500, 500, 250};
    in.angle_deg = edge.angle;
    in.gores = edge.gores;
    in.radius = edge.radius;
    EXPECT_FALSE(FindElbowProblem(in).has_value()) << edge.angle << " " << edge.gores << " " << edge.radius;
    const ElbowFrames e = ElbowGores(in);
    EXPECT_GT(e.throat, 0);
    EXPECT_NEAR(e.gores.back().axis_end.z, edge.radius * std::sin(edge.angle * kPi / 180),
                1e-9 * edge.radius);
  }
}

}  // namespace
}  // namespace pertrak
