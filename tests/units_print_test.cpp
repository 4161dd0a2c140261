// Lengths printed in the unit they were typed in: in inches every length
// a fraction to the rounding asked for, areas in square feet and masses in
// pounds, the units said once, and no millimetre left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "input/inch_format.h"
#include "input/inch_section.h"
#include "input/inch_text.h"
#include "output/fitting_catalogue.h"
#include "output/measure_text.h"
#include "output/unit_texts.h"

namespace pertrak {
namespace {

ShopOptions InInches(Language language = Language::Russian) {
  ShopOptions o;
  o.unit = LengthUnit::Inches;
  o.language = language;
  return o;
}

// Half a sixteenth of an inch, the most a length printed to 1/16 is off.
constexpr double kHalfSixteenth = 25.4 / 32;

// Whether `text` holds the millimetre's word, Russian or English, as a word.
bool SaysMillimetres(const std::string& text) {
  static const std::regex word("(^|[^A-Za-z])mm([^A-Za-z]|$)|мм");
  return std::regex_search(text, word);
}

// The lengths a mark line gives, in order: "(н1): н1_н0= 249.24; н1_в0= 398.60;"
// in millimetres, the same with 9-13/16" in inches.
std::vector<std::string> MarkValues(const std::string& line) {
  static const std::regex value("= ([^;]+);");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), value); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

double Millimetres(const std::string& inches) {
  const InchLength length = ReadInchLength(inches);
  EXPECT_EQ(length.why, "") << inches;
  return length.mm;
}

TEST(UnitsPrint, TheTransitionTypedInInchesPrintsInInches) {
  const Fitting f = *FindFitting("transition");
  const ParameterTexts typed = {{"bottom", "23-5/8x19-11/16r2"}, {"top", "d11-13/16"}, {"A3", "3-1/8"},
                                {"B3", "3-15/16"},           {"H", "11-13/16"},     {"S", "0.02"},
                                {"divisions", "8"}};
  ParameterTexts mm_texts = typed;
  ASSERT_FALSE(TextsInMillimetres(f.info, mm_texts));
  for (Language language : {Language::Russian, Language::English}) {
    ShopOptions mm_options;
    mm_options.language = language;
    mm_options.pieces = 2;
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
        EXPECT_NEAR(Millimetres(in_values[i]), std::stod(mm_values[i]), kHalfSixteenth + 0.005) << in_line;
      }
    }
    EXPECT_GT(marks, 30);
    // The pattern's areas and masses: the millimetre run's, converted.
    const GeneralReport& report = in.transition->report;
    const GeneralCalculation& g = in.transition->calculation;
    const std::string area = FormatSquareFeet(g.developed_area / 1e6, 3);
    const std::string steel = FormatPounds(report.pattern.steel, 3);
    EXPECT_EQ(report.pattern.steel, mm.transition->report.pattern.steel);
    const std::string& developed = in.lines[in.lines.size() - 3];
    const std::string& masses = in.lines[in.lines.size() - 2];
    EXPECT_NE(developed.find(area), std::string::npos) << developed;
    EXPECT_NE(developed.find(AreaWord(inch_options)), std::string::npos) << developed;
    EXPECT_NE(masses.find(steel), std::string::npos) << masses;
    EXPECT_NE(masses.find(MassWord(inch_options)), std::string::npos) << masses;
    // The drawing's blanks and the card's job line.
    ASSERT_EQ(in.scene.blanks.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string& size = in.scene.blanks[k].size;
      const std::size_t times = size.find(" × ");
      ASSERT_NE(times, std::string::npos) << size;
      const ShopPiece& blank = g.pieces[k].blank;
      EXPECT_NEAR(Millimetres(size.substr(0, times)), blank.G1, kHalfSixteenth) << size;
      EXPECT_NEAR(Millimetres(size.substr(times + 3)), blank.G2, kHalfSixteenth) << size;
    }
    const std::string job = in.card().job_line;
    EXPECT_FALSE(SaysMillimetres(job)) << job;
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
    const FittingResult mm = f.run(mm_texts, ShopOptions{}, RunFlags{});
    for (Language language : {Language::Russian, Language::English}) {
      const FittingResult in = f.run(typed, InInches(language), RunFlags{});
      ASSERT_FALSE(in.failure) << id;
      ASSERT_EQ(in.lines.size(), mm.lines.size() + 1) << id;
      EXPECT_EQ(std::count(in.lines.begin(), in.lines.end(), UnitLine(InInches(language))), 1) << id;
      for (const std::string& line : in.lines) EXPECT_FALSE(SaysMillimetres(line)) << id << ": " << line;
      EXPECT_NE(in.lines[0].find(std::string(id) == "mitre" ? "o23-5/8x11-13/16; H 19-11/16\";"
                                                            : "d15-3/4;"),
                std::string::npos)
          << in.lines[0];
      EXPECT_NE(in.lines[0].find("S 0.020\";"), std::string::npos) << in.lines[0];
      // The lengths of the head's second line (the duct's sides, the
      // elbow's centreline, throat and heel) read back.
      static const std::regex inches("([0-9][0-9/-]*)\"");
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
  const FittingResult thin = f.run({{"S", "0.002"}}, InInches(Language::English), RunFlags{});
  ASSERT_TRUE(thin.failure);
  EXPECT_NE(thin.failure->message.find("0.004\""), std::string::npos) << thin.failure->message;
  EXPECT_FALSE(SaysMillimetres(thin.failure->message)) << thin.failure->message;
  EXPECT_FALSE(SaysMillimetres(thin.failure->detail)) << thin.failure->detail;
  const FittingResult high = f.run({{"H", "4000"}}, InInches(), RunFlags{});
  ASSERT_TRUE(high.failure);
  EXPECT_NE(high.failure->detail.find("3937\""), std::string::npos) << high.failure->detail;
  // In millimetres as before.
  const FittingResult thin_mm = f.run({{"S", "0.05"}}, ShopOptions{}, RunFlags{});
  ASSERT_TRUE(thin_mm.failure);
  EXPECT_NE(thin_mm.failure->message.find("0.1 mm"), std::string::npos) << thin_mm.failure->message;
}

TEST(UnitsPrint, ASectionInInchesReadsBack) {
  const char* const typed[] = {"d11-13/16", "23-5/8x19-11/16r2", "o24x12-1/2", "20x24"};
  for (const char* text : typed) {
    Section s;
    ASSERT_EQ(ParseSectionInches(text, s), "") << text;
    EXPECT_EQ(SectionTextInches(s), text);
    Section again;
    ASSERT_EQ(ParseSectionInches(SectionTextInches(s, InchRounding{0, 3}), again), "") << text;
    EXPECT_NEAR(again.A, s.A, 0.0127) << text;
    EXPECT_NEAR(again.B, s.B, 0.0127) << text;
  }
}

}  // namespace
}  // namespace pertrak

// The rectangular fitting: its report, marking table, drawing and paper
// template worked out from inches, each against the same text in
// millimetres figure by figure.
#include "input/input_check.h"
#include "output/batch_row.h"
#include "output/piece_result.h"
#include "output/template_content.h"

namespace pertrak {
namespace {

// The figures of one line: lengths (to 0.01 mm, or fractions of an inch
// with their mark), then areas or masses (three places).
struct LineFigures {
  std::vector<double> lengths;     // mm
  std::vector<double> quantities;  // m² or kg; ft² or lb
  bool areas = false;              // the quantities are areas
};

std::vector<std::string> All(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

bool AreaLine(const std::string& line) {
  return line.find("кв.") != std::string::npos || line.find("sq.") != std::string::npos;
}

LineFigures MillimetreFigures(const std::string& line) {
  static const std::regex length(R"((-?\d+\.\d\d)(?![\d°%]))");
  static const std::regex quantity(R"((\d+\.\d{3})(?![\d"]))");
  LineFigures f;
  for (const std::string& v : All(line, length)) f.lengths.push_back(std::stod(v));
  for (const std::string& v : All(line, quantity)) f.quantities.push_back(std::stod(v));
  f.areas = AreaLine(line);
  return f;
}

LineFigures InchFigures(const std::string& line) {
  static const std::regex length(R"((-?\d+(?:-\d+/\d+)?(?:/\d+)?"))");
  static const std::regex quantity(R"((\d+\.\d{3})(?![\d"]))");
  LineFigures f;
  for (const std::string& v : All(line, length)) {
    const InchLength read = ReadInchLength(v);
    EXPECT_EQ(read.why, "") << v << " in " << line;
    f.lengths.push_back(read.mm);
  }
  for (const std::string& v : All(line, quantity)) f.quantities.push_back(std::stod(v));
  f.areas = AreaLine(line);
  return f;
}

// `in` says what `mm` says with every figure in inches: each length a
// fraction that reads back within half a 1/16" (and the hundredth the
// millimetres were rounded to), the areas in square feet and the masses
// in pounds equal to the others to their three places, and no millimetre,
// square metre or kilogram left.
void ExpectSameInInches(const std::string& mm, const std::string& in) {
  SCOPED_TRACE(mm + "  |  " + in);
  const LineFigures a = MillimetreFigures(mm), b = InchFigures(in);
  ASSERT_EQ(a.lengths.size(), b.lengths.size());
  for (std::size_t i = 0; i < a.lengths.size(); ++i) {
    EXPECT_NEAR(b.lengths[i], a.lengths[i], 25.4 / 32 + 0.005 + 1e-9) << i;
  }
  ASSERT_EQ(a.quantities.size(), b.quantities.size());
  EXPECT_EQ(a.areas, b.areas);
  const double factor = a.areas ? double(kSquareMetresPerSquareFoot) : double(kKilogramsPerPound);
  for (std::size_t i = 0; i < a.quantities.size(); ++i) {
    EXPECT_NEAR(b.quantities[i] * factor, a.quantities[i], 0.0005 + 0.0005 * factor + 1e-9) << i;
  }
  static const std::regex metric(R"((мм|\bmm\b|кв\. м|sq\. m\b|кг|\bkg\b))");
  EXPECT_FALSE(std::regex_search(in, metric));
}

// `in` is `mm` line by line, with `unit_line` once at `at` besides.
void ExpectLinesInInches(const std::vector<std::string>& mm, std::vector<std::string> in,
                         const std::string& unit_line, std::size_t at) {
  ASSERT_FALSE(unit_line.empty());
  ASSERT_EQ(in.size(), mm.size() + 1);
  EXPECT_EQ(in[at], unit_line);
  in.erase(in.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = 0; i < mm.size(); ++i) ExpectSameInInches(mm[i], in[i]);
}

// A CSV's rows (cells as a spreadsheet reads them, RFC 4180), each with
// its cells joined by " | ".
std::vector<std::string> CsvLines(const std::string& csv) {
  std::vector<std::string> lines(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c != '"') {
        lines.back() += c;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        lines.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      lines.back() += " | ";
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The start-up piece with `mm_options`, and the same in inches.
void ExpectPieceInInches(const ShopOptions& mm_options, bool bench) {
  ShopOptions in_options = mm_options;
  in_options.unit = LengthUnit::Inches;
  const FieldTexts texts;
  const PieceResult mm = WorkOutPiece(texts, mm_options, bench);
  const PieceResult in = WorkOutPiece(texts, in_options, bench);
  ASSERT_FALSE(mm.failure);
  ASSERT_FALSE(in.failure);
  const std::string unit_line = UnitLine(in_options);
  const bool pieces = mm.shop.has_value();

  // The report: the plain one says the units at its end, the pieces' after
  // their first line.
  const std::vector<std::string> mm_lines = mm.Lines();
  ExpectLinesInInches(mm_lines, in.Lines(), unit_line, pieces ? 1 : mm_lines.size());

  // The marking table's CSV: its distances, checks, blanks, areas and masses.
  const std::vector<std::string> mm_csv = CsvLines(MarkingCsv(mm.Table()));
  const std::vector<std::string> in_csv = CsvLines(MarkingCsv(in.Table()));
  ASSERT_EQ(mm_csv.size(), in_csv.size());
  for (std::size_t i = 0; i < mm_csv.size(); ++i) ExpectSameInInches(mm_csv[i], in_csv[i]);

  // The drawing's blank sizes.
  const PatternScene mm_scene = mm.Scene(false), in_scene = in.Scene(false);
  ASSERT_EQ(mm_scene.blanks.size(), in_scene.blanks.size());
  for (std::size_t i = 0; i < mm_scene.blanks.size(); ++i) {
    ExpectSameInInches(mm_scene.blanks[i].size, in_scene.blanks[i].size);
  }

  // The paper template's blank line and report.
  const PdfContent mm_pdf = TemplateContent(*mm.calculation, mm.shop ? &*mm.shop : nullptr, "t", mm.Printed());
  const PdfContent in_pdf = TemplateContent(*in.calculation, in.shop ? &*in.shop : nullptr, "t", in.Printed());
  ExpectSameInInches(mm_pdf.blank_line, in_pdf.blank_line);
  ExpectLinesInInches(mm_pdf.report_lines, in_pdf.report_lines, unit_line,
                      pieces ? 1 : mm_pdf.report_lines.size());
}

TEST(UnitsPrint, TheStartUpPieceFromInchesPrintsEveryFigureInInches) {
  for (const Language language : {Language::Russian, Language::English}) {
    SCOPED_TRACE(language == Language::English ? "English" : "Russian");
    ShopOptions options;
    options.language = language;
    ExpectPieceInInches(options, false);
  }
}

TEST(UnitsPrint, PiecesWithStripsAndTheBenchPrintEveryFigureInInches) {
  for (const Language language : {Language::Russian, Language::English}) {
    SCOPED_TRACE(language == Language::English ? "English" : "Russian");
    ShopOptions options;
    options.language = language;
    options.pieces = 2;
    options.seam_first = options.seam_second = 12.7;
    options.bottom = 6.35;
    options.sheet = SheetSize{762, 508};  // 30" × 20": neither piece fits, by inches
    ExpectPieceInInches(options, true);
  }
}

TEST(UnitsPrint, ARectangularLimitGivesItsBoundInInches) {
  // A1 below A2 = 7-7/8": the bound is a sixteenth.
  FieldTexts texts;
  texts.A2 = "200.025";
  texts.A1 = "190";
  const InputCheck narrow = CheckInput(texts, LengthUnit::Inches, InchRounding{});
  ASSERT_TRUE(narrow.failure);
  EXPECT_NE(narrow.failure->detail.find("то есть 7-7/8\"."), std::string::npos) << narrow.failure->detail;
  // A2 below 4 × S = 0.080": no sixteenth is the bound, so it is given in
  // decimals.
  texts = FieldTexts{};
  texts.S = "0.508";
  texts.A2 = "1.5";
  const InputCheck small = CheckInput(texts, LengthUnit::Inches, InchRounding{});
  ASSERT_TRUE(small.failure);
  EXPECT_NE(small.failure->detail.find("то есть 0.080\"."), std::string::npos) << small.failure->detail;
  EXPECT_EQ(small.failure->detail.find("мм"), std::string::npos);
  // In millimetres as ever.
  EXPECT_NE(CheckInput(texts).failure->detail.find("то есть 2.03 мм."), std::string::npos);
  // A batch in inches keeps its figures in millimetres and says so.
  EXPECT_NE(BatchHeader(false, LengthUnit::Inches).find(",G1_mm,G2_mm,"), std::string::npos);
  EXPECT_NE(BatchHeader(false).find(",G1,G2,"), std::string::npos);
}

}  // namespace
}  // namespace pertrak

// The marking card: the blank, each step's distances, the checks and the
// job line in inches, each against the same card in millimetres.
#include "input/float_text.h"
#include "output/card_content.h"

namespace pertrak {
namespace {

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

// The duct's and the elbow's refusals in inches name their bounds in
// inches, and in millimetres as they always have.
namespace pertrak {
namespace {

struct BoundRefusal {
  const char* fitting;
  ParameterTexts texts;
  const char* field;
  const char* english;  // in the English message; empty where it names no length
  const char* russian;  // in the Russian line
};

const BoundRefusal kInchRefusals[] = {
    {"mitre", {{"S", "0.002"}}, "S", "at least 0.004\" thick", "не менее 0.004\""},
    {"mitre", {{"section", "d0.05"}, {"S", "0.02"}}, "section", "", "то есть 0.080\""},
    {"mitre", {{"section", "d5000"}}, "section", "at most 3937\"", "не более 3937\""},
    {"mitre", {{"H", "0.05"}, {"S", "0.02"}}, "H", "", "то есть 0.100\""},
    {"mitre", {{"H", "5000"}}, "H", "at most 3937\"", "не более 3937\""},
    {"mitre", {{"section", "d20"}, {"H", "3"}, {"top-angle", "45"}}, "H", "at least 10.098\"",
     "H не менее 10.098\""},
    {"mitre", {{"section", "d2000"}, {"top-angle", "70"}}, "top-angle", "at most 3937\" long",
     "не длиннее 3937\""},
    {"elbow", {{"S", "0.002"}}, "S", "at least 0.004\" thick", "не менее 0.004\""},
    {"elbow", {{"section", "d0.05"}, {"S", "0.02"}}, "section", "", "то есть 0.080\""},
    {"elbow", {{"section", "d5000"}}, "section", "at most 3937\"", "не более 3937\""},
    {"elbow", {{"to", "d5000"}}, "to", "at most 3937\"", "не более 3937\""},
    // Half of d16 is a sixteenth; half of d400 mm is none, so it is given
    // in decimals.
    {"elbow", {{"section", "d16"}, {"radius", "8"}}, "radius", "more than 8\"", "больше 8\""},
    {"elbow", {{"radius", "3"}}, "radius", "more than 7.874\"", "больше 7.874\""},
    {"elbow", {{"radius", "5000"}}, "radius", "at most 3937\"", "не более 3937\""},
    {"transition", {{"H", "0.125"}, {"S", "0.02"}, {"tilt-a", "10"}}, "tilt-a", "is -0.899\" above it",
     "на высоте -0.899\""},
};

const BoundRefusal kMillimetreRefusals[] = {
    {"mitre", {{"S", "0.05"}}, "S", "the sheet is at least 0.1 mm thick", "Поле S (толщина листа): не менее 0.1 мм."},
    {"mitre", {{"section", "d1"}}, "section", "every side and diameter is at least 4 S",
     "Сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм."},
    {"mitre", {{"section", "d200000"}}, "section", "every side and diameter is at most 100000 mm",
     "Сечение: каждая сторона и диаметр не более 100000 мм."},
    {"mitre", {{"H", "1"}}, "H", "the axis's length is at least 5 S",
     "Поле H (длина по оси между плоскостями): не менее 5 × S, то есть 2.50 мм."},
    {"mitre", {{"H", "200000"}}, "H", "the axis's length is at most 100000 mm",
     "Поле H (длина по оси между плоскостями): не более 100000 мм."},
    {"mitre", {{"section", "d500"}, {"H", "100"}, {"top-angle", "45"}}, "H",
     "the shortest side, H - A/2 |tan(bottom-angle) + tan(top-angle)|, is at least 5 S: H is at least 252.50 mm",
     "Поле H (длина по оси между плоскостями): самая короткая сторона, H − A/2 · |tg(угла низа) + tg(угла "
     "верха)|, не менее 5 × S, то есть H не менее 252.50 мм."},
    {"elbow", {{"S", "0.05"}}, "S", "the sheet is at least 0.1 mm thick", "Поле S (толщина листа): не менее 0.1 мм."},
    {"elbow", {{"section", "d1"}}, "section", "every side and diameter is at least 4 S",
     "Сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм."},
    {"elbow", {{"section", "d200000"}}, "section", "every side and diameter is at most 100000 mm",
     "Сечение: каждая сторона и диаметр не более 100000 мм."},
    {"elbow", {{"radius", "3"}}, "radius",
     "R, the centreline's radius, is more than half the section's outside A: more than 200.00 mm",
     "Радиус R (радиус осевой линии): больше половины наружного размера A сечения, то есть больше 200.00 мм."},
    {"elbow", {{"radius", "200000"}}, "radius", "R, the centreline's radius, is at most 100000 mm",
     "Радиус R (радиус осевой линии): не более 100000 мм."},
    {"transition", {{"H", "3"}, {"tilt-a", "10"}}, "tilt-a",
     "with this tilt the top comes down to the bottom's plane: its lowest point is -23.00 mm above it, more "
     "than S needed",
     "Наклон верха вокруг A: верх не должен опускаться до плоскости низа: его нижняя точка на высоте -23.00 мм, "
     "нужно больше S."},
};

TEST(UnitsPrint, TheDuctsAndTheElbowsBoundsAreRefusedInInches) {
  for (const BoundRefusal& row : kInchRefusals) {
    const FittingResult r = FindFitting(row.fitting)->run(row.texts, InInches(Language::English), RunFlags{});
    ASSERT_TRUE(r.failure) << row.fitting << " " << row.field;
    EXPECT_EQ(r.failure->field, row.field) << r.failure->message;
    EXPECT_NE(r.failure->message.find(row.english), std::string::npos) << r.failure->message;
    EXPECT_NE(r.failure->detail.find(row.russian), std::string::npos) << r.failure->detail;
    EXPECT_FALSE(SaysMillimetres(r.failure->message)) << r.failure->message;
    EXPECT_FALSE(SaysMillimetres(r.failure->detail)) << r.failure->detail;
  }
}

TEST(UnitsPrint, TheDuctsAndTheElbowsBoundsInMillimetresAreAsEver) {
  ShopOptions english;
  english.language = Language::English;
  for (const BoundRefusal& row : kMillimetreRefusals) {
    const FittingResult r = FindFitting(row.fitting)->run(row.texts, english, RunFlags{});
    ASSERT_TRUE(r.failure) << row.fitting << " " << row.field;
    EXPECT_EQ(r.failure->field, row.field);
    EXPECT_EQ(r.failure->message, row.english);
    EXPECT_EQ(r.failure->detail, row.russian);
  }
}

}  // namespace
}  // namespace pertrak
