// The paper template places its names once for the whole template, not
// once for every page: a template of hundreds of tiles over a general
// piece of thousands of lines would otherwise spend seconds placing the
// same names again and again. Part of pertrak_export_tests (its main sets
// up Qt).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "export/pattern_painter.h"
#include "export/pdf_export.h"
#include "output/bench_report.h"
#include "output/piece_result.h"
#include "output/template_content.h"

namespace {

using namespace pertrak;

struct Template {
  const char* name;
  PdfContent content;
};

PdfContent Rectangular(const FieldTexts& texts, const ShopOptions* shop = nullptr) {
  const InputCheck check = CheckInput(texts);
  EXPECT_TRUE(check.accepted);
  const Calculation c = OpredTipaRazv(*check.accepted);
  if (shop == nullptr) return TemplateContent(c, nullptr, "piece", ShopOptions{});
  const ShopCalculation cut = CalculateShop(*check.accepted, *shop);
  return TemplateContent(c, &cut, "piece", ShopOptions{});
}

PdfContent General(const std::string& bottom, const std::string& top, const FieldTexts& texts,
                   int pieces) {
  GeneralInput in;
  in.divisions = 48;
  in.pieces = pieces;
  const GeneralResult r = WorkOutGeneral(bottom, top, texts, in);
  EXPECT_FALSE(r.failure) << bottom << " " << top;
  return GeneralTemplateContent(r.calculation, r.report, r.scene);
}

struct Placement {
  double height;
  std::size_t keep_clear;
};

// Every placement PaintTemplate asks for, each with its text height and
// how many boxes it keeps clear.
std::vector<Placement> Placements(const PdfContent& content, const TilePlan& plan,
                                  bool overview_only, int& pages) {
  std::vector<Placement> calls;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    const bool painted = PaintTemplate(
        pdf, content, plan, overview_only,
        [&](const PatternScene& scene, double height, const std::vector<PlacedLabel>& keep_clear) {
          calls.push_back({height, keep_clear.size()});
          return PlaceLabels(scene, height, keep_clear);
        });
    EXPECT_TRUE(painted);
  }
  const QByteArray bytes = buffer.data();
  pages = static_cast<int>(bytes.count("/Type /Page\n")) + static_cast<int>(bytes.count("/Type /Page\r"));
  return calls;
}

// With the bench's figures each piece's folds and checks stand in the
// report after its own marks, before the next piece and the totals; the
// notes said once stand before the pieces; nothing is lost or doubled;
// and the template prints the very lines the report prints.
TEST(PdfTemplateTest, BenchBlocksStandWithTheirPieces) {
  ShopOptions two;
  two.pieces = 2;
  ParseSeam("I", two.seam);
  two.seam_first = 10;
  two.bottom = 8;
  ShopOptions four;
  four.pieces = 4;
  four.top = 5;
  ShopOptions one_on_a_sheet;
  one_on_a_sheet.sheet = SheetSize{1250, 2500};
  for (const ShopOptions& options : {two, four, one_on_a_sheet}) {
    const std::string where = std::to_string(options.pieces) + " pieces";
    const PieceResult r = WorkOutPiece({}, options, true);
    ASSERT_FALSE(r.failure) << where;
    ASSERT_TRUE(r.shop) << where;
    const std::vector<std::string> lines = r.Lines();
    const std::vector<std::string> bench = BenchLines(*r.shop, r.bench);
    const std::size_t n = r.shop->pieces.size();
    auto at = [&](const std::string& line) {
      return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    std::size_t totals = 0;
    while (totals < lines.size() && !lines[totals].starts_with("Заготовки: площадь ")) ++totals;
    ASSERT_LT(totals, lines.size()) << where;
    // The notes: once, before the first piece.
    std::size_t first_piece = 0;
    while (first_piece < lines.size() && !lines[first_piece].starts_with("Деталь 1 из ")) ++first_piece;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(std::count(lines.begin(), lines.end(), bench[k]), 1) << where;
      EXPECT_LT(at(bench[k]), first_piece) << where;
    }
    std::size_t b = 2;  // the bench lines of piece k follow in `bench`
    for (std::size_t k = 1; k <= n; ++k) {
      const std::string number = std::to_string(k);
      std::size_t start = 0;
      while (start < lines.size() && !lines[start].starts_with("Деталь " + number + " из ")) ++start;
      std::size_t end = start + 1;
      while (end < lines.size() && !lines[end].starts_with("Деталь " + std::to_string(k + 1) + " из ") &&
             end < totals) {
        ++end;
      }
      ASSERT_LT(start, totals) << where << " piece " << k;
      // Its marks, then at once its bench lines, then its blank.
      std::size_t i = start + 1;
      while (i < end && lines[i].starts_with("(")) ++i;
      ASSERT_GT(i, start + 1) << where << " piece " << k;
      ASSERT_EQ(lines[i], "Сгибы детали " + number + ":") << where;
      const std::size_t block_end = b + 1 + static_cast<std::size_t>(
          std::find_if(bench.begin() + static_cast<long>(b) + 1, bench.end(),
                       [](const std::string& l) { return l.starts_with("Сгибы детали "); }) -
          (bench.begin() + static_cast<long>(b) + 1));
      for (; b < block_end; ++b, ++i) ASSERT_EQ(lines[i], bench[b]) << where << " piece " << k;
      EXPECT_TRUE(lines[i].starts_with("Заготовка: ")) << where << " piece " << k << ": " << lines[i];
      EXPECT_LE(i, end) << where;
    }
    EXPECT_EQ(b, bench.size()) << where;
    EXPECT_EQ(lines.size(), r.shop_report->lines.size() + bench.size()) << where;
    // The template's report is the report.
    const PdfContent content = TemplateContent(*r.calculation, &*r.shop, "piece", *r.BenchPieces(), r.bench);
    EXPECT_EQ(content.report_lines, lines) << where;
  }
  // Without shop options the one piece's marks are the plain report's:
  // its figures follow them.
  const PieceResult plain = WorkOutPiece({}, {}, true);
  ASSERT_FALSE(plain.failure);
  const PdfContent content = TemplateContent(*plain.calculation, nullptr, "piece", *plain.BenchPieces(), plain.bench);
  std::vector<std::string> expected(plain.report->lines.begin(), plain.report->lines.end());
  for (const std::string& line : BenchLines(*plain.BenchPieces(), plain.bench)) expected.push_back(line);
  EXPECT_EQ(content.report_lines, expected);
  const std::vector<std::string> lines = plain.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);
}

// One placement for the overview page (at its scale, clear of the tiles'
// numbers) and one for all the tile pages (at 1:1), however many tiles:
// templates of a few tiles, of dozens, of pieces side by side and of the
// general transition's curves.
TEST(PdfTemplateTest, NamesArePlacedOncePerTemplate) {
  FieldTexts large;
  large.A1 = large.B1 = "1500";
  large.A3 = large.B3 = "0";
  ShopOptions four;
  four.pieces = 4;
  four.seam_first = four.seam_second = 10;
  four.bottom = four.top = 8;
  FieldTexts shifted;
  shifted.A3 = "60";
  shifted.B3 = "-40";
  shifted.H = "400";
  shifted.S = "1";
  FieldTexts tall = shifted;
  tall.H = "1900";
  tall.A3 = "300";
  tall.B3 = "-200";
  const std::vector<Template> templates = {
      {"start-up", Rectangular({})},
      {"1500 x 1500", Rectangular(large)},
      {"start-up in four with strips", Rectangular({}, &four)},
      {"rounded rectangle to oval", General("600x500r50", "o400x200", shifted, 1)},
      {"rounded rectangle to circle in four", General("2800x2300r250", "d1400", tall, 4)},
  };
  for (const Template& t : templates) {
    SCOPED_TRACE(t.name);
    const TilePlan plan = PlanTemplate(t.content, kDefaultMaxPages);
    ASSERT_TRUE(plan.within_limit);
    ASSERT_GE(plan.tiles.size(), 2u);
    const OverviewFrame f = OverviewOf(plan, t.content.scene.extent);
    int pages = 0;
    const std::vector<Placement> whole = Placements(t.content, plan, false, pages);
    EXPECT_EQ(pages, static_cast<int>(plan.pages + ReportPages(t.content)));
    EXPECT_EQ(whole.size(), 2u) << "for " << plan.tiles.size() << " tiles";
    if (whole.size() < 2) continue;
    // The overview's names at 3 mm on its page, clear of every tile's number.
    EXPECT_NEAR(whole[0].height, 3.0 / f.scale, 1e-9 * 3.0 / f.scale);
    EXPECT_EQ(whole[0].keep_clear, plan.tiles.size());
    // The tiles' at 4 mm, full size.
    EXPECT_EQ(whole[1].height, 4.0);
    EXPECT_EQ(whole[1].keep_clear, 0u);
    const std::vector<Placement> alone = Placements(t.content, plan, true, pages);
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(alone[0].height, 3.0 / f.scale, 1e-9 * 3.0 / f.scale);
  }
}


// A tile page draws only the runs of lines that reach it, each dashed run
// carrying its dashes on from where the whole line would have them. Drawn
// at 8 dots a millimetre, a tile painted so matches the same tile painted
// from the whole drawing: no pixel apart by more than the smoothing of an
// edge, and hardly any apart at all. Tiles of general pieces with strips
// (long curves, dashed marks along them) and of a rectangular one.
TEST(PdfTemplateTest, TilesDrawWhatTheWholeDrawingShowsThere) {
  FieldTexts shifted;
  shifted.A3 = "60";
  shifted.B3 = "-40";
  shifted.H = "400";
  shifted.S = "1";
  FieldTexts tall = shifted;
  tall.H = "1900";
  tall.A3 = "300";
  tall.B3 = "-200";
  ShopOptions four;
  four.pieces = 4;
  four.seam_first = four.seam_second = 10;
  four.bottom = four.top = 8;
  auto general_with_strips = [&](const std::string& bottom, const std::string& top, const FieldTexts& texts) {
    GeneralInput in;
    in.divisions = 96;
    in.pieces = 2;
    in.seam_first = 10;
    in.seam_second = 5;
    in.bottom_strip = in.top_strip = 8;
    const GeneralResult r = WorkOutGeneral(bottom, top, texts, in);
    EXPECT_FALSE(r.failure) << bottom << " " << top;
    return r.scene;
  };
  // Long dashed lines of many segments, open, winding across many tiles,
  // inside a closed outline of many segments.
  PatternScene waves;
  {
    ScenePath outline{LineKind::Cut, {}, true}, fold{LineKind::Fold, {}, false}, roll{LineKind::Roll, {}, false},
        mark{LineKind::Mark, {}, false};
    for (int i = 0; i < 1500; ++i) {
      const double a = 2 * std::numbers::pi * i / 1500;
      outline.points.push_back({700 + 700 * std::cos(a), 500 + 500 * std::sin(a)});
    }
    for (int i = 0; i <= 3000; ++i) {
      const double x = 150 + 1100.0 * i / 3000;
      fold.points.push_back({x, 500 + 300 * std::sin(x / 37)});
      roll.points.push_back({x, 480 + 250 * std::cos(x / 53)});
      mark.points.push_back({x + 10 * std::sin(x / 5), 520 + 200 * std::sin(x / 91)});
    }
    waves.paths = {outline, fold, roll, mark};
    waves.extent = {0, 1400, 0, 1000};
  }
  const std::vector<std::pair<const char*, PatternScene>> scenes = {
      {"long dashed curves", waves},
      {"rounded rectangle to oval", general_with_strips("600x500r50", "o400x200", shifted)},
      {"rounded rectangle to circle", general_with_strips("2800x2300r250", "d1400", tall)},
      {"start-up in four with strips", Rectangular({}, &four).scene},
  };
  constexpr double kDots = 8;  // a millimetre
  for (const auto& [name, scene] : scenes) {
    SCOPED_TRACE(name);
    const TilePlan plan = PlanTiles(scene, kDefaultMaxPages);
    ASSERT_TRUE(plan.within_limit);
    const TileGrid& grid = plan.grid;
    const std::vector<PlacedLabel> placed = PlaceLabels(scene, 4.0);
    const Extent& e = scene.extent;
    // Every ninth tile, the first and the last.
    for (std::size_t k = 0; k < plan.tiles.size(); k += (k + 9 < plan.tiles.size() ? 9 : std::max<std::size_t>(1, plan.tiles.size() - 1 - k))) {
      const Tile& t = plan.tiles[k];
      SCOPED_TRACE("tile " + std::to_string(t.row + 1) + "." + std::to_string(t.column + 1));
      const QRectF tile(0, 0, grid.tile_width, grid.tile_height);
      const QTransform to_page(1, 0, 0, -1, -t.column * grid.step_x + kBlankBorder - e.min_x,
                               -t.row * grid.step_y + kBlankBorder + e.max_y);
      auto paint = [&](const QRectF& visible) {
        QImage image(static_cast<int>(grid.tile_width * kDots), static_cast<int>(grid.tile_height * kDots),
                     QImage::Format_Grayscale8);
        image.fill(255);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kDots, kDots);
        p.setClipRect(tile);
        PaintPlacedPattern(p, scene, to_page, PatternStyle{0.4, 0.25, 4.0}, placed, visible);
        p.end();
        return image;
      };
      const QImage runs = paint(tile), whole = paint({});
      int apart = 0, far_apart = 0, inked = 0;
      for (int y = 0; y < whole.height(); ++y) {
        const uchar* a = runs.constScanLine(y);
        const uchar* b = whole.constScanLine(y);
        for (int x = 0; x < whole.width(); ++x) {
          const int d = std::abs(a[x] - b[x]);
          apart += d > 0;
          far_apart += d > 96;
          inked += b[x] < 128;
        }
      }
      EXPECT_EQ(far_apart, 0);
      EXPECT_LE(apart, 20 + inked / 50) << "of " << inked << " inked";
    }
  }
}

}  // namespace
