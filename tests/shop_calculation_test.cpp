#include "geometry/shop_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "geometry/allowance_outline.h"
#include "geometry/blank_fit.h"
#include "geometry/calculation.h"
#include "tests/pieces.h"

namespace pertrak {
namespace {

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::map<std::string, Point> Named(const ShopPiece& piece) {
  std::map<std::string, Point> named;
  for (std::size_t i = 0; i < piece.layout.names.size(); ++i) {
    named[piece.layout.names[i]] = piece.points[i];
  }
  return named;
}

ShopOptions Options(CutPlace seam, int pieces) {
  ShopOptions o;
  o.seam = seam;
  o.pieces = pieces;
  return o;
}

// Opened along 2-M2 in one piece, the piece is laid out exactly as the plain
// pattern is: the same ten points under the same names.
TEST(ShopCalculationTest, OnePieceAlong2M2IsThePlainPattern) {
  for (const FieldTexts& texts : {FieldTexts{}, testing::PrismTexts()}) {
    const InputCheck check = CheckInput(texts);
    const Calculation plain = OpredTipaRazv(*check.accepted);
    const ShopCalculation shop = CalculateShop(*check.accepted, ShopOptions{});
    ASSERT_EQ(shop.pieces.size(), 1u);
    const auto named = Named(shop.pieces[0]);
    ASSERT_EQ(named.size(), 10u);
    for (int i = 0; i < kPointCount; ++i) {
      const char* label = PointLabel(static_cast<PointName>(i));
      ASSERT_TRUE(named.count(label)) << label;
      EXPECT_NEAR(named.at(label).x, plain.layout.points[i].x, 1e-9) << label;
      EXPECT_NEAR(named.at(label).y, plain.layout.points[i].y, 1e-9) << label;
    }
    EXPECT_NEAR(shop.pieces[0].G1, plain.layout.G1, 1e-9);
    EXPECT_NEAR(shop.pieces[0].G2, plain.layout.G2, 1e-9);
    EXPECT_NEAR(shop.developed_area, plain.model.developed_area, 1e-6);
  }
}

// Cut in four along the edges, the start-up piece falls into its four
// faces, each a trapezoid whose sides and diagonal are in the report:
// face I 0-1 599.70, M-M1 149.70, M_0 498.52, M1_1 398.15, M1_0 606.82.
TEST(ShopCalculationTest, StartUpPieceInFourAlongTheEdges) {
  const ShopCalculation shop = CalculateShop(*CheckInput({}).accepted, Options({false, 0}, 4));
  ASSERT_EQ(shop.pieces.size(), 4u);
  struct Face {
    const char *b0, *b1, *t0, *t1;  // bottom side b0-b1, top side t0-t1
    double bottom, top, edge0, edge1, diagonal;
    const char *d0, *d1;
  };
  // Pieces in ring order from 0-M: faces I, II, IV, III.
  const Face faces[] = {
      {"0", "1", "M", "M1", 599.70, 149.70, 498.52, 398.15, 606.82, "M1", "0"},
      {"1", "2", "M1", "M2", 499.70, 199.70, 398.15, 332.45, 538.76, "M2", "1"},
      {"2", "3", "M2", "M3", 599.70, 149.70, 332.45, 447.80, 565.89, "M2", "3"},
      {"3", "0", "M3", "M", 499.70, 199.70, 447.80, 498.52, 616.65, "M3", "0"},
  };
  for (int k = 0; k < 4; ++k) {
    const auto named = Named(shop.pieces[k]);
    const Face& f = faces[k];
    SCOPED_TRACE("piece " + std::to_string(k + 1));
    ASSERT_EQ(named.size(), 4u);
    EXPECT_NEAR(Distance(named.at(f.b0), named.at(f.b1)), f.bottom, 0.005);
    EXPECT_NEAR(Distance(named.at(f.t0), named.at(f.t1)), f.top, 0.005);
    EXPECT_NEAR(Distance(named.at(f.b0), named.at(f.t0)), f.edge0, 0.005);
    EXPECT_NEAR(Distance(named.at(f.b1), named.at(f.t1)), f.edge1, 0.005);
    EXPECT_NEAR(Distance(named.at(f.d0), named.at(f.d1)), f.diagonal, 0.005);
    EXPECT_TRUE(shop.pieces[k].folds.empty());
  }
  // Face areas 141642.66 + 113650.89 + 115427.97 + 154668.43.
  EXPECT_NEAR(shop.pieces[0].area, 141642.66, 0.01);
  EXPECT_NEAR(shop.pieces[1].area, 113650.89, 0.01);
  EXPECT_NEAR(shop.pieces[2].area, 115427.97, 0.01);
  EXPECT_NEAR(shop.pieces[3].area, 154668.43, 0.01);
  EXPECT_NEAR(shop.developed_area, 525389.95, 0.01);
}

TEST(ShopCalculationTest, DimensionsMeasureOutsideInsideOrMean) {
  FieldTexts texts;
  texts.S = "2";
  const AcceptedInput input = *CheckInput(texts).accepted;
  const std::pair<DimsMeasure, double> cases[] = {
      {DimsMeasure::Allowance, 500 - 2 * 0.60989842},
      {DimsMeasure::Outside, 498},
      {DimsMeasure::Inside, 502},
      {DimsMeasure::Mean, 500},
  };
  for (auto [measure, A1] : cases) {
    const Dims d = MeasuredDims(input, measure);
    EXPECT_NEAR(d.A1, A1, 1e-12) << DimsMeasureName(measure);
    EXPECT_NEAR(d.B2 - d.A2, -50, 1e-12) << DimsMeasureName(measure);
    EXPECT_EQ(d.H, 300);
    EXPECT_EQ(d.A3, 80);
  }
}

// Strips: a lap on a square has its exact width, notched corners where the
// outside opens, and a reflex corner cut along the bisector.
TEST(AllowanceOutlineTest, StripsNotchOpenCornersAndMitreClosedOnes) {
  const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  StripOutline s = OutlineWithStrips(square, {2, 0, 0, 0});
  EXPECT_EQ(s.outline.size(), 6u);  // the strip below, square ends
  EXPECT_NEAR(SignedArea(s.outline), 100 + 20, 1e-12);
  ASSERT_EQ(s.marks.size(), 1u);
  s = OutlineWithStrips(square, {2, 3, 0, 0});
  // Both strips, notched at (10, 0): area 100 + 20 + 30.
  EXPECT_NEAR(SignedArea(s.outline), 150, 1e-12);
  EXPECT_TRUE(IsSimplePolygon(s.outline));
  // An L shape: its reflex corner at (5, 5) mitres the two strips.
  const std::vector<Point> ell = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  s = OutlineWithStrips(ell, {0, 0, 1, 1, 0, 0});
  EXPECT_TRUE(IsSimplePolygon(s.outline));
  // Strip on (10,5)-(5,5) upwards and on (5,5)-(5,10) to the right meet on
  // the bisector at (6, 6): area 75 + 5 + 5 - 1 (the overlap cut away)...
  EXPECT_NEAR(SignedArea(s.outline), 75 + 4.5 + 4.5, 1e-12);
  EXPECT_FALSE(IsSimplePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
}

TEST(BlankFitTest, SmallestRectangleAndSheet) {
  // A square turned by 30 degrees: the smallest rectangle is the square.
  std::vector<Point> square;
  for (Point p : {Point{0, 0}, {100, 0}, {100, 100}, {0, 100}}) square.push_back(Turned(p, 0.5236));
  const Turn best = SmallestRectangle(square);
  EXPECT_NEAR(best.width, 100, 1e-9);
  EXPECT_NEAR(best.height, 100, 1e-9);
  // A 1000 x 10 strip fits a 800 x 800 sheet only across its diagonal.
  const std::vector<Point> strip = {{0, 0}, {1000, 0}, {1000, 10}, {0, 10}};
  const auto fit = FitSheet(strip, 800, 800);
  ASSERT_TRUE(fit);
  EXPECT_LE(fit->width, 800 + 1e-9);
  EXPECT_LE(fit->height, 800 + 1e-9);
  EXPECT_FALSE(FitSheet(strip, 600, 600));
}

}  // namespace
}  // namespace pertrak
