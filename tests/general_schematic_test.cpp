// The general transition's schematic: its seam against the calculated
// piece's first ruling, and its names where a reader looks for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "geometry/general_transition.h"
#include "output/general_schematic.h"
#include "output/label_placement.h"
#include "tests/random_section.h"

namespace pertrak {
namespace {

const SceneLabel& LabelStarting(const PatternScene& scene, const std::string& start) {
  for (const SceneLabel& label : scene.labels) {
    if (label.text.rfind(start, 0) == 0) return label;
  }
  ADD_FAILURE() << "no label " << start;
  return scene.labels.front();
}

// With the sizes measured on the mean line, the typed sections are the
// calculated ones: the schematic's seam, in plan, is the calculated
// piece's first ruling (н0 to в0), for any kinds, shifts and directions,
// sides facing the seam square included; in elevation it runs from the
// bottom to H at the same places along A.
TEST(GeneralSchematicTest, SeamRunsAlongTheCalculatedSeamRuling) {
  std::mt19937 rng(25);
  std::uniform_real_distribution<double> shift(-150, 150), height(200, 800), turn(0, 360);
  for (int trial = 0; trial < 48; ++trial) {
    GeneralInput in;
    in.bottom = RandomSection(rng, trial % 4, 200, 900, 0.95);
    in.top = RandomSection(rng, (trial / 4) % 4, 200, 900, 0.95);
    in.A3 = shift(rng);
    in.B3 = shift(rng);
    in.H = height(rng);
    in.S = 1;
    in.dims = DimsMeasure::Mean;
    in.divisions = 24;
    // Every fourth case faces a side square.
    in.seam_deg = trial % 4 == 3 ? 90.0 * (trial / 4 % 4) : turn(rng);
    SCOPED_TRACE(SectionText(in.bottom) + " " + SectionText(in.top) + " seam " + std::to_string(in.seam_deg));
    const GeneralCalculation g = CalculateGeneral(in);
    const GeneralPiece& piece = g.pieces.front();
    const GeneralPoint* first_bottom = nullptr;
    const GeneralPoint* first_top = nullptr;
    for (const GeneralPoint& p : piece.points) {
      if (!first_bottom && p.space.z == 0) first_bottom = &p;
      if (!first_top && p.space.z != 0) first_top = &p;
    }
    ASSERT_TRUE(first_bottom && first_top);
    const PatternScene scene = GeneralSchematicScene(in);
    ASSERT_EQ(scene.seams.size(), 2u);
    const auto& [b, t] = scene.seams[0];
    const double tolerance = 1e-6 * 1000;
    EXPECT_NEAR(b.x, first_bottom->space.x, tolerance);
    EXPECT_NEAR(b.y, first_bottom->space.y, tolerance);
    EXPECT_NEAR(t.x, first_top->space.x, tolerance);
    EXPECT_NEAR(t.y, first_top->space.y, tolerance);
    const auto& [eb, et] = scene.seams[1];
    EXPECT_NEAR(et.x - eb.x, t.x - b.x, tolerance);
    EXPECT_NEAR(et.y - eb.y, in.H, tolerance);
  }
}

// «H …» names the height beside the elevation, level with its middle and
// clear of the plan; «шов» starts where the seam does, outside the bottom.
TEST(GeneralSchematicTest, HeightNamedOnTheElevationAndSeamAtItsStart) {
  const struct {
    Section bottom, top;
    double A3, B3, H, seam;
  } cases[] = {
      {{SectionKind::Rectangle, 600, 500, 0}, {SectionKind::Circle, 300, 300, 150}, 60, -40, 400, 270},
      {{SectionKind::Rectangle, 600, 500, 0}, {SectionKind::Circle, 300, 300, 150}, 200, 150, 400, 30},
      {{SectionKind::Oval, 800, 300, 150}, {SectionKind::Rounded, 200, 150, 40}, -250, 60, 900, 180},
      {{SectionKind::Circle, 400, 400, 200}, {SectionKind::Rectangle, 300, 100, 0}, 0, 0, 120, 90},
  };
  for (const auto& c : cases) {
    GeneralInput in;
    in.bottom = c.bottom;
    in.top = c.top;
    in.A3 = c.A3;
    in.B3 = c.B3;
    in.H = c.H;
    in.S = 1;
    in.seam_deg = c.seam;
    const PatternScene scene = GeneralSchematicScene(in);
    const double plan_right = std::max(in.bottom.A / 2, in.A3 + in.top.A / 2);
    const double size = scene.extent.max_x - scene.extent.min_x;
    // Text 1/40 of the drawing's width high, about as the form shows it.
    const std::vector<PlacedLabel> placed = PlaceLabels(scene, size / 40);
    for (std::size_t i = 0; i < scene.labels.size(); ++i) {
      const SceneLabel& label = scene.labels[i];
      if (label.text.rfind("H ", 0) != 0) continue;
      EXPECT_EQ(label.text, "H " + std::string(c.H == 400 ? "400" : c.H == 900 ? "900" : "120"));
      const PlacedLabel& box = placed[i];
      EXPECT_GT(box.centre.x - box.width / 2, plan_right) << label.text;
      const double bottom_y = scene.seams[1].first.y;
      EXPECT_NEAR(box.centre.y, bottom_y + in.H / 2, size / 40);
    }
    const SceneLabel& seam = LabelStarting(scene, "шов");
    EXPECT_EQ(seam.at.x, scene.seams[0].first.x);
    EXPECT_EQ(seam.at.y, scene.seams[0].first.y);
    EXPECT_NEAR(seam.away.x, std::cos(c.seam * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(seam.away.y, std::sin(c.seam * std::numbers::pi / 180), 1e-12);
  }
}

}  // namespace
}  // namespace pertrak
