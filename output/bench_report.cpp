/*
 * Words the bench figures of a shop calculation, its fold angles and check dimensions, as lines of
 * text. BenchLines puts the general notes first and then the lines of each piece from
 * PieceBenchLines, which names points through the piece's own layout. Nothing is measured here:
 * the figures arrive ready in PieceBench, and the options choose the language and the unit of the
 * lengths.
 */
#include "output/bench_report.h"

#include <algorithm>

#include "input/float_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/pattern_scene.h"

namespace pertrak {
namespace {

// The bottom points are the first half of the outline.
bool IsBottom(const PieceLayout& layout, int point) {
  // With eight outline points the first four are searched. A point found nowhere in that half,
  // even one not on the outline at all, counts as not on the bottom.
  const auto half = layout.outline.begin() + static_cast<std::ptrdiff_t>(layout.outline.size() / 2);
  return std::find(layout.outline.begin(), half, point) != half;
}

// Two points joined by an en dash, the bottom one first where one is on
// the bottom and the other on the top.
std::string PairName(const PieceLayout& layout, int a, int b) {
  // Two points on the same edge keep the order they came in. Both must be valid indexes into
  // layout.names.
  if (!IsBottom(layout, a) && IsBottom(layout, b)) std::swap(a, b);
  return layout.names[a] + "–" + layout.names[b];
}

}  // namespace

std::string CheckName(const PieceLayout& layout, const CheckDimension& check) {
  return PairName(layout, check.a, check.b);
}

std::string FoldName(const PieceLayout& layout, const FoldAngle& fold) {
  return PairName(layout, fold.a, fold.b);
}

std::string CheckLength(const CheckDimension& check) { return ShownFixed(check.length, 2); }

std::string CheckLength(const CheckDimension& check, const ShopOptions& options) {
  if (options.unit != LengthUnit::Inches) return CheckLength(check);
  // The length is rounded to the shown digits before it is put into inches, so the inch text
  // follows from the rounded value, not the raw one.
  return FormatInches(RoundedToDigits(check.length, kShownDigits), options.rounding);
}

std::string NarrowCornerText(const PieceLayout& layout, const NarrowCorner& corner, Language language) {
  return SayWith(language, "точка {}: контрольные размеры расходятся лишь на {}°, проверить особо тщательно",
                 {layout.names[corner.point], ShownFixed(corner.spread_deg, 1)});
}

std::vector<std::string> PieceBenchLines(const PieceLayout& layout, const PieceBench& bench,
                                         int number, const ShopOptions& options) {
  const Language language = options.language;
  const std::string piece = std::to_string(number);
  std::vector<std::string> lines;
  lines.push_back(SayWith(language, "Сгибы детали {}:", {piece}));
  // A piece without folds still gets its heading, then this line, and goes on to its check
  // dimensions.
  if (bench.folds.empty()) lines.emplace_back(Say(language, "сгибов нет."));
  for (const FoldAngle& fold : bench.folds) {
    lines.push_back(FoldName(layout, fold) + ": " + FoldText(fold.angle_deg, language) + ";");
  }
  // Only the millimetre heading names its unit, since the lengths below it follow options.unit.
  lines.push_back(SayWith(language,
                          options.unit == LengthUnit::Inches
                              ? "Контрольные размеры детали {}, проверить до резки:"
                              : "Контрольные размеры детали {} (мм), проверить до резки:",
                          {piece}));
  for (const CheckDimension& check : bench.checks) {
    lines.push_back(CheckName(layout, check) + "= " + CheckLength(check, options) + ";");
  }
  // Unlike the two headings above, this one appears only when it has entries. Two folds, three
  // checks and one narrow corner make 1 + 2 + 1 + 3 + 1 + 1 = 9 lines.
  if (!bench.narrow.empty()) {
    lines.push_back(SayWith(language, "Точки детали {}, где контрольные размеры не расходятся на {}°:",
                            {piece, ShownFixed(kCheckPromise, 0)}));
    for (const NarrowCorner& corner : bench.narrow) {
      lines.push_back(NarrowCornerText(layout, corner, language) + ";");
    }
  }
  return lines;
}

std::vector<std::string> BenchNotes(Language language) {
  return {std::string(Say(language, "Диагонали граней — линии разметки, по ним не гнуть.")),
          std::string(Say(language, kFoldNote))};
}

std::vector<std::string> BenchLines(const ShopCalculation& shop,
                                    const std::vector<PieceBench>& bench) {
  std::vector<std::string> lines = BenchNotes(shop.options.language);
  // bench[k] must belong to shop.pieces[k], as the names are looked up in that piece's layout. If
  // the lists differ in length the extra entries are left out; pieces are numbered from 1.
  for (std::size_t k = 0; k < bench.size() && k < shop.pieces.size(); ++k) {
    const std::vector<std::string> piece =
        PieceBenchLines(shop.pieces[k].layout, bench[k], static_cast<int>(k) + 1, shop.options);
    lines.insert(lines.end(), piece.begin(), piece.end());
  }
  return lines;
}

}  // namespace pertrak
