// The figures the shop options, the bench figures and the general
// transition print: rounded to twelve significant digits before they are
// written, so that a value whose last bits differ between platforms (the
// x87's extended precision here, IEEE quad in WebAssembly) prints alike;
// and a blank that misses the sheet says by how much.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/general_report.h"
#include "output/marking_table.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

// `v` moved by `ulps` units in the last place, up or down.
double Moved(double v, int ulps) {
  for (int k = 0; k < std::abs(ulps); ++k) v = std::nextafter(v, ulps > 0 ? INFINITY : -INFINITY);
  return v;
}

// Values on a rounding edge of the decimals they are printed with: a few
// units in the last place either way print differently without the
// rounding. With it, each prints as the double nearest its decimal does.
struct Edge {
  const char* decimal;
  int decimals;
  const char* shown;
};
constexpr Edge kEdges[] = {
    {"226.75", 1, "226.8"},       {"132.45", 1, "132.4"},      {"606.85", 1, "606.9"},
    {"640.145", 2, "640.14"},     {"1226.195", 2, "1226.19"},  {"71.375", 2, "71.38"},
    {"-18.625", 2, "-18.63"},     {"0.215", 2, "0.21"},        {"0.0045", 3, "0.004"},
    {"2198.5555", 3, "2198.555"},
};

TEST(ShownFixedTest, ValuesOnARoundingEdgePrintAlikeWhateverTheirLastBits) {
  for (const Edge& e : kEdges) {
    const double v = std::strtod(e.decimal, nullptr);
    std::set<std::string> plain;
    for (int ulps = -8; ulps <= 8; ++ulps) {
      const double moved = Moved(v, ulps);
      EXPECT_EQ(ShownFixed(moved, e.decimals), e.shown) << e.decimal << " moved " << ulps;
      plain.insert(FormatFixed(moved, 9, e.decimals));
    }
    // The edge is real: written directly, the moved values part.
    EXPECT_EQ(plain.size(), 2u) << e.decimal;
  }
  // Far from an edge, the rounding changes nothing.
  for (double v : {0.0, 1.0, 498.5213, -3.14159, 1e-7, 123456789.123, 1e15}) {
    for (int decimals : {1, 2, 3}) EXPECT_EQ(ShownFixed(v, decimals), FormatFixed(v, 9, decimals)) << v;
  }
}

// The writers of those lines go through that rounding: the blank's lines,
// a piece's marks, the marking table and the bench lines read the same for
// values a few units in the last place apart.
TEST(ShownFixedTest, ReportLinesAreTheSameForValuesLastBitsApart) {
  ShopOptions options;
  options.pieces = 2;
  options.bottom = 10;
  options.sheet = SheetSize{2500, 1250};
  const ShopCalculation computed = CalculateShop(*CheckInput({}).accepted, options);
  ASSERT_FALSE(computed.pieces.empty());
  ASSERT_FALSE(computed.pieces[0].layout.placements.empty());

  std::vector<std::string> first_lines, first_bench;
  std::string first_csv;
  for (int ulps = -6; ulps <= 6; ++ulps) {
    ShopCalculation shop = computed;
    ShopPiece& piece = shop.pieces[0];
    piece.G1 = Moved(640.145, ulps);
    piece.G2 = Moved(1226.195, ulps);
    piece.turn = Moved(71.375, ulps) * std::numbers::pi / 180;
    piece.layout.anchor_length = Moved(606.855, ulps);
    piece.layout.placements[0].radius1 = Moved(0.215, ulps);
    PieceBench bench;
    bench.folds.push_back({piece.layout.placements[0].point, piece.layout.anchor_top, Moved(132.45, ulps)});
    bench.checks.push_back({piece.layout.anchor_bottom, piece.layout.anchor_top, Moved(226.745, ulps)});
    const std::vector<PieceBench> benches = {bench, PieceBench{}};

    const std::vector<std::string> lines = MakeShopReport(shop).lines;
    const std::vector<std::string> bench_lines = BenchLines(shop, benches);
    MarkingTable table = MakeMarkingTable(shop);
    AddBenchRows(table, shop, benches);
    const std::string csv = MarkingCsv(table);
    if (ulps == -6) {
      first_lines = lines;
      first_bench = bench_lines;
      first_csv = csv;
      // What is printed: the doubles nearest the decimals, written.
      const std::string text = [&] {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
      }();
      EXPECT_NE(text.find("Заготовка: 640.14 × 1226.19 мм"), std::string::npos) << text;
      EXPECT_NE(text.find("повернута на 71.38°"), std::string::npos) << text;
      EXPECT_NE(text.find("= 606.86;"), std::string::npos) << text;
      EXPECT_NE(text.find("= 0.21;"), std::string::npos) << text;
      EXPECT_NE(csv.find(",606.86,"), std::string::npos) << csv;
      EXPECT_NE(csv.find("132.4° ВВЕРХ"), std::string::npos) << csv;
      EXPECT_NE(csv.find("226.75 мм"), std::string::npos) << csv;
      continue;
    }
    EXPECT_EQ(lines, first_lines) << ulps;
    EXPECT_EQ(bench_lines, first_bench) << ulps;
    EXPECT_EQ(csv, first_csv) << ulps;
  }
}

// A blank that fits no turn of the sheet says by how much it misses, with
// digits enough to see it.
TEST(SheetMissTest, TheVerdictSaysByHowMuchTheBlankMisses) {
  struct Case {
    double G1, G2, sheet_width, sheet_height;
    const char* verdict;
  };
  const Case cases[] = {
      {846.8046, 1411.9986, 846.8, 1412,
       "На листе не помещается ни при каком повороте: заготовка шире листа на 0.0046 мм."},
      {1300, 700.25, 1250, 700,
       "На листе не помещается ни при каком повороте: заготовка шире листа на 50.00 мм и выше на 0.25 мм."},
      {1000, 2500.0000004, 1250, 2500,
       "На листе не помещается ни при каком повороте: заготовка выше листа на 0.00000040 мм."},
      {1000.037, 500, 1000, 2000,
       "На листе не помещается ни при каком повороте: заготовка шире листа на 0.037 мм."},
      // Within the twelve digits the sizes are equal: nothing to say.
      {Moved(1000, 3), 500, 1000, 400,
       "На листе не помещается ни при каком повороте: заготовка выше листа на 100.00 мм."},
  };
  for (const Case& c : cases) {
    ShopPiece piece;
    piece.G1 = c.G1;
    piece.G2 = c.G2;
    piece.area = c.G1 * c.G2 / 2;
    piece.fits_sheet = false;
    ShopOptions options;
    options.sheet = SheetSize{c.sheet_width, c.sheet_height};
    ShopReport report;
    AddBlankLines(piece, 1, options, report);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[2], c.verdict) << c.G1 << " × " << c.G2;
  }
}

// The general transition whose blank is 846.8046 × 1411.9986 mm on a sheet
// of 846.8 × 1412: the blank is printed as 846.80 × 1412.00, so the
// verdict says by how much it misses.
TEST(SheetMissTest, TheGeneralTransitionsBlankThatMissesByMicrons) {
  GeneralInput in;
  ASSERT_EQ(ParseSection("600x500", in.bottom), "");
  ASSERT_EQ(ParseSection("d300", in.top), "");
  in.A3 = 60;
  in.B3 = -40;
  in.H = 400;
  in.S = 1;
  in.sheet = SheetSize{846.8, 1412};
  const GeneralCalculation g = CalculateGeneral(in);
  ASSERT_EQ(g.pieces.size(), 1u);
  EXPECT_NEAR(g.pieces[0].blank.G1, 846.8046, 5e-5);
  EXPECT_NEAR(g.pieces[0].blank.G2, 1411.9986, 5e-5);
  const std::vector<std::string> lines = MakeGeneralReport(g).lines;
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_NE(all.find("Заготовка: 846.80 × 1412.00 мм"), std::string::npos) << all;
  EXPECT_NE(all.find("На листе не помещается ни при каком повороте: заготовка шире листа на 0.0046 мм."),
            std::string::npos)
      << all;
}

}  // namespace
}  // namespace pertrak
