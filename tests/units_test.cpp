// Lengths typed in inches: the forms a length and a section take, what is
// refused, and every fitting worked out from inches exactly as from the
// same lengths in millimetres (the JSON, which stays in millimetres).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "export/catalogue_json.h"
#include "input/float_text.h"
#include "input/section.h"
#include "output/fitting_catalogue.h"
#include "output/measure_text.h"
#include "output/unit_texts.h"

namespace pertrak {
namespace {

// Everything but the unit stays at its default, so a run with these options differs from one with
// ShopOptions{} in nothing else, and the two results can be compared.
ShopOptions InInches() {
  ShopOptions o;
  o.unit = LengthUnit::Inches;
  return o;
}

// The parameter's name decides how a text is read: H, A3 and B3 take a length, bottom and top a
// section. TextsInMillimetres rewrites the map in place and returns a failure only when it
// refuses.
TEST(Units, LengthAndSectionFormsReadAsMillimetres) {
  const FittingInfo transition = FindFitting("transition")->info;
  struct Row {
    const char* name;
    const char* typed;
    const char* mm;
  };
  // A sign covers the whole mixed number: -3-1/2 is -3.5 in, so -88.9 mm. Feet count twelve inches
  // each: 5'10 3/16" is 60 + 10.1875 = 70.1875 in, and times 25.4 that is 1782.7625 mm.
  const Row rows[] = {
      {"H", "12.5", "317.5"},
      {"H", "12-1/2", "317.5"},
      {"H", "12 1/2", "317.5"},
      {"H", "12,5", "317.5"},
      {"H", "1/2", "12.7"},
      {"H", "10\"", "254"},
      {"H", "5'", "1524"},
      {"H", "5'10 3/16\"", "1782.7625"},
      {"H", "5' 10-3/16", "1782.7625"},
      {"A3", "-3-1/2", "-88.9"},
      {"A3", "-0", "0"},
      {"B3", "  7/8  ", "22.225"},
      {"bottom", "20x24", "508x609.6"},
      {"bottom", "20x24r1-1/2", "508x609.6r38.1"},
      {"top", "d12-1/2", "d317.5"},
      {"top", "o24x12-1/2", "o609.6x317.5"},
      {"top", "2'x1'6\"", "609.6x457.2"},
  };
  for (const Row& r : rows) {
    ParameterTexts texts = {{r.name, r.typed}};
    ASSERT_FALSE(TextsInMillimetres(transition, texts)) << r.typed;
    // Compared as text, so the spelling counts too: 88.9 with a rounding tail such as
    // 88.90000000000001 would fail, and so would -0 left as it was typed.
    EXPECT_EQ(texts[r.name], r.mm) << r.typed;
  }
  // Angles, counts and empty texts are as typed.
  ParameterTexts other = {{"seam", "200.5"}, {"divisions", "32"}, {"tilt-a", "12.5"}};
  // The call edits its argument, so the comparison needs a copy taken beforehand.
  const ParameterTexts before = other;
  ASSERT_FALSE(TextsInMillimetres(transition, other));
  EXPECT_EQ(other, before);
}

TEST(Units, TextsThatAreNoLengthInInchesAreRefusedByName) {
  const FittingInfo transition = FindFitting("transition")->info;
  // Some of these look nearly right: 5'13 has more than a foot of inches after the feet, 3-5/4 a
  // fraction above one after a whole number, o12x24 the smaller size first, and 20x24r13 corners
  // that need 26 in along a side of 20.
  const std::pair<const char*, const char*> refused[] = {
      {"H", "abc"},      {"H", "1/0"},       {"H", "3/4/5"},    {"H", "12-1/2-3"}, {"H", "5''"},
      {"H", "5'13"},     {"H", "1.5/2"},     {"A3", "3-5/4"},   {"bottom", "20y24"}, {"top", "d1/0"},
      {"top", "o12x24"}, {"bottom", "20x24r13"},
  };
  for (const auto& [name, typed] : refused) {
    // S is a good length beside the bad one. If it were converted before the refusal it would read
    // 0.79375, and the comparison with `before` would catch it.
    ParameterTexts texts = {{name, typed}, {"S", "1/32"}};
    const ParameterTexts before = texts;
    const std::optional<ResultFailure> why = TextsInMillimetres(transition, texts);
    // ASSERT, because the lines below read through `why`.
    ASSERT_TRUE(why) << name << " " << typed;
    EXPECT_EQ(why->field, name);
    EXPECT_NE(why->message.find("give"), std::string::npos) << why->message;
    EXPECT_FALSE(why->detail.empty());
    EXPECT_EQ(texts, before) << "a refusal changes nothing";
  }
}

// Every number of `a` within `tolerance` of `b`'s (or within that part of
// itself, for areas and the like), the same keys and shape; texts (the
// report's lines) are not compared.
void ExpectSameNumbers(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b, double tolerance,
                       const std::string& where) {
  // The JSON library keeps integers and floating numbers as separate types, so 3 against 3.0
  // already fails here. A failed ASSERT leaves only this call; the caller goes on with the next
  // key or element. For booleans the type is all that is checked.
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_number()) {
    // With b = 5,000,000 the allowance is 0.005, well above a tolerance of about 1e-6. The floor
    // of 1 keeps it from shrinking to nothing for numbers near zero.
    const double size = std::max(1.0, std::fabs(b.get<double>()));
    EXPECT_NEAR(a.get<double>(), b.get<double>(), std::max(tolerance, 1e-9 * size)) << where;
  } else if (a.is_object()) {
    // Equal sizes, and each key of `a` found in `b`, together prove the same set of keys, so `b`
    // needs no pass of its own. The presence check must come first: reading a missing key from a
    // const object is undefined.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto it = a.begin(); it != a.end(); ++it) {
      ASSERT_TRUE(b.contains(it.key())) << where << "." << it.key();
      ExpectSameNumbers(it.value(), b[it.key()], tolerance, where + "." + it.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) ExpectSameNumbers(a[i], b[i], tolerance, where + "[" + std::to_string(i) + "]");
  }
}

// A millimetre length as inches, to ten places (a reading has at most 15
// digits): within 1e-12 mm of the length.
std::string Inches(double mm) { return FixedText(mm / 25.4, 10); }

// Only the way a number is written is replaced, so the section keeps its shape and its form of
// text.
std::string SectionInches(const Section& s) { return SectionText(s, Inches); }

// `texts` in millimetres given as inches, parameter by parameter.
ParameterTexts AsInches(const FittingInfo& info, const ParameterTexts& mm) {
  ParameterTexts out;
  for (const auto& [name, text] : mm) {
    // Not checked for null: the names in `mm` must be parameters of this fitting.
    const FittingParameter* p = info.Parameter(name);
    if (p->kind == ParameterKind::Length) {
      // 300 mm becomes 300 / 25.4 to ten places, 11.8110236220.
      out[name] = Inches(std::stod(text));
    } else if (p->kind == ParameterKind::Section) {
      Section s;
      // EXPECT, since ASSERT cannot be used in a function that returns a value.
      EXPECT_EQ(ParseSection(text, s), "");
      out[name] = SectionInches(s);
    } else {
      out[name] = text;
    }
  }
  return out;
}

TEST(Units, EveryFittingFromInchesIsTheFittingInMillimetres) {
  // A fixed seed, so a failing case comes back when the same build is run again.
  std::mt19937 random(20270104);
  auto between = [&random](double low, double high) {
    return ShortestText(std::uniform_real_distribution<double>(low, high)(random));
  };
  std::vector<std::pair<const char*, ParameterTexts>> cases = {
      // The start-up piece.
      {"rect", {{"H", "300"}, {"S", "0.5"}, {"A1", "500"}, {"B1", "600"}, {"A2", "200"}, {"B2", "150"},
                {"A3", "80"}, {"B3", "100"}}},
      {"transition", {}},
      {"mitre", {}},
      {"elbow", {{"radius", "400"}}},
  };
  // Six rounds add 24 cases to the four fixed ones. The ranges keep each shape possible: the
  // oval's second size ends at 390 below its first at 400, a corner radius of at most 50 fits a
  // side of at least 300, and the elbow's radius starts at 600, beyond its widest section of 500.
  for (int i = 0; i < 6; ++i) {
    cases.push_back({"rect", {{"H", between(200, 900)}, {"S", between(0.5, 2)}, {"A1", between(500, 700)},
                              {"B1", between(700, 900)}, {"A2", between(200, 400)}, {"B2", between(150, 300)},
                              {"A3", between(-40, 40)}, {"B3", between(-60, 60)}}});
    cases.push_back({"transition", {{"bottom", between(400, 800) + "x" + between(300, 600) + "r" + between(0, 50)},
                                    {"top", "d" + between(150, 280)}, {"H", between(200, 700)},
                                    {"A3", between(-50, 50)}, {"B3", between(-50, 50)}, {"seam", between(0, 360)}}});
    cases.push_back({"mitre", {{"section", "o" + between(400, 600) + "x" + between(200, 390)},
                               {"H", between(400, 900)}, {"top-angle", between(-30, 30)}}});
    cases.push_back({"elbow", {{"section", between(300, 500) + "x" + between(200, 400)},
                               {"radius", between(600, 900)}, {"angle", between(30, 120)}, {"gores", "4"}}});
  }
  for (const auto& [id, mm_texts] : cases) {
    const Fitting f = *FindFitting(id);
    const FittingResult mm = f.run(mm_texts, ShopOptions{}, RunFlags{});
    const FittingResult in = f.run(AsInches(f.info, mm_texts), InInches(), RunFlags{});
    ASSERT_FALSE(mm.failure) << id << ": " << mm.failure->message;
    ASSERT_FALSE(in.failure) << id << ": " << in.failure->message;
    nlohmann::ordered_json in_json = FittingJson(in);
    EXPECT_EQ(in_json["units"], "in");
    // The millimetre JSON is expected to lack this key, and one key too many would fail the size
    // check.
    in_json.erase("units");
    // A report in inches says its units once, in a line of its own.
    if (in_json.contains("report")) {
      // The lines' wording is not compared but their number is, so the extra line has to go before
      // the arrays are matched.
      nlohmann::ordered_json& report = in_json["report"];
      const auto said = std::find(report.begin(), report.end(), UnitLine(InInches()));
      if (said != report.end()) report.erase(said);
    }
    // The tolerance grows with the pattern: for a larger figure of 1000 it is 1e-6 mm, far above
    // the 1.3e-9 mm that rounding an inch text to ten places can cost.
    const double size = std::max(mm.figures.G1, mm.figures.G2);
    ExpectSameNumbers(in_json, FittingJson(mm), 1e-9 * size, id);
    EXPECT_EQ(in.unit, LengthUnit::Inches);
  }
}

}  // namespace
}  // namespace pertrak
