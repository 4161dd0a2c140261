#include "geometry/shop_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <random>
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

// A corner a rounding off straight is straight: the strip runs on across
// it as one, without a slit down to the corner.
TEST(AllowanceOutlineTest, NearlyStraightCornerCarriesTheStripAcross) {
  for (double off : {0.0, 1e-13, -1e-13, 4e-10}) {
    const std::vector<Point> pieces = {{0, 0}, {500, off}, {1000, 0}, {1000, 300}, {0, 300}};
    const StripOutline s = OutlineWithStrips(pieces, {10, 10, 0, 0, 0}, 1e-9 * 1000);
    EXPECT_TRUE(IsSimplePolygon(s.outline)) << off;
    EXPECT_EQ(s.outline.size(), 7u) << off;  // one point below the corner
    EXPECT_NEAR(LeastGapBetweenParts(s.outline), 10, 1e-6) << off;
    ASSERT_EQ(s.straight_corners.size(), 1u) << off;
    EXPECT_EQ(s.straight_corners[0].first, 1u);
  }
  // Beyond the tolerance the corner is a corner: notched down to it.
  const std::vector<Point> bent = {{0, 0}, {500, -1e-3}, {1000, 0}, {1000, 300}, {0, 300}};
  EXPECT_TRUE(OutlineWithStrips(bent, {10, 10, 0, 0, 0}, 1e-6).straight_corners.empty());
}

// Pieces whose bottom or top edges line up at a fold: a straight duct and
// tops flush with a bottom corner, in every seam, piece count and measure.
TEST(ShopCalculationTest, StraightFoldsGiveOneContinuousStrip) {
  struct Case {
    FieldTexts texts;
    double least_gap;  // of the piece in one, opened at 2-M2
  };
  auto texts = [](const char* A2, const char* B2, const char* A3, const char* B3) {
    FieldTexts t;
    t.A2 = A2;
    t.B2 = B2;
    t.A3 = A3;
    t.B3 = B3;
    return t;
  };
  const Case cases[] = {
      {texts("500", "600", "0", "0"), 10},
      {texts("200", "150", "-150", "225"), 8.3205029},
      {texts("200", "150", "150", "-225"), 7.0710678},
  };
  const char* seams[] = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};
  for (const Case& c : cases) {
    const AcceptedInput input = *CheckInput(c.texts).accepted;
    for (const char* seam : seams) {
      for (int pieces : {1, 2}) {
        for (DimsMeasure dims : {DimsMeasure::Allowance, DimsMeasure::Outside,
                                 DimsMeasure::Inside, DimsMeasure::Mean}) {
          ShopOptions o = Options({}, pieces);
          ASSERT_EQ(ParseSeam(seam, o.seam), "");
          o.dims = dims;
          o.bottom = 10;
          const std::string at = c.texts.A3 + "/" + c.texts.B3 + " seam " + seam + " pieces " +
                                 std::to_string(pieces) + " dims " +
                                 std::string(DimsMeasureName(dims));
          ShopCalculation shop;
          ASSERT_NO_THROW(shop = CalculateShop(input, o)) << at;
          std::size_t carried = 0;
          for (const ShopPiece& piece : shop.pieces) {
            EXPECT_GT(piece.least_gap, 7) << at;
            EXPECT_FALSE(piece.kerf_warning) << at;
            carried += piece.folds.size() - piece.layout.folds.size();
          }
          if (pieces == 1 && std::string(seam) == "2-M2" && dims == DimsMeasure::Allowance) {
            EXPECT_NEAR(shop.pieces[0].least_gap, c.least_gap, 1e-6) << at;
          }
          // Every fold that ends where the bottom runs straight on goes on
          // across the strip, 10 mm square to the bottom edge.
          for (const ShopPiece& piece : shop.pieces) {
            for (std::size_t f = piece.layout.folds.size(); f < piece.folds.size(); ++f) {
              const auto& [p, q] = piece.folds[f];
              EXPECT_GE(Distance(p, q), 10 - 1e-9) << at;
            }
          }
          if (c.texts.A3 == "0" && pieces == 1) EXPECT_GE(carried, 2u) << at;
        }
      }
    }
  }
}

// A strip wider than the piece is refused, naming the allowance; one wider
// than its edge is long is warned of.
TEST(ShopCalculationTest, StripWidthsAgainstThePiece) {
  const AcceptedInput input = *CheckInput({}).accepted;
  ShopOptions o;
  o.bottom = 1e20;
  try {
    CalculateShop(input, o);
    FAIL() << "accepted";
  } catch (const EAllowanceTooWide& e) {
    EXPECT_EQ(e.option, "bottom_allowance");
    EXPECT_STREQ(e.what(),
                 "the bottom allowance of 1e+20 mm is larger than piece 1 itself (971.14 mm "
                 "across)");
  }
  o = Options({}, 4);
  o.seam_first = 1e154;
  EXPECT_THROW(CalculateShop(input, o), EAllowanceTooWide);
  FieldTexts narrow;
  narrow.A1 = narrow.B1 = "100";
  narrow.A2 = narrow.B2 = "20";
  narrow.A3 = narrow.B3 = "0";
  o = Options({}, 1);
  o.top = 30;  // the top's sides are 19.70 long
  const ShopCalculation shop = CalculateShop(*CheckInput(narrow).accepted, o);
  EXPECT_EQ(shop.pieces[0].wide_strips.size(), 4u);
}

// Where a turn fits a sheet, exactly: checked against a fine sweep of
// random outlines and sheets.
TEST(BlankFitTest, SheetFitAgreesWithAFineSweep) {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> coordinate(0, 1000), side(100, 1400);
  int fits = 0;
  for (int n = 0; n < 300; ++n) {
    std::vector<Point> points(7);
    for (Point& p : points) p = {coordinate(rng), coordinate(rng) * 0.4};
    const double w = side(rng), h = side(rng);
    const std::optional<Turn> fit = FitSheet(points, w, h);
    const std::vector<Point> hull = ConvexHull(points);
    double least_area = INFINITY;
    bool swept = false;
    for (int k = 0; k < 36000; ++k) {
      const Turn t = ExtentTurned(hull, k * std::numbers::pi / 36000);
      if (t.width <= w && t.height <= h) {
        swept = true;
        least_area = std::min(least_area, t.width * t.height);
      }
    }
    if (swept) {
      ASSERT_TRUE(fit) << n;
      EXPECT_LE(fit->width, w * (1 + 1e-12)) << n;
      EXPECT_LE(fit->height, h * (1 + 1e-12)) << n;
      EXPECT_LE(fit->width * fit->height, least_area * (1 + 1e-12)) << n;
      ++fits;
    } else if (fit) {
      // A window narrower than the sweep's step: the turn found fits.
      EXPECT_LE(fit->width, w * (1 + 1e-12)) << n;
      EXPECT_LE(fit->height, h * (1 + 1e-12)) << n;
    }
  }
  EXPECT_GT(fits, 50);
}

// The outside check's piece fits in a window 0.0044 degrees wide.
TEST(BlankFitTest, NarrowWindowIsFound) {
  FieldTexts t;
  t.H = "1.314697265625";
  t.S = "0.262939453125";
  t.A1 = "3330.5";
  t.B1 = "120281";
  t.A2 = "999.625";
  t.B2 = "101002";
  t.A3 = "116.96875";
  t.B3 = "8084";
  ShopOptions o = Options({true, 1}, 4);
  o.dims = DimsMeasure::Inside;
  o.seam_first = o.seam_second = 15;
  o.bottom = 6.982;
  o.top = 8;
  o.rotate = BlankTurn::Best;
  o.sheet = SheetSize{23255.83376, 64710.43954};
  const ShopCalculation shop = CalculateShop(*CheckInput(t).accepted, o);
  for (const ShopPiece& piece : shop.pieces) {
    EXPECT_TRUE(piece.fits_sheet.value_or(false));
    EXPECT_LE(piece.G1, 23255.83376 * (1 + 1e-12));
    EXPECT_LE(piece.G2, 64710.43954 * (1 + 1e-12));
  }
  // 157.580 to 157.584 degrees, or the same half a turn less.
  EXPECT_NEAR(shop.pieces[1].turn * 180 / std::numbers::pi, 157.582 - 180, 0.003);
}

// A sheet alone keeps pieces that fit as laid out; the smallest rectangle
// asked for is the smallest that fits.
TEST(BlankFitTest, SheetAndBestTurn) {
  const AcceptedInput input = *CheckInput({}).accepted;
  struct Case {
    BlankTurn rotate;
    std::optional<SheetSize> sheet;
    double total_blank;  // mm^2
    bool turned;
  };
  const Case cases[] = {
      {BlankTurn::None, std::nullopt, 932966, false},
      {BlankTurn::None, SheetSize{2000, 2000}, 932966, false},
      {BlankTurn::Best, std::nullopt, 794852, true},
      {BlankTurn::Best, SheetSize{2000, 2000}, 794852, true},
  };
  for (const Case& c : cases) {
    ShopOptions o = Options({}, 4);
    o.rotate = c.rotate;
    o.sheet = c.sheet;
    const ShopCalculation shop = CalculateShop(input, o);
    double total = 0;
    bool turned = false;
    for (const ShopPiece& piece : shop.pieces) {
      total += piece.G1 * piece.G2;
      turned = turned || piece.turn != 0;
      if (c.sheet) EXPECT_TRUE(piece.fits_sheet.value_or(false));
    }
    EXPECT_NEAR(total, c.total_blank, 1) << static_cast<int>(c.rotate) << c.sheet.has_value();
    EXPECT_EQ(turned, c.turned);
  }
  // A piece that does not fit as laid out is turned to the smallest that fits.
  ShopOptions o = Options({}, 1);
  o.sheet = SheetSize{1000, 870};  // the piece is 971.14 x 889.26 as laid out
  const ShopPiece piece = CalculateShop(input, o).pieces[0];
  EXPECT_TRUE(piece.fits_sheet.value_or(false));
  EXPECT_NEAR(piece.turn * 180 / std::numbers::pi, -4.27, 0.01);
  EXPECT_NEAR(piece.G1, 936.06, 0.01);
  EXPECT_NEAR(piece.G2, 861.93, 0.01);
}

}  // namespace
}  // namespace pertrak
