// The duct cut at an angle laid out: a round duct cut at one end against
// the sine curve it develops to, a rectangular one cut at both ends
// against its four trapezoids worked out by hand, and any section cut
// anyhow against the duct in space.
#include "geometry/mitre_duct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/placed_length.h"
#include "geometry/placed_walk.h"
#include "geometry/vector3.h"
#include "tests/general_points.h"
#include "tests/random_section.h"

namespace pertrak {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A round duct cut square at the bottom and at t at the top: its bottom
// edge develops to a straight line 2 pi r long and its top edge to
//   y = H + r tan(t) cos(seam + x / r),
// x along the bottom line from the seam, r the mean line's radius; the
// piece's area is the mean line's length times H.
TEST(MitreDuctTest, RoundDuctCutAtOneEndDevelopsToASineCurve) {
  struct Case {
    double D, H, top, seam, S;
    DimsMeasure dims;
  };
  const Case cases[] = {
      {400, 500, 30, 270, 0.5, DimsMeasure::Outside},
      {250, 333.3, -41.7, 200.5, 0.8, DimsMeasure::Outside},
      {630, 900, 55.2, 17.25, 1, DimsMeasure::Mean},
      {160, 120, 12.5, 90, 0.5, DimsMeasure::Inside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("d" + std::to_string(c.D) + " top " + std::to_string(c.top) + " seam " + std::to_string(c.seam));
    MitreInput in;
    in.section = Section{SectionKind::Circle, c.D, c.D, c.D / 2};
    in.H = c.H;
    in.top_deg = c.top;
    in.seam_deg = c.seam;
    in.S = c.S;
    in.dims = c.dims;
    const GeneralCalculation g = CalculateMitre(in, ShopOptions{});
    ASSERT_EQ(g.pieces.size(), 1u);
    const GeneralPiece& piece = g.pieces.front();
    const double r = c.dims == DimsMeasure::Outside ? (c.D - c.S) / 2
                     : c.dims == DimsMeasure::Inside ? (c.D + c.S) / 2
                                                      : c.D / 2;
    const double round = 2 * std::numbers::pi * r;
    // The bottom line from the seam's point to its copy.
    const Point from = Named(piece, "н0").flat, to = Named(piece, "н0'").flat;
    EXPECT_NEAR(Distance(from, to), round, 1e-6 * round);
    const double ux = (to.x - from.x) / Distance(from, to), uy = (to.y - from.y) / Distance(from, to);
    auto along = [&](const Point& p) { return (p.x - from.x) * ux + (p.y - from.y) * uy; };
    auto across = [&](const Point& p) { return std::fabs(-(p.x - from.x) * uy + (p.y - from.y) * ux); };
    for (const Point& p : piece.bottom_edge) EXPECT_NEAR(across(p), 0, 1e-7 * round);
    double worst = 0;
    for (const Point& p : piece.top_edge) {
      const double x = along(p);
      const double y = c.H + r * std::tan(c.top * kDegree) * std::cos(c.seam * kDegree + x / r);
      worst = std::max(worst, std::fabs(across(p) - y));
    }
    EXPECT_LT(worst, 1e-6);  // mm
    EXPECT_GT(piece.top_edge.size(), 24u);
    EXPECT_NEAR(g.developed_area, round * c.H, 1e-9 * round * c.H);
    EXPECT_NEAR(piece.bottom_length, round, 1e-9 * round);
  }
}

// A rectangular duct cut at both ends: four flat faces, each a trapezoid
// whose sides along the axis are the duct's edges, z = -x tan(bottom) to
// H + x tan(top) at x = +-a. Laid flat from the seam at the middle of the
// -B side, going round by +A, +B and -A, every marking point lies at
// (its way round from the seam, its z), give or take a turn and a mirror:
// every two points are as far apart as those.
TEST(MitreDuctTest, RectangularDuctCutAtBothEndsDevelopsToFourTrapezoids) {
  MitreInput in;
  in.section = Section{SectionKind::Rectangle, 500, 300, 0};
  in.S = 1;
  in.H = 700;
  in.bottom_deg = 20;
  in.top_deg = -35;
  const double a = (500 - 1) / 2.0, b = (300 - 1) / 2.0;
  const double tb = std::tan(20 * kDegree), tt = std::tan(-35 * kDegree);
  // The corners and the seam's points, by hand: the way round, x, y.
  struct Corner {
    const char* bottom;
    const char* top;
    double round, x;
  };
  const Corner corners[] = {
      {"н0", "в0", 0, 0},
      {"н1", "в1", a, a},
      {"н2", "в2", a + 2 * b, a},
      {"н3", "в3", 3 * a + 2 * b, -a},
      {"н4", "в4", 3 * a + 4 * b, -a},
      {"н0'", "в0'", 4 * a + 4 * b, 0},
  };
  const GeneralCalculation g = CalculateMitre(in, ShopOptions{});
  ASSERT_EQ(g.pieces.size(), 1u);
  const GeneralPiece& piece = g.pieces.front();
  EXPECT_EQ(piece.points.size(), 12u);
  EXPECT_EQ(piece.folds.size(), 4u);
  struct Expected {
    const GeneralPoint* point;
    Point flat;
  };
  std::vector<Expected> expected;
  for (const Corner& c : corners) {
    expected.push_back({&Named(piece, c.bottom), {c.round, -c.x * tb}});
    expected.push_back({&Named(piece, c.top), {c.round, 700 + c.x * tt}});
  }
  for (const Expected& e : expected) {
    // In space too: on the duct's edge or side's middle, on its plane.
    const double z = e.flat.y;
    EXPECT_NEAR(e.point->space.z, z, 1e-9) << e.point->name;
  }
  for (const Expected& p : expected) {
    for (const Expected& q : expected) {
      EXPECT_NEAR(Distance(p.point->flat, q.point->flat), Distance(p.flat, q.flat), 1e-9)
          << p.point->name << "-" << q.point->name;
    }
  }
  EXPECT_NEAR(g.developed_area, (4 * a + 4 * b) * 700, 1e-6);
}

// The length of the mean line stretched by `stretch` along A, as a
// polyline through many points of it.
double StretchedLength(const SectionShape& s, double stretch) {
  std::vector<Point> points;
  constexpr int kPerCorner = 20000;
  for (int k = 0; k < 4; ++k) {
    const double cx = (k == 0 || k == 3 ? 1 : -1) * (s.a - s.r);
    const double cy = (k < 2 ? 1 : -1) * (s.b - s.r);
    for (int j = 0; j <= kPerCorner; ++j) {
      const double t = (k + double(j) / kPerCorner) * std::numbers::pi / 2;
      points.push_back({stretch * (cx + s.r * std::cos(t)), cy + s.r * std::sin(t)});
    }
  }
  double length = 0;
  for (std::size_t i = 0; i < points.size(); ++i) length += Distance(points[i], points[(i + 1) % points.size()]);
  return length;
}

// The lengths in space along a stretched section: once round as the
// polyline through many of its points; a quarter of a circle stretched, a
// quarter of the ellipse (Ramanujan's second formula); any span and the
// rest of the way round, once round; unstretched, the shape's own spans.
TEST(MitreDuctTest, SpansInSpaceAreTheStretchedSectionsLengths) {
  std::mt19937 rng(4711);
  std::uniform_real_distribution<double> angle(-75, 75), unit(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    const Section section = RandomSection(rng, trial % 4, 60, 900);
    PlacedSection s;
    s.shape = ShapeOf(section, 0);
    s.stretch_a = 1 / std::cos(angle(rng) * kDegree);
    SCOPED_TRACE(SectionText(section) + " stretch " + std::to_string(s.stretch_a));
    const double round = StretchedLength(s.shape, s.stretch_a);
    EXPECT_NEAR(SpanInSpace(s, 0, 0, true), round, 1e-6 * round);
    const double whole = MeanLineLength(s.shape);
    const double from = whole * unit(rng), to = whole * unit(rng);
    EXPECT_NEAR(SpanInSpace(s, from, to, false) + SpanInSpace(s, to, from, false), round, 1e-6 * round);
    PlacedSection level = s;
    level.stretch_a = 1;
    EXPECT_NEAR(SpanInSpace(level, from, to, false), PlaceSpan(s.shape, from, to, false), 1e-9 * whole);
    if (section.kind == SectionKind::Circle) {
      const double p = s.shape.r * s.stretch_a, q = s.shape.r;
      const double h = (p - q) * (p - q) / ((p + q) * (p + q));
      const double ellipse = std::numbers::pi * (p + q) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
      EXPECT_NEAR(SpanInSpace(s, 0, whole / 4, false), ellipse / 4, 1e-6 * ellipse);
    }
  }
}

// Any section, either plane tilted either way, any seam: the developed
// edges are as long as the cut sections in space, every ruling runs along
// the axis and lies flat at its length, the rulings lie side by side in
// one order, and the area is the mean line's length times H.
TEST(MitreDuctTest, AnyDuctDevelopsToItsSurface) {
  std::mt19937 rng(20261218);
  std::uniform_real_distribution<double> bottom(-61.3, 59.8), top(-61.3, 59.8), seam(0, 360), more(10, 400),
      sheet(0.4, 1.5);
  for (int trial = 0; trial < 24; ++trial) {
    MitreInput in;
    in.section = RandomSection(rng, trial % 4, 60, 900);
    in.S = sheet(rng);
    in.bottom_deg = bottom(rng);
    in.top_deg = top(rng);
    in.seam_deg = seam(rng);
    in.divisions = 4 * (2 + trial % 10);
    const double half = in.section.A / 2;
    in.H = half * std::fabs(std::tan(in.bottom_deg * kDegree) + std::tan(in.top_deg * kDegree)) + more(rng);
    SCOPED_TRACE(SectionText(in.section) + " H " + std::to_string(in.H) + " angles " +
                 std::to_string(in.bottom_deg) + ", " + std::to_string(in.top_deg) + " seam " +
                 std::to_string(in.seam_deg));
    const MitreFrames ends = MitreEnds(in);
    GeneralCalculation g;
    ASSERT_NO_THROW(g = CalculateMitre(in, ShopOptions{}));
    ASSERT_EQ(g.pieces.size(), 1u);
    const GeneralPiece& piece = g.pieces.front();
    const SectionShape& s = ends.shape;
    EXPECT_NEAR(piece.bottom_length, StretchedLength(s, ends.bottom.stretch_a), 0.01);
    EXPECT_NEAR(piece.top_length, StretchedLength(s, ends.top.stretch_a), 0.01);
    const double size = std::max(in.H, in.section.A / std::cos(61.3 * kDegree));
    for (const SurfaceRuling& r : g.rulings) {
      ASSERT_NEAR(r.top.x, r.bottom.x, 1e-9 * size);
      ASSERT_NEAR(r.top.y, r.bottom.y, 1e-9 * size);
      ASSERT_GT(r.top.z, r.bottom.z);
    }
    // The rulings flat: each as long as in space, all parallel, each
    // further along than the one before.
    const auto& [b0, t0] = piece.rulings.front();
    const double dx = piece.points[t0].flat.x - piece.points[b0].flat.x;
    const double dy = piece.points[t0].flat.y - piece.points[b0].flat.y;
    const double ux = dx / std::hypot(dx, dy), uy = dy / std::hypot(dx, dy);
    double last = -1;
    double round = 0;
    for (std::size_t i = 0; i < piece.rulings.size(); ++i) {
      const auto& [b, t] = piece.rulings[i];
      const GeneralPoint& pb = piece.points[b];
      const GeneralPoint& pt = piece.points[t];
      const double flat = Distance(pb.flat, pt.flat);
      EXPECT_NEAR(flat, pt.space.z - pb.space.z, 1e-9 * size);
      const double cross = ux * (pt.flat.y - pb.flat.y) - uy * (pt.flat.x - pb.flat.x);
      EXPECT_NEAR(cross, 0, 1e-9 * size) << pb.name;
      // How far along the strip, square to the rulings, from the first.
      const double at = std::fabs(-uy * (pb.flat.x - piece.points[b0].flat.x) + ux * (pb.flat.y - piece.points[b0].flat.y));
      if (i > 0) EXPECT_GT(at, last) << pb.name;
      last = at;
      round = at;
    }
    // The strip is as wide as the mean line is long.
    const double length = StretchedLength(s, 1);
    EXPECT_NEAR(round, length, 1e-6 * length);
    EXPECT_NEAR(g.developed_area, length * in.H, 1e-9 * length * in.H);
  }
}

}  // namespace
}  // namespace pertrak
