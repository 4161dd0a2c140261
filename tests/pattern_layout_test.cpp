/*
 * Checks the flat pattern worked out for a duct piece, first against stored coordinates and then
 * against geometric rules. The fixed tests turn field texts into a Calculation and compare its
 * layout point by point. The property test draws texts from DimensionSource, passes them through
 * CheckInput and OpredTipaRazv, and repeats each placement step's side and radii on the result.
 * The same accepted input then goes to CheckShopPieces with each set of shop options, which
 * compares the cut pieces with the shape in space and with the plain development. The draws share
 * one random generator, so their order decides which pieces are tested.
 */
#include "geometry/pattern_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "input/errors.h"
#include "input/number_text.h"
#include "geometry/allowance_outline.h"
#include "geometry/calculation.h"
#include "geometry/shop_calculation.h"
#include "tests/pieces.h"

namespace pertrak {
namespace {

using enum PointName;

using testing::CalculateTexts;

double Distance(const Point& a, const Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

struct Expected {
  PointName name;
  double x, y;
};

// The tolerance is absolute and applies to x and y separately, so callers pass half a unit of the
// last decimal they list, such as 0.005 for two decimals.
void ExpectPoints(const PatternLayout& layout,
                  std::initializer_list<Expected> points, double tolerance) {
  for (const Expected& e : points) {
    EXPECT_NEAR(layout[e.name].x, e.x, tolerance) << PointLabel(e.name);
    EXPECT_NEAR(layout[e.name].y, e.y, tolerance) << PointLabel(e.name);
  }
}

TEST(PatternLayoutTest, DefaultPiece) {
  const Calculation c = CalculateTexts({});
  ExpectPoints(c.layout,
               {{P0, 0, 0},
                {M, 0, 498.5228},
                {M1, 113.5111, 596.1129},
                {P1, 454.7383, 390.9568},
                {M2, 98.6384, 795.2534},
                {P2, 417.5224, 889.2641},
                {M3, -177.1717, 590.6547},
                {P3, -443.3352, 230.5408},
                {M4, -195.4114, 739.2344},
                {P4, -516.4051, 825.7676}},
               0.00005);
  // Type 2 because the M points do not stand above the P points: M2 is at 795.25 under P2 at
  // 889.26, and M4 at 739.23 under P4 at 825.77.
  EXPECT_EQ(c.layout.pattern_type, 2);
  // The blank holds the pattern: from point 4 on the left to point 1 on the
  // right, from point 0 up to point 2.
  EXPECT_NEAR(c.layout.G1, 971.1434435117318, 1e-9);
  EXPECT_NEAR(c.layout.G2, 889.2640646982358, 1e-9);
}

TEST(PatternLayoutTest, TallPieceIsTypeOne) {
  FieldTexts t;
  t.H = "600";
  const Calculation c = CalculateTexts(t);
  // Here both M points are higher, 957.75 over 696.30 and 903.05 over 637.06, which makes type 1.
  // The height G2 is then the y of M2 rather than that of P2.
  EXPECT_EQ(c.layout.pattern_type, 1);
  ExpectPoints(c.layout,
               {{M2, 238.20, 957.75},
                {P2, 796.92, 696.30},
                {M4, -279.81, 903.05},
                {P4, -836.39, 637.06}},
               0.005);
  // Adding the rounded x values above gives 796.92 + 836.39 = 1633.31. The expected 1633.30 comes
  // from the unrounded ones, so don't derive it from the table.
  EXPECT_NEAR(c.layout.G1, 1633.30, 0.005);
  EXPECT_NEAR(c.layout.G2, 957.75, 0.005);
}

TEST(PatternLayoutTest, CentredSquareIsSymmetric) {
  FieldTexts t;
  t.A1 = "500";
  t.B1 = "500";
  t.A2 = "200";
  t.B2 = "200";
  t.A3 = "0";
  t.B3 = "0";
  const Calculation c = CalculateTexts(t);
  ExpectPoints(c.layout,
               {{M1, 182.30, 448.95},
                {M3, -182.30, 448.95},
                {P1, 456.16, 204.00},
                {P3, -456.16, 204.00},
                {P2, 608.21, 680.00},
                {P4, -608.21, 680.00}},
               0.005);
  // Mirror pairs are compared with each other at 1e-9, far tighter than the table's two decimals,
  // so a small lopsidedness shows even where both values round alike.
  for (auto [right, left] : {std::pair{M1, M3}, {P1, P3}, {P2, P4}, {M2, M4}}) {
    EXPECT_NEAR(c.layout[right].x, -c.layout[left].x, 1e-9);
    EXPECT_NEAR(c.layout[right].y, c.layout[left].y, 1e-9);
  }
  EXPECT_NEAR(c.layout[P2].y - c.layout[M2].y, 40.82, 0.005);
  EXPECT_EQ(c.layout.pattern_type, 2);
  // The half width is known only to 0.005, and doubling it doubles that error, hence the wider
  // tolerance.
  EXPECT_NEAR(c.layout.G1, 2 * 608.21, 0.01);
  EXPECT_NEAR(c.layout.G2, 680.00, 0.005);
}

TEST(PatternLayoutTest, StraightPrismIsAPlainStrip) {
  const Calculation c = CalculateTexts(testing::PrismTexts());
  // Expected positions use the dimensions the calculation worked with, not the typed texts, so the
  // test holds whatever measure those dimensions are in.
  const double A1 = c.dims.A1, B1 = c.dims.B1;
  ExpectPoints(c.layout,
               {{M1, B1, 300},
                {P1, B1, 0},
                {M2, B1 + A1, 300},
                {P2, B1 + A1, 0},
                {M3, -A1, 300},
                {P3, -A1, 0},
                {M4, -A1 - B1, 300},
                {P4, -A1 - B1, 0}},
               1e-9);
  EXPECT_NEAR(c.layout.G1, 2198.78, 0.005);
  // The strip runs from -A1 - B1 to B1 + A1, so its length is twice the sum of the sides: 2 *
  // 1099.39 = 2198.78.
  EXPECT_NEAR(c.layout.G1, 2 * (A1 + B1), 1e-9);
  EXPECT_NEAR(c.layout.G2, 300.00, 1e-9);
  // Both seam edges stand vertical.
  EXPECT_NEAR(c.layout[P2].x, c.layout[M2].x, 1e-9);
  EXPECT_NEAR(c.layout[P4].x, c.layout[M4].x, 1e-9);
}

TEST(PatternLayoutTest, NearlyStraightSideStaysAccurate) {
  // B2 a hundred-thousandth short of B1: M1 and 1 are almost on one vertical.
  FieldTexts t = testing::PrismTexts();
  t.B2 = "599.99999";
  const Calculation c = CalculateTexts(t);
  // The points must stay where the true prism has them. The allowed 1e-4 is ten times the change
  // made to B2, so an error magnified by the near-alignment would fail.
  EXPECT_NEAR(c.layout[M2].x, c.dims.B1 + c.dims.A1, 1e-4);
  EXPECT_NEAR(c.layout[M2].y, 300, 1e-4);
}

// Random accepted dimension sets, limits included.
class DimensionSource {
 public:
  // A fixed seed repeats the same sets on each run with one standard library. The distributions'
  // algorithms are left to the library, so another one may draw different sets.
  explicit DimensionSource(unsigned seed) : rng_(seed) {}

  // S is drawn first because the lower limits of the others are multiples of it. The top sides
  // follow, then the bottom sides built on them, which keeps A2 <= A1 <= B1 and B2 <= B1. Several
  // values are put exactly on their limit with a set chance, since edge cases would otherwise
  // hardly come up.
  FieldTexts Next() {
    const double S = Pick(0.15) ? 0.1 : Uniform(0.1, 8);
    // The excess over the limit is spread evenly over its powers of ten, so a top barely larger
    // than the limit is as likely as a huge one.
    const double A2 = Pick(0.1) ? 4 * S : 4 * S + LogUniform(1e-3, 20000);
    const double B2 = Pick(0.1) ? 4 * S : 4 * S + LogUniform(1e-3, 20000);
    const double A1 = Pick(0.15) ? A2 : A2 + LogUniform(1e-3, 20000);
    // B1 must reach both A1 and B2, so it starts from the larger: with A1 = 300 and B2 = 450 it
    // starts at 450.
    double B1 = std::max(A1, B2);
    if (!Pick(0.15)) B1 += LogUniform(1e-3, 20000);
    const double H = Pick(0.1) ? 5 * S : 5 * S + LogUniform(1e-3, 50000);
    FieldTexts t;
    t.S = Text(S);
    t.A2 = Text(A2);
    t.B2 = Text(B2);
    t.A1 = Text(A1);
    t.B1 = Text(B1);
    t.H = Text(H);
    // The room for a shift is half the difference of the sides: 500 below and 300 above leave 100
    // either way. It is taken from the texts because those are what CheckInput will read.
    t.A3 = Text(Shift(ParseNumber(t.A1) / 2 - ParseNumber(t.A2) / 2));
    t.B3 = Text(Shift(ParseNumber(t.B1) / 2 - ParseNumber(t.B2) / 2));
    // Exactly straight folds: a straight duct, or a top flush with a corner
    // of the bottom, where edges of two faces line up in the pattern.
    if (Pick(0.05)) {
      // Equal sides need zero shifts, so the ones drawn earlier are overwritten too.
      t.A2 = t.A1;
      t.B2 = t.B1;
      t.A3 = t.B3 = "0";
    } else if (Pick(0.05)) {
      const double a = ParseNumber(t.A1) / 2 - ParseNumber(t.A2) / 2;
      const double b = ParseNumber(t.B1) / 2 - ParseNumber(t.B2) / 2;
      // Both shifts go to their full room, each with its own sign, which brings a top corner
      // straight above any one of the four bottom corners.
      t.A3 = Text(Pick(0.5) ? a : -a);
      t.B3 = Text(Pick(0.5) ? b : -b);
    }
    // A value generated at its limit may round a bit past it; move it back
    // by the last bit until the checks accept it.
    for (int tries = 0; tries < 8; ++tries) {
      const InputCheck check = CheckInput(t);
      // Nudging can only mend a limit, so any other kind of failure ends the loop. The failure is
      // read only when nothing was accepted.
      if (check.accepted || check.failure->kind != FailureKind::Limit) break;
      // A reference into t, so the assignment below changes the set itself and the next round
      // checks the new text.
      std::string& text = TextOf(t, check.failure->field);
      const double v = ParseNumber(text);
      const bool shift = check.failure->field == Field::A3 ||
                         check.failure->field == Field::B3;
      // Shifts move towards zero because their limit is an outer one; the other fields move up
      // from a lower one. Moving one value may push another past its limit, which is why several
      // rounds are allowed. A set still refused after them is returned as it is, and the caller
      // must check it again.
      text = Text(std::nextafter(v, shift ? 0.0 : HUGE_VAL));
    }
    return t;
  }

 private:
  bool Pick(double p) { return std::bernoulli_distribution(p)(rng_); }
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  // Both bounds must be above zero for the logarithm.
  double LogUniform(double lo, double hi) {
    return std::exp(Uniform(std::log(lo), std::log(hi)));
  }
  // Centre and each extreme get one chance in five, and the remaining two fifths fall in between.
  // The room must not be negative, which the order of the sides ensures.
  double Shift(double room) {
    switch (std::uniform_int_distribution<int>(0, 4)(rng_)) {
      case 0: return 0;
      case 1: return room;
      case 2: return -room;
      default: return Uniform(-room, room);
    }
  }
  static std::string Text(double v) {
    char buffer[40];
    // Seventeen significant digits bring back the very same double when read, so a nudge by the
    // last bit survives the trip through text.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
  }
  // Each draw advances this state, so adding or removing one changes all the sets after it.
  std::mt19937_64 rng_;
};

// Twice the signed area of the triangle, positive when b lies left of the way from o to a. For o
// (0, 0), a (2, 0) and b (0, 3) it is 2 * 3 = 6.
double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Every piece of a shop pattern is a development of its part of the piece:
// each triangle has its lengths in space and, seen from inside, its
// orientation; the pieces hold the whole developed area; both copies of a
// cut are equally long; every strip has its width; no outline crosses
// itself.
void CheckShopPieces(const AcceptedInput& input, const Calculation& plain,
                     const ShopOptions& options, const std::string& where) {
  ShopCalculation shop;
  try {
    shop = CalculateShop(input, options);
  } catch (const Error& e) {
    // Like the ASSERT macros below, this leaves only this function, so the caller has to look for
    // a fatal failure itself.
    FAIL() << where << ": " << e.what();
  }
  const auto ring = RingOf(shop.dims);
  long double x = 0, y = 0, z = 0;
  for (int k = 0; k < kRungCount; k += 2) {
    for (const Point3& p : {ring[k].bottom, ring[k].top}) x += p.x, y += p.y, z += p.z;
  }
  // The mean of eight corners, two ends on each of four rungs, gives a point within the piece from
  // which inside and outside can be told.
  const Point3 inside{double(x / 8), double(y / 8), double(z / 8)};
  auto length3 = [](const Point3& a, const Point3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  };
  // Points are placed one from another, so their error grows with the size
  // of the piece rather than of any one triangle.
  const double size = std::max({shop.dims.A1, shop.dims.B1, shop.dims.H});
  double area = 0;
  std::vector<double> first_copies, second_copies;
  for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
    const ShopPiece& piece = shop.pieces[k];
    const PieceLayout& layout = piece.layout;
    const std::string at = where + " piece " + std::to_string(k + 1);
    for (const Triangle& t : layout.triangles) {
      const Point &a = piece.points[t.a], &b = piece.points[t.b], &c = piece.points[t.c];
      const double scale = std::max({length3(t.space_a, t.space_b), length3(t.space_a, t.space_c),
                                     length3(t.space_b, t.space_c)});
      // Three side lengths fix a triangle except for its mirror image, which the orientation test
      // below rules out.
      ASSERT_NEAR(Distance(a, b), length3(t.space_a, t.space_b), 1e-9 * size) << at;
      ASSERT_NEAR(Distance(a, c), length3(t.space_a, t.space_c), 1e-9 * size) << at;
      ASSERT_NEAR(Distance(b, c), length3(t.space_b, t.space_c), 1e-9 * size) << at;
      const double ux = t.space_b.x - t.space_a.x, uy = t.space_b.y - t.space_a.y,
                   uz = t.space_b.z - t.space_a.z;
      const double vx = t.space_c.x - t.space_a.x, vy = t.space_c.y - t.space_a.y,
                   vz = t.space_c.z - t.space_a.z;
      // The triangle's normal multiplied by the direction from the inner point to the triangle:
      // positive when the normal points out of the piece.
      const double outward = (uy * vz - uz * vy) * (t.space_a.x - inside.x) +
                             (uz * vx - ux * vz) * (t.space_a.y - inside.y) +
                             (ux * vy - uy * vx) * (t.space_a.z - inside.z);
      const double flat = Cross(a, b, c);
      // The sign of a sliver's area is lost in rounding, so such triangles are passed over. With
      // size 1000 and longest side 500 the threshold is 0.0005.
      if (std::fabs(flat) > 1e-9 * size * scale) {
        // Seen from inside, a counter-clockwise triangle has its normal pointing at the viewer,
        // that is inward, so a positive flat area goes with a negative outward value.
        ASSERT_EQ(flat > 0, outward < 0) << at << ": a triangle is turned over";
      }
    }
    area += layout.developed_area;
    const auto [b0, t0] = layout.cuts.front();
    const auto [b1, t1] = layout.cuts.back();
    second_copies.push_back(Distance(piece.points[b0], piece.points[t0]));
    first_copies.push_back(Distance(piece.points[b1], piece.points[t1]));
    ASSERT_TRUE(IsSimplePolygon(piece.outline)) << at;
    // Each strip: some edge of the outline parallel to the marked edge at
    // the strip's width outside it.
    for (const auto& [p, q] : piece.marks) {
      const double length = Distance(p, q);
      bool found = false;
      for (std::size_t i = 0; i < piece.outline.size() && !found; ++i) {
        const Point& r = piece.outline[i];
        const Point& u = piece.outline[(i + 1) % piece.outline.size()];
        // Twice the triangle's area divided by its base is the height of r over the marked line.
        // With p (0, 0), q (10, 0) and r (0, -8) that is 80 / 10 = 8. An edge parallel to the mark
        // has both ends at one height.
        const double dr = std::fabs(Cross(p, q, r)) / length;
        const double du = std::fabs(Cross(p, q, u)) / length;
        const double w = dr;
        if (w > 0 && std::fabs(dr - du) < 1e-9 * std::max(1.0, length) &&
            (std::fabs(w - options.bottom) < 1e-9 * std::max(1.0, length) ||
             std::fabs(w - options.top) < 1e-9 * std::max(1.0, length) ||
             std::fabs(w - options.seam_first) < 1e-9 * std::max(1.0, length) ||
             std::fabs(w - options.seam_second) < 1e-9 * std::max(1.0, length))) {
          found = true;
        }
      }
      ASSERT_TRUE(found) << at << ": a strip without its width";
    }
  }
  // The model's face heights sqrt(E^2 - w^2) lose digits on nearly flat
  // faces of long pieces: the bound grows with the square of the size.
  ASSERT_NEAR(area, plain.model.developed_area,
              1e-9 * plain.model.developed_area + 1e-11 * size * size)
      << where;
  // The first copy of each cut ends one piece, the second starts the next.
  for (std::size_t k = 0; k < first_copies.size(); ++k) {
    // The index wraps round, so the last piece meets the first. A single piece is compared with
    // itself, its two seam edges having to match.
    const double second = second_copies[(k + 1) % second_copies.size()];
    ASSERT_NEAR(first_copies[k], second, 1e-9 * size) << where;
  }
}

ShopOptions ShopOptionSet(const char* seam, int pieces, double first, double second,
                          double bottom, double top, BlankTurn turn) {
  ShopOptions o;
  EXPECT_EQ(ParseSeam(seam, o.seam), "");
  o.pieces = pieces;
  o.dims = DimsMeasure::Allowance;
  o.seam_first = first;
  o.seam_second = second;
  o.bottom = bottom;
  o.top = top;
  o.rotate = turn;
  return o;
}

TEST(PatternLayoutPropertyTest, EveryAcceptedPieceDevelopsSoundly) {
  // Every seam and every number of pieces, with and without strips.
  const std::vector<ShopOptions> option_sets = {
      ShopOptionSet("0-M", 1, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("1-M1", 2, 0, 0, 0, 0, BlankTurn::Best),
      ShopOptionSet("2-M2", 4, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("3-M3", 1, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("I", 1, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("II", 2, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("III", 4, 0, 0, 0, 0, BlankTurn::Best),
      ShopOptionSet("IV", 2, 0, 0, 0, 0, BlankTurn::None),
      ShopOptionSet("0-M", 4, 0.25, 0.1, 0.05, 0.05, BlankTurn::Best),
      // Strips across straight folds, in one piece and in two.
      ShopOptionSet("2-M2", 1, 0, 0, 0.1, 0, BlankTurn::None),
      ShopOptionSet("III", 2, 0, 0, 0.1, 0.05, BlankTurn::None),
  };
  DimensionSource source(20261215);
  int accepted = 0;
  const int kSets = 20000;
  for (int n = 0; n < kSets; ++n) {
    const FieldTexts texts = source.Next();
    const InputCheck check = CheckInput(texts);
    if (!check.accepted) continue;  // rounding at a limit; rare
    ++accepted;
    // All eight texts go into the message, so a failing set can be typed in again without
    // rerunning the draws.
    const std::string where = "set " + std::to_string(n) + ": H " + texts.H +
                              " S " + texts.S + " A1 " + texts.A1 + " B1 " +
                              texts.B1 + " A2 " + texts.A2 + " B2 " + texts.B2 +
                              " A3 " + texts.A3 + " B3 " + texts.B3;
    Calculation c;
    try {
      c = OpredTipaRazv(*check.accepted);
    } catch (const Error& e) {
      ADD_FAILURE() << where << ": " << e.what();
      // A thrown error is recorded without ending the test, and the run goes on with the next set.
      continue;
    }
    const PatternLayout& layout = c.layout;
    for (int step = 0; step < 8; ++step) {
      const Placement& pl = kPlacements[step];
      const Point& c1 = layout[pl.first_centre];
      const Point& c2 = layout[pl.second_centre];
      const Point& apex = layout[pl.apex];
      const double cross = Cross(c1, c2, apex);
      // Two circles generally meet in two points, one on each side of the line of centres. The
      // side decides which is the apex, and an apex on the line itself fails either way.
      if (pl.side == Side::Left) {
        ASSERT_GT(cross, 0) << where << " step " << step + 1;
      } else {
        ASSERT_LT(cross, 0) << where << " step " << step + 1;
      }
      const auto radii = PlacementRadii(step, c.dims, c.model.lengths);
      const double scale =
          std::max({radii[0], radii[1], Distance(c1, c2)});
      ASSERT_NEAR(Distance(apex, c1), radii[0], 1e-9 * scale)
          << where << " step " << step + 1 << ", first radius";
      ASSERT_NEAR(Distance(apex, c2), radii[1], 1e-9 * scale)
          << where << " step " << step + 1 << ", second radius";
    }
    const double seam = Distance(layout[P2], layout[M2]);
    ASSERT_NEAR(Distance(layout[P4], layout[M4]), seam, 1e-9 * std::max(seam, c.dims.B1))
        << where;
    // The blank holds every point.
    const Point& origin = layout[P0];
    double min_x = origin.x, max_x = origin.x, min_y = origin.y, max_y = origin.y;
    for (const Point& p : layout.points) {
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y);
      max_y = std::max(max_y, p.y);
    }
    // The box is rebuilt from the points themselves, so G1 and G2 must agree with it to within a
    // few last bits.
    ASSERT_DOUBLE_EQ(layout.G1, max_x - min_x) << where;
    ASSERT_DOUBLE_EQ(layout.G2, max_y - min_y) << where;
    const bool type1 = layout[M2].y > layout[P2].y && layout[M4].y > layout[P4].y;
    ASSERT_EQ(layout.pattern_type, type1 ? 1 : 2) << where;
    for (const ShopOptions& options : option_sets) {
      CheckShopPieces(*check.accepted, c, options,
                      where + " seam " + CutName(options.seam) + " pieces " +
                          std::to_string(options.pieces));
      // Stops at the first bad piece; otherwise the remaining sets, with eleven option sets each,
      // would go on failing.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // More than 19800 of the 20000 sets must be accepted, so the test cannot pass by skipping its
  // input.
  EXPECT_GT(accepted, kSets * 99 / 100);
}

}  // namespace
}  // namespace pertrak
