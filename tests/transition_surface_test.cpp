#include "geometry/transition_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/allowance_outline.h"
#include "geometry/piece_ring.h"
#include "input/errors.h"
#include "output/general_report.h"

namespace pertrak {
namespace {

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Distance3(const Point3& a, const Point3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST(SectionTest, ReadsEveryFormAndSaysWhatItTakes) {
  struct Case {
    const char* text;
    Section section;
  } cases[] = {{"500x600", {SectionKind::Rectangle, 500, 600, 0}},
               {"500x600r50", {SectionKind::Rounded, 500, 600, 50}},
               {"d400", {SectionKind::Circle, 400, 400, 200}},
               {"o600x300", {SectionKind::Oval, 600, 300, 150}},
               {"12,5x20", {SectionKind::Rectangle, 12.5, 20, 0}}};
  for (const Case& c : cases) {
    Section s;
    EXPECT_EQ(ParseSection(c.text, s), "") << c.text;
    EXPECT_EQ(s, c.section) << c.text;
  }
  for (const char* bad : {"", "500", "d", "dx", "500x600r400", "o300x600", "o600x300r5", "-5x5",
                          "5x0", "axb", "d1e400"}) {
    Section s;
    const std::string why = ParseSection(bad, s);
    EXPECT_NE(why.find(kSectionForms), std::string::npos) << bad << ": " << why;
  }
  EXPECT_EQ(SectionText({SectionKind::Rounded, 500, 600, 50}), "500x600r50");
}

// A right cone frustum lies flat as an annular sector: radii from its slant
// height, angle from the bottom's circumference.
TEST(TransitionSurfaceTest, ConeFrustumIsAnAnnularSector) {
  const double R1 = 300, R2 = 100, H = 400;
  const auto rulings = WalkSections({R1, R1, R1}, {R2, R2, R2}, 0, 0, H, 24);
  const SurfaceLayout flat = LayOutSurface(rulings, 0, 0, 0, 0, H);
  const double slant = std::hypot(H, R1 - R2);
  const double outer = R1 * slant / (R1 - R2), inner = R2 * slant / (R1 - R2);
  // The apex: on the first ruling's line, `outer` from its bottom point.
  const Point& b0 = flat.bottom.front();
  const Point& t0 = flat.top.front();
  const double along = Distance(b0, t0);
  const Point apex{b0.x + (t0.x - b0.x) * outer / along, b0.y + (t0.y - b0.y) * outer / along};
  double bottom_length = 0, top_length = 0;
  for (std::size_t i = 0; i < flat.bottom.size(); ++i) {
    ASSERT_NEAR(Distance(flat.bottom[i], apex), outer, 1e-6);
    ASSERT_NEAR(Distance(flat.top[i], apex), inner, 1e-6);
    if (i > 0) {
      bottom_length += Distance(flat.bottom[i], flat.bottom[i - 1]);
      top_length += Distance(flat.top[i], flat.top[i - 1]);
    }
  }
  EXPECT_NEAR(bottom_length, 2 * std::numbers::pi * R1, 0.01);
  EXPECT_NEAR(top_length, 2 * std::numbers::pi * R2, 0.01);
  // The sector's angle, and the lateral area pi (R1 + R2) slant.
  const Point& bn = flat.bottom.back();
  const double angle = std::acos(((b0.x - apex.x) * (bn.x - apex.x) + (b0.y - apex.y) * (bn.y - apex.y)) /
                                 (outer * outer));
  EXPECT_NEAR(angle, 2 * std::numbers::pi * R1 / outer, 1e-6);
  const double lateral = std::numbers::pi * (R1 + R2) * slant;
  EXPECT_NEAR(flat.lateral_area, lateral, 1e-6 * lateral);
  EXPECT_NEAR(flat.area, flat.lateral_area, 1e-9 * lateral);
}

// Equal circles straight above each other: a band pi D long and H high.
TEST(TransitionSurfaceTest, CylinderIsABand) {
  const double R = 250, H = 700;
  const auto rulings = WalkSections({R, R, R}, {R, R, R}, 0, 0, H, 24);
  const SurfaceLayout flat = LayOutSurface(rulings, 0, 0, 0, 0, H);
  for (std::size_t i = 0; i < flat.bottom.size(); ++i) {
    ASSERT_NEAR(flat.bottom[i].x, flat.top[i].x, 1e-6);
    ASSERT_NEAR(flat.top[i].y - flat.bottom[i].y, H, 1e-6);
    ASSERT_NEAR(flat.bottom[i].y, 0, 1e-6);
  }
  EXPECT_NEAR(std::fabs(flat.bottom.back().x - flat.bottom.front().x), 2 * std::numbers::pi * R, 0.01);
}

// The rectangular piece through the engine, opened at 45 degrees (edge
// 2-M2), is the plain pattern up to a rigid motion.
TEST(TransitionSurfaceTest, SpecPieceComesOutAsTheSpecsPattern) {
  const Calculation c = OpredTipaRazv(*CheckInput({}).accepted);
  const Dims& d = c.dims;
  const auto rulings = WalkSections({d.A1 / 2, d.B1 / 2, 0}, {d.A2 / 2, d.B2 / 2, 0}, d.A3, d.B3, d.H, 24);
  ASSERT_EQ(rulings.size(), 4u);  // one ruling a corner
  // The ruling whose normal faces 45 degrees: the corner (+A, +B), 2-M2.
  const SurfaceLayout flat = LayOutSurface(rulings, 0, 0, d.A3, d.B3, d.H);
  const auto ring = RingOf(d);
  // The plain pattern's names of the engine's corners, by their place in space.
  std::map<std::string, Point> engine;
  const char* names[][2] = {{"2", "M2"}, {"1", "M1"}, {"0", "M"}, {"3", "M3"}};
  for (std::size_t i = 0; i + 1 < flat.bottom.size(); ++i) {
    const SurfaceRuling& r = rulings[flat.rulings[i]];
    for (int e = 0; e < 4; ++e) {
      if (Distance3(r.bottom, ring[2 * e].bottom) < 1e-9 && Distance3(r.top, ring[2 * e].top) < 1e-9) {
        engine[ring[2 * e].bottom_name] = flat.bottom[i];
        engine[ring[2 * e].top_name] = flat.top[i];
      }
    }
  }
  (void)names;
  engine["4"] = flat.bottom.back();
  engine["M4"] = flat.top.back();
  ASSERT_EQ(engine.size(), 10u);
  std::map<std::string, Point> plain;
  for (int p = 0; p < kPointCount; ++p) {
    plain[PointLabel(static_cast<PointName>(p))] = c.layout.points[static_cast<std::size_t>(p)];
  }
  const double size = std::max({d.A1, d.B1, d.H});
  for (const auto& [a, pa] : plain) {
    for (const auto& [b, pb] : plain) {
      EXPECT_NEAR(Distance(engine[a], engine[b]), Distance(pa, pb), 1e-9 * size) << a << "-" << b;
    }
  }
}

// Every pair of section kinds, shifted anywhere (the top even wholly
// beside the bottom): every ruling and every edge step at its length in
// space, one orientation throughout, the flat area the lateral area.
TEST(TransitionSurfacePropertyTest, EveryPairOfKinds) {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  auto shape = [&](int kind) {
    const double A = 100 + 2000 * unit(rng), B = 100 + 2000 * unit(rng);
    switch (kind) {
      case 0: return SectionShape{A / 2, B / 2, 0};
      case 1: return SectionShape{A / 2, B / 2, std::min(A, B) / 2 * unit(rng)};
      case 2: return SectionShape{A / 2, A / 2, A / 2};
      default: return SectionShape{std::max(A, B) / 2, std::min(A, B) / 2, std::min(A, B) / 2};
    }
  };
  for (int n = 0; n < 160; ++n) {
    const SectionShape bottom = shape(n % 4), top = shape(n / 4 % 4);
    double sa = (unit(rng) - 0.5) * 4000, sb = (unit(rng) - 0.5) * 4000;
    if (n % 5 == 0) sa = (n % 2 == 0 ? 1 : -1) * (bottom.a + top.a + 50 * unit(rng));  // wholly beside it
    const double h = 50 + 3000 * unit(rng);
    const auto rulings = WalkSections(bottom, top, sa, sb, h, 24);
    const int first = static_cast<int>(unit(rng) * static_cast<double>(rulings.size()));
    const std::string where = "set " + std::to_string(n) + " kinds " + std::to_string(n % 4) + "/" +
                              std::to_string(n / 4 % 4) + " shift " + std::to_string(sa) + "," +
                              std::to_string(sb) + " h " + std::to_string(h);
    SurfaceLayout flat;
    try {
      flat = LayOutSurface(rulings, first, first, sa, sb, h);
    } catch (const Error& e) {
      FAIL() << where << ": " << e.what();
    }
    const double size = std::max({bottom.a, bottom.b, top.a, top.b, h, std::fabs(sa), std::fabs(sb)});
    for (std::size_t i = 0; i < flat.rulings.size(); ++i) {
      const SurfaceRuling& r = rulings[flat.rulings[i]];
      ASSERT_NEAR(Distance(flat.bottom[i], flat.top[i]), Distance3(r.bottom, r.top), 1e-9 * size) << where;
      if (i == 0) continue;
      const SurfaceRuling& p = rulings[flat.rulings[i - 1]];
      ASSERT_NEAR(Distance(flat.bottom[i], flat.bottom[i - 1]), Distance3(r.bottom, p.bottom), 1e-9 * size)
          << where;
      ASSERT_NEAR(Distance(flat.top[i], flat.top[i - 1]), Distance3(r.top, p.top), 1e-9 * size) << where;
      // The quad's diagonal too: both triangles are laid true; on a flat
      // face, the other diagonal as well.
      ASSERT_NEAR(Distance(flat.top[i - 1], flat.bottom[i]), Distance3(p.top, r.bottom), 1e-9 * size)
          << where;
      if (SameAngle(p.phi, r.phi)) {
        ASSERT_NEAR(Distance(flat.bottom[i - 1], flat.top[i]), Distance3(p.bottom, r.top), 1e-9 * size)
            << where;
      }
    }
    ASSERT_NEAR(flat.area, flat.lateral_area, 1e-6 * flat.lateral_area) << where;
    // Each section's developed edge is its perimeter, 2 (A + B) less what
    // the round corners take, to 0.01 mm.
    auto perimeter = [](const SectionShape& s) {
      return 4 * (s.a + s.b) - 8 * s.r + 2 * std::numbers::pi * s.r;
    };
    double bottom_edge = 0, top_edge = 0;
    for (std::size_t i = 1; i < flat.bottom.size(); ++i) {
      bottom_edge += Distance(flat.bottom[i], flat.bottom[i - 1]);
      top_edge += Distance(flat.top[i], flat.top[i - 1]);
    }
    ASSERT_NEAR(bottom_edge, perimeter(bottom), 0.01) << where;
    ASSERT_NEAR(top_edge, perimeter(top), 0.01) << where;
    // One orientation: every strip between two rulings, b0 b1 t1 t0, turns
    // the same way.
    int positive = 0, negative = 0;
    for (std::size_t i = 1; i < flat.rulings.size(); ++i) {
      const Point quad[] = {flat.bottom[i - 1], flat.bottom[i], flat.top[i], flat.top[i - 1]};
      double twice = 0;
      for (int k = 0; k < 4; ++k) {
        twice += quad[k].x * quad[(k + 1) % 4].y - quad[(k + 1) % 4].x * quad[k].y;
      }
      if (std::fabs(twice) < 1e-9 * size * size) continue;
      (twice > 0 ? positive : negative) += 1;
    }
    ASSERT_TRUE(positive == 0 || negative == 0) << where << ": " << positive << " and " << negative;
  }
}

GeneralInput Input(const char* bottom, const char* top, double A3, double B3, double H) {
  GeneralInput in;
  EXPECT_EQ(ParseSection(bottom, in.bottom), "");
  EXPECT_EQ(ParseSection(top, in.top), "");
  in.A3 = A3;
  in.B3 = B3;
  in.H = H;
  in.S = 0.5;
  return in;
}

// The rectangular piece as a general transition, opened at 45 degrees with
// the thickness allowance: its named points are the plain pattern's, up to
// a rigid motion.
TEST(GeneralTransitionTest, SpecPieceByName) {
  GeneralInput in = Input("500x600", "200x150", 80, 100, 300);
  in.dims = DimsMeasure::Allowance;
  in.seam_deg = 45;
  ASSERT_FALSE(CheckGeneral(in));
  const GeneralCalculation whole = CalculateGeneral(in);
  ASSERT_EQ(whole.pieces.size(), 1u);
  const GeneralPiece& g = whole.pieces[0];
  const Calculation c = OpredTipaRazv(*CheckInput({}).accepted);
  const std::map<std::string, std::string> plain_of = {
      {"н0", "2"}, {"н1", "1"}, {"н2", "0"}, {"н3", "3"}, {"н0'", "4"},
      {"в0", "M2"}, {"в1", "M1"}, {"в2", "M"}, {"в3", "M3"}, {"в0'", "M4"}};
  ASSERT_EQ(g.points.size(), 10u);
  std::map<std::string, Point> plain;
  for (int p = 0; p < kPointCount; ++p) {
    plain[PointLabel(static_cast<PointName>(p))] = c.layout.points[static_cast<std::size_t>(p)];
  }
  for (const GeneralPoint& a : g.points) {
    for (const GeneralPoint& b : g.points) {
      EXPECT_NEAR(Distance(a.flat, b.flat), Distance(plain[plain_of.at(a.name)], plain[plain_of.at(b.name)]),
                  1e-9 * 600)
          << a.name << "-" << b.name;
    }
  }
  EXPECT_EQ(g.folds.size(), 3u);  // 1-M1, 0-M, 3-M3
  EXPECT_TRUE(g.rolls.empty());
}

// Rectangle to circle: every mark is the flat distance it names, along a
// ruling its length in space, along a curve the developed chord, a little
// longer than the chord in space; roll lines at the divisions.
TEST(GeneralTransitionTest, RectangleToCircleMarks) {
  const GeneralCalculation whole = CalculateGeneral(Input("600x500", "d300", 60, -40, 400));
  const GeneralPiece& g = whole.pieces[0];
  // Below: the seam, four corners, the seam's copy; above: the divisions
  // (the seam is one) and the seam's copy.
  int bottoms = 0, tops = 0;
  for (const GeneralPoint& p : g.points) (p.name.starts_with("н") ? bottoms : tops) += 1;
  EXPECT_EQ(bottoms, 6);
  EXPECT_EQ(tops, 25);
  EXPECT_EQ(g.folds.size(), 0u);
  EXPECT_EQ(g.rolls.size(), 20u);  // five inside each quarter
  for (const GeneralMark& m : g.marks) {
    const GeneralPoint& p = g.points[m.point];
    if (m.from1 >= 0) EXPECT_NEAR(m.distance1, Distance(p.flat, g.points[m.from1].flat), 1e-9);
    if (m.from2 >= 0) EXPECT_NEAR(m.distance2, Distance(p.flat, g.points[m.from2].flat), 1e-9);
    if (m.from1 < 0) continue;
    const GeneralPoint& q = g.points[m.from1];
    const double space = Distance3(p.space, q.space);
    if (p.name[0] == q.name[0] || (p.name.size() > 2 && q.name.size() > 2 && p.name.substr(0, 2) == q.name.substr(0, 2))) {
      EXPECT_GE(m.distance1, space - 1e-9) << p.name << " from " << q.name;
      EXPECT_LT(m.distance1, space * 1.01 + 1e-9) << p.name << " from " << q.name;
    }
  }
  // Each top point from the bottom point of its ruling: the ruling's
  // length in space.
  for (const GeneralMark& m : g.marks) {
    const GeneralPoint& p = g.points[m.point];
    if (!p.name.starts_with("в")) continue;
    const int bottom = m.from2 >= 0 ? m.from2 : m.from1;
    EXPECT_NEAR(m.from2 >= 0 ? m.distance2 : m.distance1, Distance3(p.space, g.points[bottom].space), 1e-6)
        << p.name;
  }
  EXPECT_NEAR(whole.developed_area, whole.lateral_area, 1e-6 * whole.lateral_area);
}

// Two and four pieces hold the whole piece: the same area, each cut's two
// copies equally long, every piece from one cut to the next.
TEST(GeneralTransitionTest, PiecesHoldTheWhole) {
  GeneralInput in = Input("700x500r60", "o400x200", -80, 120, 450);
  const GeneralCalculation one = CalculateGeneral(in);
  for (int pieces : {2, 4}) {
    in.pieces = pieces;
    in.seam_deg = 30;
    ASSERT_FALSE(CheckGeneral(in));
    const GeneralCalculation g = CalculateGeneral(in);
    ASSERT_EQ(g.pieces.size(), static_cast<std::size_t>(pieces));
    EXPECT_NEAR(g.developed_area, one.developed_area, 1e-9 * one.developed_area) << pieces;
    for (int k = 0; k < pieces; ++k) {
      const GeneralPiece& p = g.pieces[k];
      const GeneralPiece& next = g.pieces[(k + 1) % pieces];
      EXPECT_NEAR(p.to_deg, next.from_deg, 1e-12);
      // The cut at the end of this piece and at the start of the next.
      const GeneralPoint &b = p.points[p.points.size() - 2], &t = p.points.back();
      const double here = Distance(b.flat, t.flat);
      const double there = Distance(next.points[0].flat, next.points[1].flat);
      EXPECT_NEAR(here, there, 1e-9 * 1000) << pieces << " piece " << k + 1;
      EXPECT_EQ(p.points.front().name, "н0");
    }
  }
  in.pieces = 3;
  EXPECT_EQ(*CheckGeneral(in), "pieces: 1, 2 or 4");
}

// The points are named in lower case, so that they never read as the
// dimension letters H and B: bottom points н0, н1, … and top points в0,
// в1, … in the order struck from the seam, the seam's second copies н0'
// and в0' at the end of a single piece; the report names them alike.
TEST(GeneralTransitionTest, PointsNamedInLowerCaseFromTheSeam) {
  const struct {
    const char *bottom, *top;
    int pieces;
  } cases[] = {{"600x500", "d300", 1}, {"500x600", "200x150", 1}, {"700x500r60", "o400x200", 2},
               {"d500", "d300", 4}, {"500x600", "200x150", 4}};
  for (const auto& c : cases) {
    GeneralInput in = Input(c.bottom, c.top, 60, -40, 400);
    in.pieces = c.pieces;
    const std::string where = std::string(c.bottom) + " to " + c.top + " in " + std::to_string(c.pieces);
    ASSERT_FALSE(CheckGeneral(in)) << where;
    const GeneralCalculation g = CalculateGeneral(in);
    std::vector<std::string> names;
    for (const GeneralPiece& p : g.pieces) {
      // A single piece's last bottom and last top point are the seam's
      // second copies.
      std::size_t last[2] = {0, 0};
      for (std::size_t i = 0; i < p.points.size(); ++i) last[p.points[i].space.z < in.H / 2 ? 0 : 1] = i;
      int bottoms = 0, tops = 0;
      for (std::size_t i = 0; i < p.points.size(); ++i) {
        const GeneralPoint& q = p.points[i];
        const bool bottom = q.space.z < in.H / 2;
        const bool copy = c.pieces == 1 && i == last[bottom ? 0 : 1];
        const std::string expected = std::string(bottom ? "н" : "в") +
                                     (copy ? std::string("0'") : std::to_string(bottom ? bottoms++ : tops++));
        EXPECT_EQ(q.name, expected) << where << " point " << i;
        names.push_back(q.name);
      }
    }
    const GeneralReport report = MakeGeneralReport(g);
    std::size_t marked = 0;
    for (const std::string& line : report.lines) {
      if (!line.starts_with("(")) continue;
      const std::string name = line.substr(1, line.find(')') - 1);
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << where << ": " << line;
      // No capital Н or В anywhere in a marking line.
      for (const char* upper : {"Н", "В"}) EXPECT_EQ(line.find(upper), std::string::npos) << where << ": " << line;
      ++marked;
    }
    EXPECT_EQ(marked, names.size()) << where;
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(),
                        "Точки низа н, верха в, от шва; развертка показана с внутренней стороны детали."),
              report.lines.end())
        << where;
  }
}

// Every pair of kinds again through the whole engine, with every seam
// direction and piece count: the pieces are cut out whole (no outline
// crosses itself), keep one orientation, share their cuts, and together
// hold the surface's area and both sections' marking points.
TEST(GeneralTransitionPropertyTest, EverySeamAndPieceCount) {
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> unit(0, 1);
  auto section = [&](int kind) {
    const double A = 100 + 1500 * unit(rng), B = 100 + 1500 * unit(rng);
    switch (kind) {
      case 0: return Section{SectionKind::Rectangle, A, B, 0};
      case 1: return Section{SectionKind::Rounded, A, B, std::min(A, B) / 2 * unit(rng)};
      case 2: return Section{SectionKind::Circle, A, A, A / 2};
      default: return Section{SectionKind::Oval, std::max(A, B), std::min(A, B), std::min(A, B) / 2};
    }
  };
  const double seams[] = {0, 45, 90, 135, 180, 225, 270, 315};
  for (int n = 0; n < 96; ++n) {
    GeneralInput in;
    in.bottom = section(n % 4);
    in.top = section(n / 4 % 4);
    in.dims = DimsMeasure::Mean;
    in.S = 1;
    in.H = 50 + 2000 * unit(rng);
    in.A3 = (unit(rng) - 0.5) * 3000;
    in.B3 = (unit(rng) - 0.5) * 3000;
    if (n % 6 == 0) in.B3 = in.bottom.B / 2 + in.top.B / 2 + 20;  // the top wholly beside the bottom
    in.seam_deg = n % 3 == 0 ? 360 * unit(rng) : seams[n % 8];
    in.pieces = std::array{1, 2, 4}[n % 3];
    in.divisions = 8 * (1 + n % 4);
    const std::string where = "set " + std::to_string(n) + " " + SectionText(in.bottom) + " to " +
                              SectionText(in.top) + " A3 " + std::to_string(in.A3) + " B3 " + std::to_string(in.B3) +
                              " H " + std::to_string(in.H) + " seam " + std::to_string(in.seam_deg) +
                              " pieces " + std::to_string(in.pieces) + " divisions " + std::to_string(in.divisions);
    ASSERT_FALSE(CheckGeneral(in)) << where;
    GeneralCalculation g;
    try {
      g = CalculateGeneral(in);
    } catch (const Error& e) {
      FAIL() << where << ": " << e.what();
    }
    ASSERT_EQ(g.pieces.size(), static_cast<std::size_t>(in.pieces)) << where;
    const double size = std::max({in.bottom.A, in.bottom.B, in.top.A, in.top.B, in.H});
    double area = 0;
    int bottoms = 0, tops = 0;
    for (std::size_t k = 0; k < g.pieces.size(); ++k) {
      const GeneralPiece& p = g.pieces[k];
      const GeneralPiece& next = g.pieces[(k + 1) % g.pieces.size()];
      ASSERT_TRUE(IsSimplePolygon(p.blank.outline)) << where << " piece " << k + 1;
      // The outline runs the bottom forward and the top back: seen from
      // inside the piece, every piece turns the same way.
      ASSERT_LT(SignedArea(p.blank.outline), 0) << where << " piece " << k + 1;
      area += p.developed_area;
      const auto& [b, t] = p.blank.cuts.back();
      const auto& [next_b, next_t] = next.blank.cuts.front();
      ASSERT_NEAR(Distance(b, t), Distance(next_b, next_t), 1e-9 * size) << where;
      for (const GeneralPoint& q : p.points) (q.name.starts_with("н") ? bottoms : tops) += 1;
    }
    ASSERT_NEAR(area, g.lateral_area, 1e-6 * g.lateral_area) << where;
    // At least each corner of a rectangle, and each division of a full
    // turn of a curve, is a marking point.
    auto marks = [&](const Section& s) { return s.kind == SectionKind::Rectangle ? 4 : in.divisions; };
    ASSERT_GE(bottoms, marks(in.bottom)) << where;
    ASSERT_GE(tops, marks(in.top)) << where;
  }
}

TEST(GeneralTransitionTest, ChecksNameWhatIsWrong) {
  GeneralInput in = Input("500x600", "d300", 0, 0, 300);
  EXPECT_FALSE(CheckGeneral(in));
  in.H = 2;
  EXPECT_EQ(*CheckGeneral(in), "H: the height is at least 5 S");
  in.H = 300;
  in.top.A = in.top.B = 1;
  EXPECT_EQ(*CheckGeneral(in), "top: every side and diameter is at least 4 S");
  in.top.A = in.top.B = 300;
  in.divisions = 30;
  EXPECT_EQ(*CheckGeneral(in), "divisions: a multiple of 4 from 8 to 360");
}

}  // namespace
}  // namespace pertrak
