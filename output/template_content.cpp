#include "output/template_content.h"

#include <algorithm>

#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"
#include "output/bench_report.h"
#include "output/shop_report.h"

namespace pertrak {

PdfContent PlainContent(const Calculation& c, const Report& report, const std::string& title) {
  return {MakeScene(c.layout), SayWith(report.language, "Заготовка: {} × {} мм", {report.g1_label, report.g2_label}),
          std::vector<std::string>(report.lines.begin(), report.lines.end()), title, report.language};
}

PdfContent TemplateContent(const Calculation& c, const ShopCalculation* shop,
                           const std::string& title, Language language) {
  if (shop == nullptr) return PlainContent(c, RazvObshee(c, language), title);
  const Language pieces_language = shop->options.language;
  std::string blanks(Say(pieces_language, "Заготовки:"));
  for (std::size_t k = 0; k < shop->pieces.size(); ++k) {
    blanks += (k == 0 ? " #" : ", #") + std::to_string(k + 1) + " " +
              FormatFixed(shop->pieces[k].G1, 9, 2) + " × " + FormatFixed(shop->pieces[k].G2, 9, 2);
  }
  return {MakeShopScene(*shop), blanks + " " + std::string(Say(pieces_language, "мм")), MakeShopReport(*shop).lines,
          title, pieces_language};
}

PdfContent TemplateContent(const Calculation& c, const ShopCalculation* shop, const std::string& title,
                           const ShopCalculation& pieces, const std::vector<PieceBench>& bench) {
  PdfContent content = TemplateContent(c, shop, title, pieces.options.language);
  if (shop != nullptr) {
    content.report_lines = MakeShopReport(*shop, &bench).lines;
  } else {
    for (std::string& line : BenchLines(pieces, bench)) content.report_lines.push_back(std::move(line));
  }
  return content;
}

PdfContent GeneralTemplateContent(const GeneralCalculation& g, const GeneralReport& report,
                                  const PatternScene& scene) {
  const Language language = g.input.language;
  const std::size_t count = g.pieces.size();
  std::string blanks(Say(language, count == 1 ? "Заготовка:" : "Заготовки:"));
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& b = g.pieces[k].blank;
    blanks += (count == 1 ? " " : (k == 0 ? " #" : ", #") + std::to_string(k + 1) + " ") +
              LengthText(b.G1) + " × " + LengthText(b.G2);
  }
  return PdfContent{scene, blanks + " " + std::string(Say(language, "мм")), report.lines,
                    SectionText(g.input.bottom) + "-" + SectionText(g.input.top), language};
}

std::size_t ReportPages(const PdfContent& content) {
  if (content.report_lines.size() <= kOverviewLines) return 0;
  return (content.report_lines.size() + kReportPageLines - 1) / kReportPageLines;
}

std::string CheckPageLimit(const PdfContent& content, const TilePlan& plan, double max_pages) {
  const double pages = plan.pages + static_cast<double>(ReportPages(content));
  if (plan.within_limit) return {};
  return "the template would need " + std::string(pages > max_pages ? "at least " : "") +
         PageCount(pages) + " pages, more than the limit of " + PageCount(max_pages);
}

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
  const double area_height = std::max(grid.area_height, (grid.rows - 1) * grid.step_y + grid.tile_height);
  f.scale = std::min(f.width / area_width, f.height / area_height);
  f.origin_x = f.left + f.width / 2 - area_width * f.scale / 2;
  f.origin_y = f.top + f.height / 2 - area_height * f.scale / 2;
  f.shift_x = f.origin_x + (kBlankBorder - e.min_x) * f.scale;
  f.shift_y = f.origin_y + (kBlankBorder + e.max_y) * f.scale;
  return f;
}

}  // namespace pertrak
