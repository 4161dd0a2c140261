// The catalogue of fittings: what each fitting says of itself, its run
// from typed texts against the fitting's own code given the same values
// by other means, and its refusals naming the parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

#include "output/fitting_catalogue.h"
#include "output/script_file.h"

namespace pertrak {
namespace {

std::string Fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// What every fitting must say of itself for the front ends to build a
// form, a job and a batch column from it, and that its defaults work out.
TEST(FittingCatalogueTest, EveryFittingDescribesItselfAndRunsFromItsDefaults) {
  const std::vector<Fitting> all = FittingCatalogue();
  ASSERT_GE(all.size(), 2u);
  std::set<std::string> ids;
  const std::set<std::string> known_options(std::begin(kShopOptionNames), std::end(kShopOptionNames));
  for (const Fitting& f : all) {
    SCOPED_TRACE(f.info.id);
    EXPECT_TRUE(ids.insert(f.info.id).second);
    EXPECT_FALSE(f.info.title.empty());
    EXPECT_TRUE(f.info.solid_title.ends_with(" в пространстве")) << f.info.solid_title;
    ASSERT_TRUE(f.run);
    std::set<std::string> names;
    for (const FittingParameter& p : f.info.parameters) {
      SCOPED_TRACE(p.name);
      EXPECT_TRUE(names.insert(p.name).second);
      EXPECT_FALSE(p.label.empty());
      EXPECT_FALSE(p.measures.empty());
      EXPECT_FALSE(p.bounds.empty());
      EXPECT_EQ(p.choices.size(), p.choice_labels.size());
      if (p.kind == ParameterKind::Choice) {
        EXPECT_NE(std::find(p.choices.begin(), p.choices.end(), p.default_text), p.choices.end());
      }
    }
    for (const std::string& option : f.info.options) EXPECT_TRUE(known_options.count(option)) << option;
    const FittingResult r = f.run({}, {}, {});
    ASSERT_FALSE(r.failure) << r.failure->field << ": " << r.failure->message;
    EXPECT_EQ(r.fitting, f.info.id);
    EXPECT_FALSE(r.lines.empty());
    EXPECT_FALSE(r.name.empty());
    EXPECT_FALSE(r.table.marks.empty());
    EXPECT_FALSE(r.solid.faces.empty());
    EXPECT_GT(r.figures.developed_area, 0);
    EXPECT_GE(r.figures.blank_area, r.figures.developed_area);
    EXPECT_NEAR(r.figures.blank.steel / r.figures.blank.aluminium, 7.85 / 2.71, 1e-9);
    ASSERT_TRUE(r.script);
    EXPECT_FALSE(r.script("4133").content.empty());
    ASSERT_TRUE(r.template_content);
    EXPECT_FALSE(r.template_content().scene.paths.empty());
    ASSERT_TRUE(r.card);
    EXPECT_FALSE(r.card().pages.empty());
    if (f.schematic) {
      ResultFailure why;
      const std::optional<PatternScene> scene = f.schematic({}, ShopOptions{}, why);
      ASSERT_TRUE(scene) << why.message;
      EXPECT_FALSE(scene->paths.empty());
    }
  }
  EXPECT_TRUE(FindFitting("rect"));
  EXPECT_TRUE(FindFitting("transition"));
  EXPECT_FALSE(FindFitting("elbow "));
}

// The start-up texts of the rectangular fitting and the general form's
// defaults, in the order a worker types them.
TEST(FittingCatalogueTest, ParametersComeInTheFittingsOwnOrderWithTheirDefaults) {
  struct Case {
    const char* id;
    std::vector<std::string> names, defaults;
  };
  const Case cases[] = {
      {"rect",
       {"H", "S", "A1", "B1", "A2", "B2", "A3", "B3", "seam", "dims"},
       {"300", "0.5", "500", "600", "200", "150", "80", "100", "2-M2", "allowance"}},
      {"transition",
       {"bottom", "top", "A3", "B3", "H", "S", "tilt-a", "tilt-b", "seam", "divisions", "dims"},
       {"600x500", "d300", "60", "-40", "400", "0.5", "0", "0", "270", "24", "outside"}},
  };
  for (const Case& c : cases) {
    const std::optional<Fitting> f = FindFitting(c.id);
    ASSERT_TRUE(f) << c.id;
    std::vector<std::string> names, defaults;
    for (const FittingParameter& p : f->info.parameters) {
      names.push_back(p.name);
      defaults.push_back(p.default_text);
    }
    EXPECT_EQ(names, c.names) << c.id;
    EXPECT_EQ(defaults, c.defaults) << c.id;
  }
  EXPECT_TRUE(FindFitting("rect")->info.Takes("bench"));
  EXPECT_FALSE(FindFitting("transition")->info.Takes("bench"));
}

// A text that does not read, or a value out of its bounds, is refused
// naming the parameter; a parameter the fitting does not have is refused
// too, and a comma is a decimal point.
TEST(FittingCatalogueTest, RefusalsNameTheParameter) {
  struct Case {
    const char* id;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"rect", "B1", "abc"},           {"rect", "H", "1"},          {"rect", "seam", "5-M5"},
      {"rect", "dims", "outer"},       {"rect", "divisions", "24"}, {"transition", "bottom", "600y500"},
      {"transition", "top", "d"},      {"transition", "H", "2"},    {"transition", "seam", "north"},
      {"transition", "divisions", "3"}, {"transition", "dims", "x"}, {"transition", "A1", "500"},
      {"transition", "divisions", "26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.name + " " + c.text);
    const FittingResult r = FindFitting(c.id)->run({{c.name, c.text}}, {}, {});
    ASSERT_TRUE(r.failure);
    const std::string& field = r.failure->field;
    EXPECT_TRUE(field == c.name || field == std::string("--") + c.name) << field;
    EXPECT_FALSE(r.failure->message.empty());
    EXPECT_FALSE(r.failure->detail.empty());
  }
  const FittingResult bench = FindFitting("transition")->run({}, {}, RunFlags{true, false});
  ASSERT_TRUE(bench.failure);
  EXPECT_EQ(bench.failure->field, "--bench");
  const FittingResult comma = FindFitting("transition")->run({{"H", "412,5"}, {"bottom", "600x500r40,5"}}, {}, {});
  const FittingResult point = FindFitting("transition")->run({{"H", "412.5"}, {"bottom", "600x500r40.5"}}, {}, {});
  ASSERT_FALSE(comma.failure);
  EXPECT_EQ(comma.lines, point.lines);
  EXPECT_EQ(comma.name, point.name);
}

// Random pieces of the rectangular fitting drawn from continuous ranges,
// with a seam and a measure by name: the catalogue's run gives the report
// and drawing the fitting's own code gives for the same values set as
// enums, and its blank is the drawing's extent.
TEST(FittingCatalogueTest, RectangularRunsAsItsOwnCodeForRandomPieces) {
  std::mt19937 rng(2612);
  std::uniform_real_distribution<double> a1(300, 900), share(0.3, 0.9), shift(-0.45, 0.45), h(150, 800);
  const char* const seams[] = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};
  const DimsMeasure measures[] = {DimsMeasure::Allowance, DimsMeasure::Outside, DimsMeasure::Inside,
                                  DimsMeasure::Mean};
  const Fitting rect = *FindFitting("rect");
  for (int k = 0; k < 40; ++k) {
    const double A1 = a1(rng), B1 = A1 * (1 + share(rng)), A2 = A1 * share(rng), B2 = B1 * share(rng);
    FieldTexts texts;
    texts.A1 = Fixed(A1, 2);
    texts.B1 = Fixed(B1, 2);
    texts.A2 = Fixed(A2, 2);
    texts.B2 = Fixed(B2, 2);
    texts.A3 = Fixed(shift(rng) * (A1 - A2), 2);
    texts.B3 = Fixed(shift(rng) * (B1 - B2), 2);
    texts.H = Fixed(h(rng), 1);
    texts.S = k % 2 == 0 ? "0.5" : "1.2";
    ShopOptions shop;
    shop.seam = CutPlace{k % 8 >= 4, k % 4};
    shop.dims = measures[k % 4];
    shop.pieces = k % 3 == 0 ? 2 : 1;
    shop.seam_first = k % 5 == 0 ? 8 : 0;
    const PieceResult own = WorkOutPiece(texts, shop, false);
    ParameterTexts given = {{"H", texts.H},   {"S", texts.S},   {"A1", texts.A1}, {"B1", texts.B1},
                            {"A2", texts.A2}, {"B2", texts.B2}, {"A3", texts.A3}, {"B3", texts.B3},
                            {"seam", seams[k % 8]}, {"dims", std::string(DimsMeasureName(measures[k % 4]))}};
    ShopOptions cutting;  // seam and measure come from the texts
    cutting.pieces = shop.pieces;
    cutting.seam_first = shop.seam_first;
    const FittingResult r = rect.run(given, cutting, {});
    SCOPED_TRACE(k);
    ASSERT_EQ(static_cast<bool>(own.failure), static_cast<bool>(r.failure));
    if (own.failure) continue;
    EXPECT_EQ(r.lines, own.Lines());
    EXPECT_EQ(r.name, PieceName(texts));
    const Extent& e = r.scene.extent;
    if (own.shop) {
      // The pieces side by side as drawn; each has its own blank.
      EXPECT_NEAR(r.figures.G1, e.max_x - e.min_x, 1e-6);
      EXPECT_NEAR(r.figures.G2, e.max_y - e.min_y, 1e-6);
      EXPECT_LE(r.figures.blank_area, r.figures.G1 * r.figures.G2 * (1 + 1e-9));
    } else {
      EXPECT_NEAR(r.figures.blank_area, r.figures.G1 * r.figures.G2, 1e-6 * r.figures.blank_area);
    }
  }
}

}  // namespace
}  // namespace pertrak
