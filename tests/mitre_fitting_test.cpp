// The duct cut at an angle in the catalogue: its parameters and options,
// its run against the calculation it stands for, its refusals by the
// parameter's name, and its strips.
#include "output/mitre_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/mitre_duct.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

TEST(MitreFittingTest, CatalogueListsItWithItsParametersAndOptions) {
  const std::optional<Fitting> f = FindFitting("mitre");
  ASSERT_TRUE(f);
  std::vector<std::string> names;
  for (const FittingParameter& p : f->info.parameters) {
    names.push_back(p.name);
    EXPECT_FALSE(p.label.empty()) << p.name;
    EXPECT_FALSE(p.measures.empty()) << p.name;
    EXPECT_FALSE(p.bounds.empty()) << p.name;
  }
  const std::vector<std::string> expected = {"section", "H", "bottom-angle", "top-angle", "S", "seam", "divisions",
                                             "dims"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(f->info.options, (std::vector<std::string>{"strips", "turn", "sheet"}));
  EXPECT_TRUE(f->schematic);
  ResultFailure why;
  const std::optional<PatternScene> drawn = f->schematic({{"top-angle", "30"}}, ShopOptions{}, why);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(drawn->paths.empty());
}

// The run gives what the calculation of the same input gives: the report
// after the duct's own lines, the figures, one piece, the JSON's input.
TEST(MitreFittingTest, RunIsTheCalculation) {
  const Fitting f = *FindFitting("mitre");
  const ParameterTexts texts = {{"section", "600x300r75"}, {"H", "812,5"}, {"bottom-angle", "-12.25"},
                                {"top-angle", "33.3"},      {"seam", "200.5"}, {"divisions", "36"}};
  const FittingResult r = f.run(texts, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.fitting, "mitre");
  EXPECT_EQ(r.name, "600x300r75x812.5x-12.25x33.3x0.5");
  MitreInput in;
  in.section = Section{SectionKind::Rounded, 600, 300, 75};
  in.H = 812.5;
  in.bottom_deg = -12.25;
  in.top_deg = 33.3;
  in.seam_deg = 200.5;
  in.divisions = 36;
  const GeneralCalculation g = CalculateMitre(in, ShopOptions{});
  ASSERT_TRUE(r.transition);
  ASSERT_TRUE(r.transition->report.mitre);
  EXPECT_EQ(r.transition->report.mitre->H, 812.5);
  EXPECT_EQ(r.transition->calculation.developed_area, g.developed_area);
  EXPECT_EQ(r.figures.developed_area, g.developed_area);
  ASSERT_EQ(g.pieces.size(), 1u);
  EXPECT_NEAR(r.figures.G1, g.pieces[0].blank.G1, 1e-6);
  EXPECT_NEAR(r.figures.G2, g.pieces[0].blank.G2, 1e-6);
  const std::vector<std::string> head = MitreHead(in, ShopOptions{});
  ASSERT_GT(r.lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(r.lines.begin(), r.lines.begin() + head.size()), head);
  // The sides' lengths as the report gives them: H + - A/2 (tan + tan)
  // on the mean line.
  const double rise = (600 - 0.5) / 2 * (std::tan(-12.25 * std::numbers::pi / 180) +
                                         std::tan(33.3 * std::numbers::pi / 180));
  char line[160];
  std::snprintf(line, sizeof line, "сторона +A %.2f мм; сторона −A %.2f мм;", 812.5 + rise, 812.5 - rise);
  EXPECT_NE(head[1].find(line), std::string::npos) << head[1];
  EXPECT_FALSE(r.table.marks.empty());
  EXPECT_FALSE(r.solid.faces.empty());
  EXPECT_EQ(r.template_content().title, "600x300r75 H 812.5, -12.25°/33.3°");
}

TEST(MitreFittingTest, RefusalsNameTheParameter) {
  const Fitting f = *FindFitting("mitre");
  struct Case {
    ParameterTexts texts;
    const char* field;
  };
  const Case cases[] = {
      {{{"top-angle", "90"}}, "top-angle"},
      {{{"bottom-angle", "-90.5"}}, "bottom-angle"},
      {{{"bottom-angle", "north"}}, "bottom-angle"},
      {{{"top-angle", "80"}, {"H", "500"}}, "H"},
      {{{"bottom-angle", "40"}, {"top-angle", "41.5"}, {"H", "345"}}, "H"},
      {{{"H", "2"}}, "H"},
      {{{"H", "1e6"}}, "H"},
      {{{"H", "abc"}}, "H"},
      {{{"section", "d"}}, "section"},
      {{{"section", "d1"}}, "section"},
      {{{"S", "0.01"}}, "S"},
      {{{"seam", "north"}}, "seam"},
      {{{"divisions", "26"}}, "divisions"},
      {{{"dims", "x"}}, "dims"},
      {{{"tilt-a", "3"}}, "tilt-a"},
  };
  for (const Case& c : cases) {
    const FittingResult r = f.run(c.texts, ShopOptions{}, RunFlags{});
    ASSERT_TRUE(r.failure) << c.field;
    EXPECT_EQ(r.failure->field, c.field) << r.failure->message;
    EXPECT_FALSE(r.failure->detail.empty()) << c.field;
    EXPECT_EQ(r.failure->detail.back(), '.') << r.failure->detail;
  }
  // About the bound: the outside's half side (d400) times the slope, and
  // 5 S for the shortest side.
  const double least =
      200 * (std::tan(40 * std::numbers::pi / 180) + std::tan(41.5 * std::numbers::pi / 180)) + 5 * 0.5;
  for (const double over : {0.01, -0.01}) {
    const FittingResult near = f.run({{"bottom-angle", "40"}, {"top-angle", "41.5"}, {"H", std::to_string(least + over)}},
                                     ShopOptions{}, RunFlags{});
    EXPECT_EQ(static_cast<bool>(near.failure), over < 0) << over;
  }
  const FittingResult bench = f.run({}, ShopOptions{}, RunFlags{true, false});
  ASSERT_TRUE(bench.failure);
  EXPECT_EQ(bench.failure->field, "--bench");
}

// Strips widen the blank by their widths where they run (the seam on the
// +A side, where both edges run level, as the bottom and the top's
// highest part do); the developed area stays the duct's.
TEST(MitreFittingTest, StripsWidenTheBlank) {
  const Fitting f = *FindFitting("mitre");
  const ParameterTexts texts = {{"section", "400x250"}, {"H", "600"}, {"top-angle", "27.5"}, {"seam", "0"}};
  const FittingResult plain = f.run(texts, ShopOptions{}, RunFlags{});
  ShopOptions shop;
  shop.seam_first = 8;
  shop.bottom = 10;
  shop.top = 12;
  const FittingResult strips = f.run(texts, shop, RunFlags{});
  ASSERT_FALSE(plain.failure);
  ASSERT_FALSE(strips.failure) << strips.failure->message;
  EXPECT_EQ(strips.figures.developed_area, plain.figures.developed_area);
  const double across = std::min(plain.figures.G1, plain.figures.G2);
  EXPECT_NEAR(std::min(strips.figures.G1, strips.figures.G2), across + 22, 1e-6);
  EXPECT_NEAR(std::max(strips.figures.G1, strips.figures.G2), std::max(plain.figures.G1, plain.figures.G2) + 8,
              1e-6);
}

}  // namespace
}  // namespace pertrak
