// The rectangular fitting: its report, marking table, drawing and paper
// template worked out from inches, each against the same text in
// millimetres figure by figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "input/input_check.h"
#include "output/batch_row.h"
#include "output/measure_text.h"
#include "output/piece_result.h"
#include "output/template_content.h"
#include "tests/units_print.h"

namespace pertrak {
namespace {

using namespace units_print;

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
