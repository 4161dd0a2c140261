// What a full-size paper template shows and how its pages are planned,
// for every painter of it (the window's and the command line's PDF, the
// web page's): the drawing, the blank's size line, the report and the
// piece's name; the tiles within the page limit; the overview page's
// geometry.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "input/language.h"
#include "input/length_unit.h"
#include "output/general_report.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/tile_plan.h"

namespace pertrak {

inline constexpr double kDefaultMaxPages = 500;

// Report lines the overview page holds; a longer report gets pages of its
// own after it, kReportPageLines a page.
inline constexpr std::size_t kOverviewLines = 11;
inline constexpr std::size_t kReportPageLines = 50;

struct PdfContent {
  PatternScene scene;
  std::string blank_line;                 // "Заготовка: 971.14 × 889.26 мм", "Заготовка: 38-1/4\" × 35\""
  std::vector<std::string> report_lines;  // on the overview page, or on pages after it
  std::string title;
  Language language = Language::Russian;  // of the pages' own headings and notes
  // The unit the pages' own lengths are printed in (the overlap, the scale
  // bar, the control square) and how inches are rounded; the pages are
  // printed at 1:1 in either.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
};

// The plain pattern with its report, in the report's language and unit (in
// inches its unit line after its eleven lines).
PdfContent PlainContent(const Calculation& c, const Report& report, const std::string& title);
// The plain pattern, or with a shop calculation its pieces, with the report;
// the plain pattern's in the language and the unit of `options`, the
// pieces' in their options' ones.
PdfContent TemplateContent(const Calculation& calculation, const ShopCalculation* shop,
                           const std::string& title, const ShopOptions& options);
// The same with the bench's figures of `pieces` (the shop calculation's,
// or the plain pattern's one piece), in the language and the unit of their
// options: the
// shop report with each piece's folds and checks after its marks, the
// plain report with them after it. The drawing stays the caller's to set.
PdfContent TemplateContent(const Calculation& calculation, const ShopCalculation* shop,
                           const std::string& title, const ShopCalculation& pieces,
                           const std::vector<PieceBench>& bench);
// The general transition's pieces with its report.
PdfContent GeneralTemplateContent(const GeneralCalculation& g, const GeneralReport& report,
                                  const PatternScene& scene);

// Pages of the report after the overview page (none when it fits there).
std::size_t ReportPages(const PdfContent& content);

// The pages the template needs, planned against the page limit, and the
// refusal (empty when within it).
TilePlan PlanTemplate(const PdfContent& content, double max_pages);
std::string CheckPageLimit(const PdfContent& content, const TilePlan& plan, double max_pages);

// The overview page's drawing: the whole blank with the printed tiles,
// scaled into the frame below the titles. Page millimetres, Y down.
struct OverviewFrame {
  double left = 0, top = 0, width = 0, height = 0;  // the frame
  double scale = 1;                                // page mm per pattern mm
  double origin_x = 0, origin_y = 0;               // the tiles' area's top left
  // Pattern millimetres (Y up) to the page: x' = scale x + shift_x,
  // y' = -scale y + shift_y.
  double shift_x = 0, shift_y = 0;
};

OverviewFrame OverviewOf(const TilePlan& plan, const Extent& pattern);

}  // namespace pertrak
