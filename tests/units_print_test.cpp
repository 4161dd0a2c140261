// Lengths printed in the unit they were typed in: in inches every length
// a fraction to the rounding asked for, areas in square feet and masses in
// pounds, the units said once, and no millimetre left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "input/inch_section.h"
#include "input/say.h"
#include "output/fitting_catalogue.h"
#include "output/measure_text.h"
#include "output/unit_texts.h"
#include "tests/units_print.h"

namespace pertrak {
namespace {

using namespace units_print;

// Runs fittings from the catalogue on sizes typed in inches and holds the printed result against a
// run on the same sizes in millimetres. TextsInMillimetres turns a copy of the typed texts into
// the second run's input, so both start from one set of figures. Report lines are paired by
// position, allowing for the extra units' line in inches, and lengths are read back with the
// shared helpers to within half a sixteenth. Two shorter tests cover refused bounds and section
// texts that must read back.
TEST(UnitsPrint, TheTransitionTypedInInchesPrintsInInches) {
  const Fitting f = *FindFitting("transition");
  const ParameterTexts typed = {{"bottom", "23-5/8x19-11/16r2"}, {"top", "d11-13/16"}, {"A3", "3-1/8"},
                                {"B3", "3-15/16"},           {"H", "11-13/16"},     {"S", "0.02"},
                                {"divisions", "8"}};
  ParameterTexts mm_texts = typed;
  // The conversion rewrites its argument in place, hence the copy: `typed` must stay in inches for
  // the inch runs and the sketch. 23-5/8 becomes 23.625 × 25.4 = 600.075.
  ASSERT_FALSE(TextsInMillimetres(f.info, mm_texts));
  for (Language language : {Language::Russian, Language::English}) {
    ShopOptions mm_options;
    mm_options.language = language;
    mm_options.pieces = 2;
    // The options hold millimetres even for an inch run, so 12.7 is the half inch the card's job
    // line must show as 1/2".
    mm_options.seam_first = mm_options.seam_second = 12.7;
    ShopOptions inch_options = mm_options;
    inch_options.unit = LengthUnit::Inches;
    const FittingResult mm = f.run(mm_texts, mm_options, RunFlags{});
    const FittingResult in = f.run(typed, inch_options, RunFlags{});
    ASSERT_FALSE(mm.failure);
    ASSERT_FALSE(in.failure);
    // The sizes as typed, S in decimal inches; the units said once, after
    // the head.
    EXPECT_EQ(in.lines[0], language == Language::Russian
                               ? "Переход: низ 23-5/8x19-11/16r2, верх d11-13/16; A3 3-1/8\"; B3 3-15/16\"; "
                                 "H 11-13/16\"; S 0.020\";"
                               : "Transition: bottom 23-5/8x19-11/16r2, top d11-13/16; A3 3-1/8\"; B3 3-15/16\"; "
                                 "H 11-13/16\"; S 0.020\";");
    // Asserted before the loop over the marks, which reads in.lines at k + 1 and would run past
    // the end without the extra line.
    ASSERT_EQ(in.lines.size(), mm.lines.size() + 1);
    EXPECT_EQ(in.lines[3], UnitLine(inch_options));
    for (const std::string& line : in.lines) EXPECT_FALSE(SaysMillimetres(line)) << line;
    // Every mark's length reads back to the millimetres within half a
    // sixteenth (and the millimetres' own rounding).
    int marks = 0;
    for (std::size_t k = 0; k < mm.lines.size(); ++k) {
      const std::string& mm_line = mm.lines[k];
      const std::string& in_line = in.lines[k < 3 ? k : k + 1];
      if (mm_line.empty() || mm_line[0] != '(') continue;
      const std::vector<std::string> mm_values = MarkValues(mm_line), in_values = MarkValues(in_line);
      ASSERT_EQ(mm_values.size(), in_values.size()) << in_line;
      for (std::size_t i = 0; i < mm_values.size(); ++i, ++marks) {
        ASSERT_TRUE(in_values[i].ends_with('"')) << in_line;
        // 25.4 / 32 is 0.79375 mm, and rounding the millimetre text to two places adds up to
        // 0.005, so a pair may differ by 0.79875 mm.
        EXPECT_NEAR(Millimetres(in_values[i]), std::stod(mm_values[i]), kHalfSixteenth + 0.005) << in_line;
      }
    }
    // Without a floor on the count the loop would also pass if no line began with a bracket and
    // nothing had been compared.
    EXPECT_GT(marks, 30);
    // The pattern's areas and masses: the millimetre run's, converted.
    const GeneralReport& report = in.transition->report;
    const GeneralCalculation& g = in.transition->calculation;
    // The area is kept in square millimetres even in the inch run; dividing by 1e6 gives the
    // square metres that are then turned into feet.
    const std::string area = FormatSquareFeet(g.developed_area / 1e6, 3);
    const std::string steel = FormatPounds(report.pattern.steel, 3);
    // Compared exactly, with no tolerance: the unit may change how the mass is printed but not the
    // figure worked out.
    EXPECT_EQ(report.pattern.steel, mm.transition->report.pattern.steel);
    // Counted from the end, so the units' line near the top does not shift these two positions.
    const std::string& developed = in.lines[in.lines.size() - 3];
    const std::string& masses = in.lines[in.lines.size() - 2];
    EXPECT_NE(developed.find(area), std::string::npos) << developed;
    EXPECT_NE(developed.find(Say(inch_options.language, "кв. фут")), std::string::npos) << developed;
    EXPECT_NE(masses.find(steel), std::string::npos) << masses;
    EXPECT_NE(masses.find(Say(inch_options.language, "фунт")), std::string::npos) << masses;
    // The drawing's blanks and the card's job line.
    ASSERT_EQ(in.scene.blanks.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string& size = in.scene.blanks[k].size;
      const std::size_t times = size.find(" × ");
      ASSERT_NE(times, std::string::npos) << size;
      const ShopPiece& blank = g.pieces[k].blank;
      // No 0.005 here, unlike the marks: G1 and G2 are the calculation's own figures, not read
      // from a text rounded to two places.
      EXPECT_NEAR(Millimetres(size.substr(0, times)), blank.G1, kHalfSixteenth) << size;
      EXPECT_NEAR(Millimetres(size.substr(times + 3)), blank.G2, kHalfSixteenth) << size;
    }
    const std::string job = in.card().job_line;
    EXPECT_FALSE(SaysMillimetres(job)) << job;
    // Sections carry no inch mark while single lengths do, and the thickness stays a decimal. The
    // spaces around 1/2" keep it from matching the end of a longer length such as 12-1/2".
    for (const char* part : {": 23-5/8x19-11/16r2;", ": d11-13/16;", "A3: 3-1/8\";", "H: 11-13/16\";",
                             "S: 0.020\";", " 1/2\" "}) {
      EXPECT_NE(job.find(part), std::string::npos) << part << " in " << job;
    }
    // The sketch beside the form.
    ResultFailure why;
    const std::optional<PatternScene> sketch = f.schematic(typed, inch_options, why);
    ASSERT_TRUE(sketch);
    int sized = 0;
    for (const SceneLabel& label : sketch->labels) {
      // Adds 1 for a label equal to either text, so the total of 2 stands for the height and A3
      // once each; a repeated label would fail as well.
      sized += label.text == "H 11-13/16\"" || label.text == "A3 3-1/8\"";
    }
    EXPECT_EQ(sized, 2);
  }
  // The millimetre run's report is as it was: the same sizes as typed in
  // millimetres, no unit line.
  const FittingResult mm = f.run(mm_texts, ShopOptions{}, RunFlags{});
  EXPECT_EQ(mm.lines[0], "Переход: низ 600.075x500.0625r50.8, верх d300.0375; A3 79.375; B3 100.0125; "
                         "H 300.0375; S 0.508;");
}

TEST(UnitsPrint, TheDuctAndTheElbowPrintInInches) {
  const std::pair<const char*, ParameterTexts> cases[] = {
      {"mitre", {{"section", "o23-5/8x11-13/16"}, {"H", "19-11/16"}, {"top-angle", "20"}, {"S", "0.02"}}},
      {"elbow", {{"section", "d15-3/4"}, {"radius", "15-3/4"}, {"S", "0.02"}}},
  };
  for (const auto& [id, typed] : cases) {
    const Fitting f = *FindFitting(id);
    ParameterTexts mm_texts = typed;
    ASSERT_FALSE(TextsInMillimetres(f.info, mm_texts));
    // One millimetre run, in the default language, serves both inch runs: just the line count and
    // the figures are compared, never the words.
    const FittingResult mm = f.run(mm_texts, ShopOptions{}, RunFlags{});
    for (Language language : {Language::Russian, Language::English}) {
      const FittingResult in = f.run(typed, InInches(language), RunFlags{});
      ASSERT_FALSE(in.failure) << id;
      ASSERT_EQ(in.lines.size(), mm.lines.size() + 1) << id;
      // The size check shows that one line was added; this shows that it is the units' line and
      // that it is not repeated.
      EXPECT_EQ(std::count(in.lines.begin(), in.lines.end(), UnitLine(InInches(language))), 1) << id;
      for (const std::string& line : in.lines) EXPECT_FALSE(SaysMillimetres(line)) << id << ": " << line;
      // Anything but the mitre is taken for the elbow, so a new case needs its own expected head
      // here and its own label below.
      EXPECT_NE(in.lines[0].find(std::string(id) == "mitre" ? "o23-5/8x11-13/16; H 19-11/16\";"
                                                            : "d15-3/4;"),
                std::string::npos)
          << in.lines[0];
      EXPECT_NE(in.lines[0].find("S 0.020\";"), std::string::npos) << in.lines[0];
      // The lengths of the head's second line (the duct's sides, the
      // elbow's centreline, throat and heel) read back.
      static const std::regex inches("([0-9][0-9/-]*)\"");
      // A decimal point is required, so whole numbers in the millimetre line are passed over. The
      // inch pattern captures the digits without their mark, and the two lists are then paired by
      // order.
      static const std::regex decimals("([0-9]+\\.[0-9]+)");
      const std::string& in_line = in.lines[1];
      const std::string& mm_line = mm.lines[1];
      std::vector<double> in_values, mm_values;
      for (auto it = std::sregex_iterator(in_line.begin(), in_line.end(), inches); it != std::sregex_iterator();
           ++it) {
        in_values.push_back(Millimetres((*it)[1]));
      }
      for (auto it = std::sregex_iterator(mm_line.begin(), mm_line.end(), decimals); it != std::sregex_iterator();
           ++it) {
        mm_values.push_back(std::stod((*it)[1]));
      }
      ASSERT_EQ(in_values.size(), mm_values.size()) << in_line;
      // Equal counts would also hold for two empty lists, so at least two lengths must have been
      // found.
      ASSERT_GE(in_values.size(), 2u) << in_line;
      for (std::size_t i = 0; i < in_values.size(); ++i) {
        EXPECT_NEAR(in_values[i], mm_values[i], kHalfSixteenth + 0.005) << in_line;
      }
      for (const SceneBlank& blank : in.scene.blanks) EXPECT_FALSE(SaysMillimetres(blank.size));
      for (const SceneLabel& label : in.scene.labels) EXPECT_FALSE(SaysMillimetres(label.text)) << label.text;
      ResultFailure why;
      const std::optional<PatternScene> sketch = f.schematic(typed, InInches(language), why);
      ASSERT_TRUE(sketch) << id;
      const std::string sized = std::string(id) == "mitre" ? "H 19-11/16\"" : "R 15-3/4\"";
      EXPECT_TRUE(std::any_of(sketch->labels.begin(), sketch->labels.end(),
                              [&](const SceneLabel& l) { return l.text == sized; }))
          << id;
    }
  }
}

TEST(UnitsPrint, TheTransitionsBoundsAreRefusedInInches) {
  const Fitting f = *FindFitting("transition");
  // 0.002" is 0.0508 mm, under the 0.1 mm limit. That limit is 0.003937", printed to three places
  // as 0.004".
  const FittingResult thin = f.run({{"S", "0.002"}}, InInches(Language::English), RunFlags{});
  ASSERT_TRUE(thin.failure);
  EXPECT_NE(thin.failure->message.find("0.004\""), std::string::npos) << thin.failure->message;
  EXPECT_FALSE(SaysMillimetres(thin.failure->message)) << thin.failure->message;
  EXPECT_FALSE(SaysMillimetres(thin.failure->detail)) << thin.failure->detail;
  // 4000" is 101600 mm. The bound of 3937" is 100000 mm, which is 3937.008", shown without its
  // fraction.
  const FittingResult high = f.run({{"H", "4000"}}, InInches(), RunFlags{});
  ASSERT_TRUE(high.failure);
  EXPECT_NE(high.failure->detail.find("3937\""), std::string::npos) << high.failure->detail;
  // In millimetres as before.
  const FittingResult thin_mm = f.run({{"S", "0.05"}}, ShopOptions{}, RunFlags{});
  ASSERT_TRUE(thin_mm.failure);
  // The message is in English even though the default options are Russian; the Russian wording is
  // in `detail`.
  EXPECT_NE(thin_mm.failure->message.find("0.1 mm"), std::string::npos) << thin_mm.failure->message;
}

TEST(UnitsPrint, ASectionInInchesReadsBack) {
  const char* const typed[] = {"d11-13/16", "23-5/8x19-11/16r2", "o24x12-1/2", "20x24"};
  for (const char* text : typed) {
    Section s;
    ASSERT_EQ(ParseSectionInches(text, s), "") << text;
    // Exact equality works because the typed sizes are whole sixteenths already in lowest terms,
    // so rounding to 1/16 changes nothing.
    EXPECT_EQ(SectionTextInches(s), text);
    Section again;
    // A denominator of 0 asks for decimals, here three places, so this second trip loses a little.
    ASSERT_EQ(ParseSectionInches(SectionTextInches(s, InchRounding{0, 3}), again), "") << text;
    // Half of the third place is 0.0005 × 25.4 = 0.0127 mm. 11-13/16 reaches it: 11.8125 has a
    // fourth decimal that must be rounded away.
    EXPECT_NEAR(again.A, s.A, 0.0127) << text;
    EXPECT_NEAR(again.B, s.B, 0.0127) << text;
  }
}

}  // namespace
}  // namespace pertrak
