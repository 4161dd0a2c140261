/*
 * Gathers what a printed template needs, the scene, the line of blank sizes, the report lines and
 * the title with their language, unit and rounding, into one PdfContent, then plans its pages. The
 * content comes first, since the length of its report decides how many pages are left for tiles.
 * PlanTemplate takes those report pages off the limit, and CheckPageLimit adds them back for its
 * message, so both need the same content and limit. OverviewOf then fits the planned grid into a
 * frame on one page.
 */
#include "output/template_content.h"

#include <algorithm>

#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"
#include "output/bench_report.h"
#include "output/measure_text.h"
#include "output/shop_report.h"

namespace pertrak {

namespace {

// " мм" after the blanks' sizes, or nothing in inches, whose sizes carry
// their mark.
std::string AfterSizes(const ShopOptions& options) {
  const std::string_view word = LengthWord(options);
  return word.empty() ? std::string() : " " + std::string(word);
}

// A blank's side in the line of the blanks: to 0.01 mm, or in inches.
std::string BlankSide(double mm, const ShopOptions& options) {
  return LengthIn(mm, options, [](double v) { return FormatFixed(v, 9, 2); });
}

}  // namespace

PdfContent PlainContent(const Calculation& c, const Report& report, const std::string& title) {
  std::vector<std::string> lines(report.lines.begin(), report.lines.end());
  // The line of the units goes last; the overload with the bench's figures counts on finding it
  // there.
  if (!report.unit_line.empty()) lines.push_back(report.unit_line);
  const std::string blank_line =
      report.unit == LengthUnit::Inches
          ? SayWith(report.language, "Заготовка: {} × {}", {report.g1_label, report.g2_label})
          : SayWith(report.language, "Заготовка: {} × {} мм", {report.g1_label, report.g2_label});
  // The scene takes the report's own unit and rounding, so that drawing and text agree.
  return {MakeScene(c.layout, report.unit, report.rounding),
          blank_line,
          std::move(lines),
          title,
          report.language,
          report.unit,
          report.rounding};
}

// Without a shop calculation `options` shape the plain report; with one they are ignored and the
// calculation's own options apply.
PdfContent TemplateContent(const Calculation& c, const ShopCalculation* shop,
                           const std::string& title, const ShopOptions& options) {
  if (shop == nullptr) return PlainContent(c, RazvObshee(c, options), title);
  const ShopOptions& o = shop->options;
  std::string blanks(Say(o.language, "Заготовки:"));
  // Gives "#1 a × b, #2 c × d", with the unit's word added once after the last size.
  for (std::size_t k = 0; k < shop->pieces.size(); ++k) {
    blanks += (k == 0 ? " #" : ", #") + std::to_string(k + 1) + " " + BlankSide(shop->pieces[k].G1, o) + " × " +
              BlankSide(shop->pieces[k].G2, o);
  }
  return {MakeShopScene(*shop), blanks + AfterSizes(o), MakeShopReport(*shop).lines, title, o.language, o.unit,
          o.rounding};
}

PdfContent TemplateContent(const Calculation& c, const ShopCalculation* shop, const std::string& title,
                           const ShopCalculation& pieces, const std::vector<PieceBench>& bench) {
  PdfContent content = TemplateContent(c, shop, title, pieces.options);
  if (shop != nullptr) {
    // The report is made anew rather than extended, because the bench's folds and checks belong
    // inside each piece's block.
    content.report_lines = MakeShopReport(*shop, &bench).lines;
  } else {
    // The bench's lines after the report, before its line of the units.
    const bool unit_line = !UnitLine(pieces.options).empty();
    // Of 12 lines ending in the units' line, the new ones go in before index 11; without that line
    // they go at the end.
    const auto at = content.report_lines.end() - (unit_line ? 1 : 0);
    const std::vector<std::string> lines = BenchLines(pieces, bench);
    content.report_lines.insert(at, lines.begin(), lines.end());
  }
  return content;
}

// A single piece is named without a number, several as #1, #2 and so on; the title joins the
// bottom and top sections with a hyphen.
PdfContent GeneralTemplateContent(const GeneralCalculation& g, const GeneralReport& report,
                                  const PatternScene& scene) {
  const Language language = g.input.language;
  const ShopOptions o = PrintedIn(language, g.input.unit, g.input.rounding);
  const std::size_t count = g.pieces.size();
  std::string blanks(Say(language, count == 1 ? "Заготовка:" : "Заготовки:"));
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& b = g.pieces[k].blank;
    blanks += (count == 1 ? " " : (k == 0 ? " #" : ", #") + std::to_string(k + 1) + " ") +
              LengthIn(b.G1, o, LengthText) + " × " + LengthIn(b.G2, o, LengthText);
  }
  return PdfContent{scene, blanks + AfterSizes(o), report.lines,
                    SectionText(g.input.bottom) + "-" + SectionText(g.input.top), language, g.input.unit,
                    g.input.rounding};
}

// A report of up to kOverviewLines lines needs no pages of its own. A longer one is counted whole,
// not just its excess, and rounded up: at 50 lines a page, 101 lines would take (101 + 49) / 50 =
// 3.
std::size_t ReportPages(const PdfContent& content) {
  if (content.report_lines.size() <= kOverviewLines) return 0;
  return (content.report_lines.size() + kReportPageLines - 1) / kReportPageLines;
}

// Empty means the plan fits. The plan's own flag decides; the page sum only words the message.
std::string CheckPageLimit(const PdfContent& content, const TilePlan& plan, double max_pages) {
  const double pages = plan.pages + static_cast<double>(ReportPages(content));
  if (plan.within_limit) return {};
  return "the template would need " + std::string(pages > max_pages ? "at least " : "") +
         PageCount(pages) + " pages, more than the limit of " + PageCount(max_pages);
}

// A limit of 100 with 3 report pages leaves 97 for tiles. Being a double, the difference can drop
// below zero without wrapping round.
TilePlan PlanTemplate(const PdfContent& content, double max_pages) {
  return PlanTiles(content.scene, max_pages - static_cast<double>(ReportPages(content)));
}

OverviewFrame OverviewOf(const TilePlan& plan, const Extent& e) {
  const TileGrid& grid = plan.grid;
  OverviewFrame f;
  f.left = kPageMargin;
  f.top = 27;
  f.width = kA4Short - 2 * kPageMargin;
  f.height = 140;
  // The last row and column of tiles reach past the blank by the overlap.
  const double area_width = std::max(grid.area_width, (grid.columns - 1) * grid.step_x + grid.tile_width);
  // With 3 rows, a step of 190 and a tile of 200 the tiles reach 2 × 190 + 200 = 580, so a blank
  // 550 high is framed at 580.
  const double area_height = std::max(grid.area_height, (grid.rows - 1) * grid.step_y + grid.tile_height);
  // The smaller ratio serves both directions, which keeps the proportions; the direction with room
  // to spare is centred below.
  f.scale = std::min(f.width / area_width, f.height / area_height);
  f.origin_x = f.left + f.width / 2 - area_width * f.scale / 2;
  f.origin_y = f.top + f.height / 2 - area_height * f.scale / 2;
  // The shifts place the pattern's min_x and max_y one scaled blank border inside the area's
  // origin. max_y is added because the page's Y runs downwards.
  f.shift_x = f.origin_x + (kBlankBorder - e.min_x) * f.scale;
  f.shift_y = f.origin_y + (kBlankBorder + e.max_y) * f.scale;
  return f;
}

}  // namespace pertrak
