/*
 * Checks the report built from a calculation: the two blank size labels, the eleven text lines and
 * the figures behind them. One test takes the start-up piece as calculated; the others overwrite
 * fields of a finished calculation before reporting, so the expected numbers can be worked out by
 * hand.
 */
#include "output/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/pieces.h"

namespace pertrak {
namespace {


TEST(ReportTest, StartUpPiece) {
  const Report r = RazvObshee(testing::CalculateTexts(), ShopOptions{});
  EXPECT_EQ(r.g1_label, "971.14");
  EXPECT_EQ(r.g2_label, "889.26");
  const std::array<std::string, 11> expected = {
      "(M): M_0= 498.52;",
      "(M1): M_M1= 149.70; M1_0= 606.82; (1): _0_1= 599.70; M1_1= 398.15;",
      "(M2): M1_M2= 199.70; M2_1= 538.76; (2): _1_2= 499.70; M2_2= 332.45;",
      "(M3): M_M3= 199.70; M3_0= 616.65; (3): _0_3= 499.70; M3_3= 447.80;",
      "(M4): M3_M4= 149.70; M4_3= 565.89; (4): _3_4= 599.70; M4_4= 332.45;",
      // The blank is 971.14 x 889.26: 0.864 m^2 x 0.5 mm.
      "Заготовка: площадь 0.864 кв. м;",
      "вес (кг): стальная - 3.390; алюминиевая - 1.170;",
      "медная - 3.800.",
      "Развертка: площадь 0.525 кв. м;",
      "вес (кг): стальная - 2.062; алюминиевая - 0.712;",
      "медная - 2.312.",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.lines[i], expected[i]) << "line " << i + 1;
  }
  std::string joined = expected[0];
  for (std::size_t i = 1; i < expected.size(); ++i) joined += "\r" + expected[i];
  const std::string text = r.Text();
  EXPECT_EQ(text, joined);
  // Eleven lines take ten separators: a carriage return stands between lines, with none after the
  // last and no line feeds.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 10);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

// The blank is 1000 x 400 mm, 0.4 square metres; at 1 mm thick that is 0.0004 cubic metres, and
// 3.140 kg of steel means 7850 kg per cubic metre. The pattern's 0.3 square metres give 2.355 kg
// in the same way. Its area comes from the model, not from G1 and G2.
TEST(ReportTest, MassesAndAreas) {
  Calculation c = testing::CalculateTexts();
  c.layout.G1 = 1000;
  c.layout.G2 = 400;
  c.entered.S = 1;
  c.model.developed_area = 300000;
  const Report r = RazvObshee(c, ShopOptions{});
  EXPECT_EQ(r.lines[5], "Заготовка: площадь 0.400 кв. м;");
  EXPECT_EQ(r.lines[6], "вес (кг): стальная - 3.140; алюминиевая - 1.084;");
  EXPECT_EQ(r.lines[7], "медная - 3.520.");
  EXPECT_EQ(r.lines[8], "Развертка: площадь 0.300 кв. м;");
  EXPECT_EQ(r.lines[9], "вес (кг): стальная - 2.355; алюминиевая - 0.813;");
  EXPECT_EQ(r.lines[10], "медная - 2.640.");
  EXPECT_EQ(r.figures.blank_area, 400000);

  // The masses follow the entered thickness; the areas do not.
  c.entered.S = 2;
  const Report doubled = RazvObshee(c, ShopOptions{});
  // Exact equality holds because doubling a binary floating-point number does not round.
  EXPECT_EQ(doubled.figures.blank.steel, 2 * r.figures.blank.steel);
  EXPECT_EQ(doubled.figures.pattern.copper, 2 * r.figures.pattern.copper);
  EXPECT_EQ(doubled.lines[5], r.lines[5]);
  EXPECT_EQ(doubled.lines[8], r.lines[8]);
}

TEST(ReportTest, ZeroShowsAsZero) {
  Calculation c = testing::CalculateTexts();
  c.layout.G1 = 0;
  // Printed as it is, negative zero would show as -0.00, and it would also make the blank's area a
  // negative zero.
  c.layout.G2 = -0.0;
  const Report r = RazvObshee(c, ShopOptions{});
  EXPECT_EQ(r.g1_label, "0.00");
  EXPECT_EQ(r.g2_label, "0.00");
  EXPECT_EQ(r.lines[5], "Заготовка: площадь 0.000 кв. м;");
}

}  // namespace
}  // namespace pertrak
