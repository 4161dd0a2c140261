// The paper template places its names once for the whole template, not
// once for every page: a template of hundreds of tiles over a general
// piece of thousands of lines would otherwise spend seconds placing the
// same names again and again. Part of pertrak_export_tests (its main sets
// up Qt).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <string>
#include <vector>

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

}  // namespace
