/*
 * Checks how a fitting's parameters read in millimetres and in inches: their labels, their bounds,
 * and the texts typed for them when the unit changes. Tests that need a fitting build the
 * catalogue, look the fitting up by id and take its parameters by name. The conversion tests
 * rewrite one set of texts in place, first to one unit and then back, so the later expectations
 * rest on what the earlier call left there.
 */
#include "output/parameter_text.h"

#include <gtest/gtest.h>

#include "input/inch_text.h"
#include "input/number_text.h"
#include "input/say.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

// The result refers into `catalogue`, so the caller has to keep the vector alive in a local;
// passing `FittingCatalogue()` directly would leave the reference dangling. An unknown id throws,
// which fails the test.
const Fitting& Named(const std::vector<Fitting>& catalogue, std::string_view id) {
  for (const Fitting& f : catalogue) {
    if (f.info.id == id) return f;
  }
  throw std::runtime_error("no fitting");
}

ShopOptions In(LengthUnit unit, Language language) {
  ShopOptions o;
  o.unit = unit;
  o.language = language;
  return o;
}

TEST(ParameterTextTest, LengthLabelsSayTheUnit) {
  const std::vector<Fitting> catalogue = FittingCatalogue();
  const FittingParameter& h = *Named(catalogue, "rect").info.Parameter("H");
  EXPECT_EQ(ParameterLabel(h, In(LengthUnit::Millimetres, Language::Russian)), "H, мм");
  EXPECT_EQ(ParameterLabel(h, In(LengthUnit::Millimetres, Language::English)), "H, mm");
  EXPECT_EQ(ParameterLabel(h, In(LengthUnit::Inches, Language::Russian)), "H, дюйм");
  EXPECT_EQ(ParameterLabel(h, In(LengthUnit::Inches, Language::English)), "H, in");
  const FittingParameter& r = *Named(catalogue, "elbow").info.Parameter("radius");
  EXPECT_EQ(ParameterLabel(r, In(LengthUnit::Inches, Language::English)), "R, in");
  // A section and an angle keep their labels.
  const FittingParameter& bottom = *Named(catalogue, "transition").info.Parameter("bottom");
  EXPECT_EQ(ParameterLabel(bottom, In(LengthUnit::Inches, Language::Russian)), "Нижнее сечение");
  const FittingParameter& seam = *Named(catalogue, "transition").info.Parameter("seam");
  EXPECT_EQ(ParameterLabel(seam, In(LengthUnit::Inches, Language::Russian)), "Шов, °");
}

// Bounds in inches name their sizes in inches, and the sections' examples
// are inch sections; in millimetres they are as the catalogue has them.
TEST(ParameterTextTest, BoundsSayTheirSizesInTheUnit) {
  const std::vector<Fitting> catalogue = FittingCatalogue();
  const FittingInfo& transition = Named(catalogue, "transition").info;
  for (const FittingParameter& p : transition.parameters) {
    for (Language language : {Language::Russian, Language::English}) {
      EXPECT_EQ(ParameterBounds(p, In(LengthUnit::Millimetres, language)), std::string(Say(language, p.bounds)));
      const std::string inches = ParameterBounds(p, In(LengthUnit::Inches, language));
      // 100000 is a millimetre bound: in inches it must have become 3937, as 100000 / 25.4 =
      // 3937.008.
      EXPECT_EQ(inches.find("100000"), std::string::npos) << inches;
      EXPECT_EQ(inches.find("500x600"), std::string::npos) << inches;
    }
  }
  EXPECT_EQ(ParameterBounds(*transition.Parameter("S"), In(LengthUnit::Inches, Language::English)),
            "at least 0.004\" and at most 3.937\"");
  const std::string bottom = ParameterBounds(*transition.Parameter("bottom"), In(LengthUnit::Inches, Language::English));
  // The example is a round inch section close to 500x600 mm, not its exact conversion, which would
  // be 19.685x23.622.
  EXPECT_NE(bottom.find("20x24 (rectangle), 20x24r2"), std::string::npos) << bottom;
  EXPECT_NE(bottom.find("at most 3937\""), std::string::npos) << bottom;
}

TEST(ParameterTextTest, LengthsTypedInInches) {
  EXPECT_EQ(LengthTyped(317.5, LengthUnit::Inches), "12-1/2");
  EXPECT_EQ(LengthTyped(304.8, LengthUnit::Inches), "12");
  EXPECT_EQ(LengthTyped(-88.9, LengthUnit::Inches), "-3-1/2");
  EXPECT_EQ(LengthTyped(25.4 / 64, LengthUnit::Inches), "1/64");
  EXPECT_EQ(LengthTyped(300, LengthUnit::Inches), "11.811");
  EXPECT_EQ(LengthTyped(0.5, LengthUnit::Inches), "0.0197");
  EXPECT_EQ(LengthTyped(-0.0, LengthUnit::Inches), "0");
  EXPECT_EQ(LengthTyped(299.5, LengthUnit::Millimetres), "299.5");
  EXPECT_EQ(LengthTyped(-0.0, LengthUnit::Millimetres), "0");
}

TEST(ParameterTextTest, TextsWrittenInTheOtherUnitKeepThePiece) {
  const std::vector<Fitting> catalogue = FittingCatalogue();
  const FittingInfo& info = Named(catalogue, "transition").info;
  // The set mixes sections, lengths, an angle, a decimal comma, an empty text and a name the
  // fitting does not have. The last two and the angle must come through unchanged.
  ParameterTexts texts{{"bottom", "600x500r50"}, {"top", "d304.8"}, {"H", "400"}, {"B3", "-40"},
                       {"seam", "270"},          {"S", "0,5"},      {"A3", ""},   {"nothing", "1"}};
  ParameterTextsIn(info, texts, LengthUnit::Millimetres, LengthUnit::Inches);
  EXPECT_EQ(texts["bottom"], "23.622x19.685r1.9685");
  EXPECT_EQ(texts["top"], "d12");
  EXPECT_EQ(texts["H"], "15.748");
  EXPECT_EQ(texts["B3"], "-1.5748");
  EXPECT_EQ(texts["seam"], "270");
  EXPECT_EQ(texts["S"], "0.0197");
  EXPECT_EQ(texts["A3"], "");
  EXPECT_EQ(texts["nothing"], "1");
  ParameterTextsIn(info, texts, LengthUnit::Inches, LengthUnit::Millimetres);
  EXPECT_EQ(texts["top"], "d304.8");
  // H went through 15.748, which is 399.9992 mm, so it comes back close to 400 but not exactly;
  // d12 is exactly 304.8 mm and is compared as text.
  EXPECT_NEAR(ParseNumber(texts["H"]), 400, 0.003);
  EXPECT_EQ(texts["seam"], "270");
}

TEST(ParameterTextTest, ATextThatDoesNotReadStaysAsTyped) {
  const std::vector<Fitting> catalogue = FittingCatalogue();
  const FittingInfo& info = Named(catalogue, "rect").info;
  ParameterTexts texts{{"H", "12-1/2"}, {"S", "x"}};
  // A fraction does not read as millimetres, so there is no converted text to give; the call on
  // the whole set then leaves the entry alone.
  EXPECT_FALSE(ParameterTextIn(*info.Parameter("H"), "12-1/2", LengthUnit::Millimetres, LengthUnit::Inches));
  ParameterTextsIn(info, texts, LengthUnit::Millimetres, LengthUnit::Inches);
  EXPECT_EQ(texts["H"], "12-1/2");
  EXPECT_EQ(texts["S"], "x");
  ParameterTextsIn(info, texts, LengthUnit::Inches, LengthUnit::Millimetres);
  // Because the text was kept, it can still be read as inches: 12.5 * 25.4 = 317.5. The x reads in
  // neither unit.
  EXPECT_EQ(texts["H"], "317.5");
  EXPECT_EQ(texts["S"], "x");
}

TEST(ParameterTextTest, InchTextsReadBackAsTheirMillimetres) {
  for (double mm : {300.0, 0.5, 1234.5678, -40.0, 317.5}) {
    const InchLength back = ReadInchLength(LengthTyped(mm, LengthUnit::Inches));
    ASSERT_TRUE(back.why.empty()) << mm;
    // Four decimals of an inch are off by at most half the last place, 0.00005 in or 0.00127 mm;
    // the 1e-9 allows for floating-point rounding.
    EXPECT_NEAR(back.mm, mm, 25.4 * 0.00005 + 1e-9) << mm;
  }
}

}  // namespace
}  // namespace pertrak
