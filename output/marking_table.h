// The marks a worker strikes to lay the pattern out on the sheet, one row
// per point, in the order they are struck, then the blanks, the areas and
// the masses: the window's table and its CSV file.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "input/language.h"
#include "input/shop_options.h"
#include "output/general_report.h"

namespace pertrak {

struct MarkRow {
  int piece = 1;
  std::string point;
  // The point is struck at distance1 from from1 and distance2 from from2;
  // a point on a line from one point has from2 empty. A piece's distances
  // (shop options, the general transition) are kept to kShownDigits
  // significant digits, so that whatever prints the row prints what the
  // piece's report does.
  std::string from1;
  double distance1 = 0;
  std::string from2;
  double distance2 = 0;
  std::string how;  // "засечка дугами из M и 0, слева от M→0", in the table's language
};

// A fold with its angle, or a check dimension with its length.
struct BenchRow {
  int piece = 1;
  std::string kind;    // "сгиб" or "контроль", in the table's language
  std::string points;  // "M-0", "0–M2"
  std::string value;   // "63.4° ВВЕРХ", "606.8 мм", "23-7/8\""
};

struct MarkingTable {
  Language language = Language::Russian;  // of its texts and of its CSV's headers
  // The unit its texts and its CSV print lengths, areas and masses in, and
  // how inches are rounded: whatever prints the marks' distances (kept in
  // millimetres) prints them so.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
  std::vector<MarkRow> marks;
  std::vector<BenchRow> bench;  // with the bench's figures only
  // What follows the marks: the blanks, the areas and the masses, as
  // (name, value) in the table's language.
  std::vector<std::pair<std::string, std::string>> totals;
};

// The table of the plain pattern in the language and the unit of `options`
// (the other options are not read), or of the pieces when `shop` is
// given, in its options' language and unit.
MarkingTable MakeMarkingTable(const Calculation& calculation, const ShopCalculation* shop,
                              const ShopOptions& options);
// The table of the pieces, in their options' language and unit.
MarkingTable MakeMarkingTable(const ShopCalculation& shop);
// The table of the general transition's pieces, with its report's totals,
// in its input's language and unit.
MarkingTable MakeMarkingTable(const GeneralCalculation& g, const GeneralReport& report);

// Adds each piece's folds and check dimensions.
void AddBenchRows(MarkingTable& table, const ShopCalculation& shop,
                  const std::vector<PieceBench>& bench);

// How a CSV file writes its cells. Plain: RFC 4180, commas between
// cells, a point before decimals. Russian: what a spreadsheet set to
// Russian reads as columns and numbers: semicolons between cells, a comma
// before decimals, and a UTF-8 byte-order mark first so that it reads the
// letters as UTF-8.
enum class CsvForm { Plain, Russian };

// The table as CSV (CRLF): a header, the marks with distances to two
// decimals (in inches, as the table rounds them), an empty line, the folds
// and checks under a header of their own when there are any, an empty
// line, then the totals as name,value.
std::string MarkingCsv(const MarkingTable& table, CsvForm form = CsvForm::Plain);

// The column titles, in Russian, in the order of the CSV.
inline constexpr const char* kMarkColumns[] = {"Деталь",     "Точка", "От точки", "Расстояние, мм",
                                               "От точки", "Расстояние, мм", "Как отметить"};
// The same in English. (They are kept here rather than in the catalogue:
// "Деталь" heads a piece's number here and names a fitting elsewhere.)
inline constexpr const char* kMarkColumnsEnglish[] = {"Piece",      "Point", "From point", "Distance, mm",
                                                      "From point", "Distance, mm", "How to mark"};
static_assert(std::size(kMarkColumns) == std::size(kMarkColumnsEnglish));
// The same for distances in inches.
inline constexpr const char* kMarkColumnsInches[] = {"Деталь",     "Точка", "От точки", "Расстояние, дюймы",
                                                     "От точки", "Расстояние, дюймы", "Как отметить"};
inline constexpr const char* kMarkColumnsInchesEnglish[] = {"Piece",      "Point", "From point", "Distance, in",
                                                            "From point", "Distance, in", "How to mark"};
static_assert(std::size(kMarkColumnsInches) == std::size(kMarkColumns));
static_assert(std::size(kMarkColumnsInchesEnglish) == std::size(kMarkColumns));

// The column titles in `language`, the distances' in millimetres or in
// `unit`.
std::span<const char* const> MarkColumns(Language language);
std::span<const char* const> MarkColumns(Language language, LengthUnit unit);

}  // namespace pertrak
