// The marking card: the blank, each step's distances, the checks and the
// job line in inches, each against the same card in millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "input/float_text.h"
#include "output/card_content.h"
#include "output/measure_text.h"
#include "output/piece_result.h"
#include "tests/units_print.h"

namespace pertrak {
namespace {

using namespace units_print;

// Half a sixteenth of an inch, the most a length printed to 1/16 is off.
constexpr double kCardHalfSixteenth = 25.4 / 32;

double CardMm(const char* inches) {
  const InchLength read = ReadInchLength(inches);
  EXPECT_TRUE(read.why.empty()) << inches;
  return read.mm;
}

// The start-up piece as typed in inches, in the millimetres the run keeps.
FieldTexts CardStartUpInInches() {
  FieldTexts t;
  t.H = ShortestText(CardMm("11-13/16"));
  t.S = ShortestText(CardMm("0.02"));
  t.A1 = ShortestText(CardMm("19-11/16"));
  t.B1 = ShortestText(CardMm("23-5/8"));
  t.A2 = ShortestText(CardMm("7-7/8"));
  t.B2 = ShortestText(CardMm("5-7/8"));
  t.A3 = ShortestText(CardMm("3-1/8"));
  t.B3 = ShortestText(CardMm("3-15/16"));
  return t;
}

// The lengths of a card line in millimetres (to 0.01 mm; an angle's one
// place is not one), and those of a line in inches (12-1/2", 1/2", 12").
std::vector<double> CardMillimetres(const std::string& line) {
  static const std::regex number(R"((\d+\.\d\d)(?![\d°]))");
  std::vector<double> values;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it) {
    values.push_back(std::stod((*it)[1].str()));
  }
  return values;
}

std::vector<std::string> CardInches(const std::string& line) {
  static const std::regex length(R"((\d+-)?\d+(/\d+)?")");
  std::vector<std::string> texts;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), length); it != std::sregex_iterator(); ++it) {
    texts.push_back(it->str());
  }
  return texts;
}

// Each piece's lines of the inch card hold, one for one, the lengths of
// the millimetre card's, each within half a 1/16" (and the 0.005 mm the
// millimetre line rounds off) of it; a line without lengths is the same
// but for the unit's word, of which the inch card has none.
void ExpectSameCardInInches(const CardPlan& mm, const CardPlan& in, const char* mm_word) {
  ASSERT_EQ(in.pieces.size(), mm.pieces.size());
  for (std::size_t k = 0; k < mm.pieces.size(); ++k) {
    const std::vector<std::string>& a = mm.pieces[k].lines;
    const std::vector<std::string>& b = in.pieces[k].lines;
    ASSERT_EQ(b.size(), a.size()) << "piece " << k + 1;
    int lengths = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(b[i]);
      EXPECT_EQ(b[i].find(mm_word), std::string::npos);
      const std::vector<double> values = CardMillimetres(a[i]);
      const std::vector<std::string> texts = CardInches(b[i]);
      ASSERT_EQ(texts.size(), values.size()) << a[i];
      for (std::size_t v = 0; v < values.size(); ++v) {
        const InchLength read = ReadInchLength(texts[v]);
        ASSERT_TRUE(read.why.empty()) << texts[v];
        EXPECT_NEAR(read.mm, values[v], kCardHalfSixteenth + 0.005 + 1e-9) << texts[v] << " for " << values[v];
        ++lengths;
      }
      if (values.empty() && a[i].find(mm_word) == std::string::npos) EXPECT_EQ(b[i], a[i]);
    }
    EXPECT_GT(lengths, 10) << "piece " << k + 1;
    EXPECT_EQ(in.pieces[k].heading, mm.pieces[k].heading);
  }
}

// The start-up piece typed in inches, in two pieces with a 1/2" seam
// allowance, in Russian and in English.
TEST(UnitsPrint, TheMarkingCardPrintsInInches) {
  const FieldTexts texts = CardStartUpInInches();
  for (const Language language : {Language::Russian, Language::English}) {
    const bool russian = language == Language::Russian;
    SCOPED_TRACE(russian ? "ru" : "en");
    ShopOptions mm;
    mm.pieces = 2;
    mm.seam_first = mm.seam_second = CardMm("1/2");
    mm.language = language;
    ShopOptions in = mm;
    in.unit = LengthUnit::Inches;
    const PieceResult a = WorkOutPiece(texts, mm, true), b = WorkOutPiece(texts, in, true);
    ASSERT_FALSE(a.failure);
    ASSERT_FALSE(b.failure);
    const CardPlan mm_card = MakeCardPlan(texts, *a.BenchPieces(), a.bench, "x");
    const CardPlan in_card = MakeCardPlan(texts, *b.BenchPieces(), b.bench, "x");
    EXPECT_EQ(in_card.unit, LengthUnit::Inches);
    ExpectSameCardInInches(mm_card, in_card, russian ? "мм" : "mm");

    // The job line: the dimensions as typed, the thickness a decimal, the
    // allowances in inches, and the units said once, last.
    const std::string& job = in_card.job_line;
    EXPECT_EQ(job.find(russian ? "мм" : "mm"), std::string::npos) << job;
    for (const char* typed : {"H 11-13/16\"", "S 0.020\"", "A1 19-11/16\"", "B1 23-5/8\"", "A2 7-7/8\"",
                              "B2 5-7/8\"", "A3 3-1/8\"", "B3 3-15/16\""}) {
      EXPECT_NE(job.find(typed), std::string::npos) << typed << " in " << job;
    }
    EXPECT_NE(job.find(russian ? "шов 1/2\" и 1/2\"" : "seam 1/2\" and 1/2\""), std::string::npos) << job;
    const std::string units = UnitLine(in);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(job.find(units), job.size() - units.size()) << job;
    EXPECT_NE(mm_card.job_line.find(russian ? "Размеры, мм: H 300.0375," : "Dimensions, mm: H 300.0375,"),
              std::string::npos)
        << mm_card.job_line;
  }
}

// A general piece's card (a transition's, a duct's, an elbow's gores) to
// the nearest 1/16", and in decimal inches; its job line, the fitting's,
// gets the units' line once.
TEST(UnitsPrint, AGeneralCardPrintsInInches) {
  const FieldTexts texts;
  GeneralInput mm;
  mm.divisions = 24;
  mm.pieces = 2;
  const GeneralResult a = WorkOutGeneral("500x400", "d250", texts, mm);
  ASSERT_FALSE(a.failure);
  const CardPlan mm_card = MakeGeneralCardPlan(a.calculation, a.Table(), "job.");
  EXPECT_EQ(mm_card.job_line, "job.");
  for (const int denominator : {16, 0}) {
    GeneralInput in = mm;
    in.unit = LengthUnit::Inches;
    in.rounding.denominator = denominator;
    const GeneralResult b = WorkOutGeneral("500x400", "d250", texts, in);
    ASSERT_FALSE(b.failure);
    const CardPlan in_card = MakeGeneralCardPlan(b.calculation, b.Table(), "job.");
    if (denominator == 16) {
      ExpectSameCardInInches(mm_card, in_card, "мм");
    } else {
      // The blank in decimal inches to three places.
      const std::string& blank = in_card.pieces[0].lines[0];
      static const std::regex decimal(R"re((\d+\.\d{3})")re");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(blank, m, decimal)) << blank;
      EXPECT_NEAR(std::stod(m[1].str()) * 25.4, a.calculation.pieces[0].blank.G1, 0.0005 * 25.4 + 1e-9)
          << blank;
      EXPECT_EQ(blank.find("мм"), std::string::npos) << blank;
    }
    ShopOptions printed;
    printed.unit = in.unit;
    printed.rounding = in.rounding;
    EXPECT_EQ(in_card.job_line, "job. " + UnitLine(printed));
    // Said once, not again when the fitting's line says it already.
    EXPECT_EQ(MakeGeneralCardPlan(b.calculation, b.Table(), in_card.job_line).job_line, in_card.job_line);
  }
}

}  // namespace
}  // namespace pertrak
