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
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "export/pattern_painter.h"
#include "export/pdf_export.h"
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
  if (shop == nullptr) return TemplateContent(c, nullptr, "piece");
  const ShopCalculation cut = CalculateShop(*check.accepted, *shop);
  return TemplateContent(c, &cut, "piece");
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
