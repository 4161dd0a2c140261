// The general transition with its top's plane turned: every ruling
// against the two sections sampled in space (on both, in a plane that
// touches both), its pieces against their lengths in space, and the
// pieces whose pattern is known in closed form; and the form's sketch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/general_check.h"
#include "geometry/general_transition.h"
#include "geometry/placed_walk.h"
#include "input/errors.h"
#include "output/general_schematic.h"

namespace pertrak {
namespace {

using LD = long double;
using V = std::array<LD, 3>;

V Minus(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
LD Dot3(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross3(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V Of(const Point3& p) { return {p.x, p.y, p.z}; }

// The top's frame as the rotations' product R_A(a) R_B(b): the columns of
// the matrix are the turned A, B and normal directions.
struct Frame {
  V centre, a, b, n;
};
Frame TopFrame(const GeneralInput& in) {
  const LD ta = in.tilt_a_deg * std::numbers::pi_v<LD> / 180, tb = in.tilt_b_deg * std::numbers::pi_v<LD> / 180;
  // About A: +B rises; about B: +A rises.
  const LD ra[3][3] = {{1, 0, 0}, {0, std::cos(ta), -std::sin(ta)}, {0, std::sin(ta), std::cos(ta)}};
  const LD rb[3][3] = {{std::cos(tb), 0, -std::sin(tb)}, {0, 1, 0}, {std::sin(tb), 0, std::cos(tb)}};
  LD m[3][3] = {};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) m[i][j] += ra[i][k] * rb[k][j];
    }
  }
  return {{in.A3, in.B3, in.H}, {m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}, {m[0][2], m[1][2], m[2][2]}};
}

// How far (x, y) lies off a rounded rectangle's outline, in its plane.
LD OffOutline(const SectionShape& s, LD x, LD y) {
  const LD qx = std::fabs(x) - (s.a - s.r), qy = std::fabs(y) - (s.b - s.r);
  const LD outside = std::hypot(std::max<LD>(qx, 0), std::max<LD>(qy, 0));
  return std::fabs(outside + std::min<LD>(std::max(qx, qy), 0) - s.r);
}

// Points all round a rounded rectangle's outline, in its own plane.
std::vector<std::array<LD, 2>> Outline(const SectionShape& s) {
  std::vector<std::array<LD, 2>> out;
  const int sa[4] = {1, -1, -1, 1}, sb[4] = {1, 1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= 90; ++i) {
      const LD theta = std::numbers::pi_v<LD> / 2 * (k + LD(i) / 90);
      out.push_back({sa[k] * (s.a - s.r) + s.r * std::cos(theta), sb[k] * (s.b - s.r) + s.r * std::sin(theta)});
    }
  }
  // The straight sides between.
  const std::size_t corners = out.size();
  for (std::size_t i = 0; i < corners; i += 91) {
    const auto& p = out[i];
    const auto& q = out[(i + corners - 1) % corners];
    for (int j = 1; j < 8; ++j) out.push_back({p[0] + (q[0] - p[0]) * j / 8, p[1] + (q[1] - p[1]) * j / 8});
  }
  return out;
}

LD Perimeter4(const SectionShape& s) { return 4 * (LD(s.a) + s.b) - 8 * LD(s.r) + 2 * std::numbers::pi_v<LD> * s.r; }

bool Crosses(const Point& a, const Point& b, const Point& c, const Point& d) {
  auto turn = [](const Point& p, const Point& q, const Point& r) {
    return (LD(q.x) - p.x) * (LD(r.y) - p.y) - (LD(q.y) - p.y) * (LD(r.x) - p.x);
  };
  const LD d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::string Describe(const GeneralInput& in) {
  std::ostringstream o;
  o.precision(17);
  o << SectionText(in.bottom) << " to " << SectionText(in.top) << " A3 " << in.A3 << " B3 " << in.B3 << " H "
    << in.H << " tilt-a " << in.tilt_a_deg << " tilt-b " << in.tilt_b_deg << " seam " << in.seam_deg
    << " pieces " << in.pieces << " divisions " << in.divisions;
  return o.str();
}

// Everything the surface must be, checked against the sections sampled.
void ExpectTrue(const GeneralCalculation& g, const std::string& where) {
  const GeneralInput& in = g.input;
  const Frame f = TopFrame(in);
  std::vector<V> sampled;
  for (const auto& [x, y] : Outline(g.bottom)) sampled.push_back({x, y, 0});
  for (const auto& [x, y] : Outline(g.top)) {
    sampled.push_back({f.centre[0] + x * f.a[0] + y * f.b[0], f.centre[1] + x * f.a[1] + y * f.b[1],
                       f.centre[2] + x * f.a[2] + y * f.b[2]});
  }
  for (const SurfaceRuling& r : g.rulings) {
    // Both ends on their sections.
    ASSERT_EQ(r.bottom.z, 0) << where;
    ASSERT_LT(OffOutline(g.bottom, r.bottom.x, r.bottom.y), 1e-6) << where;
    const V t = Minus(Of(r.top), f.centre);
    ASSERT_LT(std::fabs(Dot3(t, f.n)), 1e-6) << where;
    ASSERT_LT(OffOutline(g.top, Dot3(t, f.a), Dot3(t, f.b)), 1e-6) << where;
    // The plane through the ruling and the bottom's tangent at its foot
    // leaves every point of both sections on one side.
    const V along = Minus(Of(r.top), Of(r.bottom));
    const V tangent = {-std::sin(LD(r.phi)), std::cos(LD(r.phi)), 0};
    V normal = Cross3(tangent, along);
    const LD length = std::sqrt(Dot3(normal, normal));
    ASSERT_GT(length, 0) << where;
    for (LD& c : normal) c /= length;
    if (Dot3(normal, Of(r.bottom)) < 0) {
      for (LD& c : normal) c = -c;
    }
    LD most = -1;
    for (const V& p : sampled) most = std::max(most, Dot3(Minus(p, Of(r.bottom)), normal));
    ASSERT_LT(most, 1e-6) << where << " ruling at " << r.phi;
  }
  LD bottom = 0, top = 0;
  for (const GeneralPiece& piece : g.pieces) {
    bottom += piece.bottom_length;
    top += piece.top_length;
    // Every marked ruling as long as in space; every strip between two
    // turning the same way.
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < piece.rulings.size(); ++i) {
      const auto [b, t] = piece.rulings[i];
      const GeneralPoint& pb = piece.points[b];
      const GeneralPoint& pt = piece.points[t];
      EXPECT_NEAR(std::hypot(pb.flat.x - pt.flat.x, pb.flat.y - pt.flat.y),
                  std::sqrt(Dot3(Minus(Of(pt.space), Of(pb.space)), Minus(Of(pt.space), Of(pb.space)))), 0.01)
          << where;
      if (i == 0) continue;
      const auto [b0, t0] = piece.rulings[i - 1];
      const Point quad[] = {piece.points[b0].flat, pb.flat, pt.flat, piece.points[t0].flat};
      LD twice = 0;
      for (int k = 0; k < 4; ++k) twice += LD(quad[k].x) * quad[(k + 1) % 4].y - LD(quad[(k + 1) % 4].x) * quad[k].y;
      if (std::fabs(twice) > 1e-6) (twice > 0 ? positive : negative) += 1;
    }
    EXPECT_TRUE(positive == 0 || negative == 0) << where << ": " << positive << " and " << negative;
    // No overlap: the outline, bottom edge on, the top edge back, never
    // crosses itself.
    std::vector<Point> ring = piece.bottom_edge;
    ring.insert(ring.end(), piece.top_edge.rbegin(), piece.top_edge.rend());
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j + 1 == n) continue;
        ASSERT_FALSE(Crosses(ring[i], ring[i + 1], ring[j], ring[(j + 1) % n])) << where;
      }
    }
  }
  EXPECT_NEAR(bottom, Perimeter4(g.bottom), 0.01) << where;
  EXPECT_NEAR(top, Perimeter4(g.top), 0.01) << where;
}

TEST(TiltedTopPropertyTest, EveryPairOfKindsTurnedEitherWay) {
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  auto text = [&](int kind) {
    const double A = 200 + 1300 * unit(rng), B = 200 + 1300 * unit(rng);
    std::ostringstream o;
    o.precision(6);
    switch (kind) {
      case 0: o << A << "x" << B; break;
      case 1: o << A << "x" << B << "r" << std::min(A, B) / 2 * unit(rng); break;
      case 2: o << "d" << A; break;
      default: o << "o" << std::max(A, B) << "x" << std::min(A, B); break;
    }
    return o.str();
  };
  const int pieces[] = {1, 2, 4}, divisions[] = {8, 12, 24, 36};
  int accepted = 0, refused = 0;
  for (int n = 0; n < 48; ++n) {
    GeneralInput in;
    bool found = false;
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
      in = GeneralInput{};
      ASSERT_EQ(ParseSection(text(n % 4), in.bottom), "");
      ASSERT_EQ(ParseSection(text(n / 4 % 4), in.top), "");
      in.A3 = (unit(rng) - 0.5) * 1200;
      in.B3 = (unit(rng) - 0.5) * 1200;
      in.H = 300 + 1500 * unit(rng);
      in.S = 0.5 + unit(rng);
      // Each tilt alone, then both.
      const double a = -55.3 + 117 * unit(rng), b = -55.3 + 117 * unit(rng);
      in.tilt_a_deg = n % 3 == 1 ? 0 : a;
      in.tilt_b_deg = n % 3 == 0 ? 0 : b;
      // Now and then at a side's middle.
      in.seam_deg = n % 5 == 0 ? 90 * (n / 5 % 4) : 360 * unit(rng);
      in.pieces = pieces[n % 3 == 2 ? 0 : (n / 3) % 3];
      in.divisions = divisions[n % 4];
      in.dims = n % 2 == 0 ? DimsMeasure::Mean : DimsMeasure::Outside;
      found = !FindGeneralProblem(in);
      if (!found) ++refused;
    }
    ASSERT_TRUE(found);
    ++accepted;
    const std::string where = Describe(in);
    GeneralCalculation g;
    try {
      g = CalculateGeneral(in);
    } catch (const Error& e) {
      FAIL() << where << ": " << e.what();
    }
    ExpectTrue(g, where);
    // The whole surface laid out fine from the first cut: every triangle
    // turns the same way, and the flat area is the area in space.
    const Point3 inside{in.A3 / 2, in.B3 / 2, in.H / 2};
    const SurfaceLayout flat = LayOutSurface(g.rulings, g.cuts[0], g.cuts[0], inside);
    EXPECT_NEAR(flat.area, flat.lateral_area, 1e-6 * flat.lateral_area) << where;
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(accepted, 48);
  // Some drawn tilts bring the top down to the bottom: the draw covers the
  // refusals' edge too.
  EXPECT_GT(refused, 0);
}

// A rectangle to the same rectangle turned about B, centred above: four
// flat faces, two rectangles (along B) and two quadrilaterals in the
// planes y = +-b.
TEST(TiltedTopTest, RectangleTurnedAboutBHasFourFlatFaces) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-50, 50);
  for (const double t : {20.0, -35.5, 47.25, unit(rng)}) {
    GeneralInput in;
    ASSERT_EQ(ParseSection("800x500", in.bottom), "");
    in.top = in.bottom;
    in.H = 700;
    in.S = 1;
    in.dims = DimsMeasure::Mean;
    in.tilt_b_deg = t;
    in.seam_deg = 270;
    const GeneralCalculation g = CalculateGeneral(in);
    const LD a = 400, b = 250, H = 700, r = t * std::numbers::pi_v<LD> / 180;
    const LD run = a - a * std::cos(r), rise = a * std::sin(r);
    const LD sides = 2 * b * (std::hypot(run, H + rise) + std::hypot(run, H - rise));
    // The quadrilateral (-a, 0), (a, 0), (a cos t, H + a sin t), (-a cos t, H - a sin t).
    const LD xs[] = {-a, a, a * std::cos(r), -a * std::cos(r)}, zs[] = {0, 0, H + rise, H - rise};
    LD twice = 0;
    for (int k = 0; k < 4; ++k) twice += xs[k] * zs[(k + 1) % 4] - xs[(k + 1) % 4] * zs[k];
    const LD area = sides + 2 * std::fabs(twice) / 2;
    EXPECT_NEAR(g.developed_area, area, 1e-9 * area) << t;
    EXPECT_NEAR(g.lateral_area, area, 1e-9 * area) << t;
    ASSERT_EQ(g.pieces.size(), 1u);
    EXPECT_TRUE(g.pieces[0].rolls.empty()) << t;
    // The corners' lines are folds; the seam, a side's middle, is none.
    EXPECT_EQ(g.pieces[0].folds.size(), 4u) << t;
  }
}

// A circle to the ellipse a plane turned by t about B cuts from the same
// circle's cylinder: the cylinder, its pattern a band whose top edge is
// y = H + r tan(t) cos(x / r), x measured along the bottom from +A.
TEST(TiltedTopTest, CylinderCutAtAnAngleUnrollsToACosine) {
  for (const double t : {15.0, -40.0, 33.3}) {
    const LD r = 250, H = 600, turn = t * std::numbers::pi_v<LD> / 180;
    PlacedPair p;
    p.bottom.shape = {250, 250, 250};
    p.top.shape = {250, 250, 250};
    p.top.centre = {0, 0, 600};
    p.top.a_axis = {std::cos(turn), 0, std::sin(turn)};
    p.top.stretch_a = 1 / std::cos(turn);
    const std::vector<SurfaceRuling> walk = WalkPlacedFine(p, 24, 40);
    const SurfaceLayout flat = LayOutSurface(walk, 0, 0, Point3{0, 0, 300});
    ASSERT_EQ(flat.bottom.size(), walk.size() + 1);
    LD strips = 0;
    for (std::size_t i = 0; i < flat.rulings.size(); ++i) {
      const SurfaceRuling& q = walk[flat.rulings[i]];
      const LD phi = i + 1 == flat.rulings.size() ? 2 * std::numbers::pi_v<LD> : LD(q.phi);
      // Each ruling stands upright, as long as the cylinder's line.
      EXPECT_NEAR(q.top.x, q.bottom.x, 1e-9) << t;
      EXPECT_NEAR(q.top.y, q.bottom.y, 1e-9) << t;
      const LD height = H + r * std::tan(turn) * std::cos(phi);
      EXPECT_NEAR(q.top.z, height, 1e-9) << t;
      // The bottom edge lies straight, the ruling square to it.
      EXPECT_NEAR(flat.bottom[i].y, 0, 1e-9) << t;
      EXPECT_NEAR(flat.top[i].x, flat.bottom[i].x, 1e-9) << t;
      EXPECT_NEAR(flat.top[i].y, height, 1e-9) << t;
      // The bottom edge's chords: x is the arc to the chords' error.
      const LD chord = 2 * r * std::sin(std::numbers::pi_v<LD> / walk.size());
      EXPECT_NEAR(std::fabs(flat.bottom[i].x), chord * i, 1e-9) << t;
      EXPECT_NEAR(std::fabs(flat.bottom[i].x), r * phi, r * phi * 2e-4) << t;
      if (i > 0) strips += chord * (flat.top[i].y + flat.top[i - 1].y) / 2;
    }
    EXPECT_NEAR(flat.area, strips, 1e-9 * strips) << t;
    const LD band = 2 * std::numbers::pi_v<LD> * r * H;
    EXPECT_NEAR(flat.area, band, 2e-4 * band) << t;
  }
}

TEST(TiltedTopTest, RefusalsNameTheTilt) {
  struct Case {
    const char *bottom, *top;
    double A3, H, tilt_a, tilt_b;
    const char* field;
    const char* russian;
  };
  const Case cases[] = {
      {"600x500", "d300", 0, 400, 90, 0, "tilt-a", "Наклон верха вокруг A: по модулю меньше 90°"},
      {"600x500", "d300", 0, 400, 0, -90.5, "tilt-b", "Наклон верха вокруг B: по модулю меньше 90°"},
      {"600x500", "d300", 0, 400, 10, std::nan(""), "tilt-b", "Наклон верха вокруг B: по модулю меньше 90°"},
      // The top's low side down to the bottom's plane.
      {"600x500", "1000x200", 0, 100, 0, 30, "tilt-b", "верх не должен опускаться до плоскости низа"},
      {"600x500", "200x1000", 0, 100, -12, 5, "tilt-a", "верх не должен опускаться до плоскости низа"},
      // The top's plane through the bottom section.
      {"2000x2000", "d200", 0, 300, 60, 0, "tilt-a", "плоскость верха не должна пересекать нижнее сечение"},
      {"2000x2000", "d200", 0, 300, 10, -45, "tilt-b", "плоскость верха не должна пересекать нижнее сечение"},
      // Beside the bottom, its plane turned to face it: the bottom lies
      // wholly above that plane.
      {"600x600", "d200", 1000, 400, 0, 60, "tilt-b", "плоскость верха не должна пересекать нижнее сечение"},
  };
  for (const Case& c : cases) {
    GeneralInput in;
    ASSERT_EQ(ParseSection(c.bottom, in.bottom), "");
    ASSERT_EQ(ParseSection(c.top, in.top), "");
    in.A3 = c.A3;
    in.H = c.H;
    in.S = 0.5;
    in.tilt_a_deg = c.tilt_a;
    in.tilt_b_deg = c.tilt_b;
    const auto problem = FindGeneralProblem(in);
    ASSERT_TRUE(problem) << c.field << " " << c.tilt_a << " " << c.tilt_b;
    EXPECT_EQ(problem->field, c.field);
    EXPECT_NE(problem->russian.find(c.russian), std::string::npos) << problem->russian;
    EXPECT_NE(problem->message.find("tilt"), std::string::npos) << problem->message;
  }
  // Just inside the bounds, the same piece is taken.
  GeneralInput in;
  ASSERT_EQ(ParseSection("600x500", in.bottom), "");
  ASSERT_EQ(ParseSection("d300", in.top), "");
  in.H = 400;
  in.S = 0.5;
  in.tilt_a_deg = 20;
  in.tilt_b_deg = -20;
  EXPECT_FALSE(FindGeneralProblem(in));
}

}  // namespace
}  // namespace pertrak

namespace pertrak {
namespace {

// The form's sketch of a turned top: in plan a circle turned by t about B
// is an ellipse r cos t by r; seen along B, a line r cos t long each way,
// rising r sin t each way.
TEST(TiltedTopTest, SketchTurnsTheTop) {
  for (const double t : {30.0, -17.5}) {
    GeneralInput in;
    ASSERT_EQ(ParseSection("600x500", in.bottom), "");
    ASSERT_EQ(ParseSection("d400", in.top), "");
    in.A3 = 60;
    in.H = 400;
    in.S = 0.5;
    in.tilt_b_deg = t;
    const PatternScene scene = GeneralSchematicScene(in);
    const double r = 200, turn = t * std::numbers::pi / 180;
    std::vector<const ScenePath*> tops;
    for (const ScenePath& path : scene.paths) {
      if (path.kind == LineKind::Fold) tops.push_back(&path);
    }
    ASSERT_EQ(tops.size(), 2u);
    const Extent plan = ExtentOfPoints(tops[0]->points), seen = ExtentOfPoints(tops[1]->points);
    EXPECT_NEAR(plan.max_x - plan.min_x, 2 * r * std::cos(turn), 1e-9) << t;
    EXPECT_NEAR(plan.max_y - plan.min_y, 2 * r, 1e-9) << t;
    EXPECT_NEAR((plan.max_x + plan.min_x) / 2, in.A3, 1e-9) << t;
    EXPECT_NEAR(seen.max_x - seen.min_x, 2 * r * std::cos(turn), 1e-9) << t;
    EXPECT_NEAR(seen.max_y - seen.min_y, 2 * r * std::fabs(std::sin(turn)), 1e-9) << t;
  }
}

}  // namespace
}  // namespace pertrak
