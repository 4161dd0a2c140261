#include "output/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/calculation.h"
#include "geometry/shop_calculation.h"

namespace pertrak {
namespace {

bool Overlap(const PlacedLabel& a, const PlacedLabel& b) {
  return std::abs(a.centre.x - b.centre.x) < (a.width + b.width) / 2 &&
         std::abs(a.centre.y - b.centre.y) < (a.height + b.height) / 2;
}

// Whether segment p-q enters the label's box (sampled finely enough for a
// test: a hundredth of the text height).
bool Crosses(const Point& p, const Point& q, const PlacedLabel& l) {
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  const int steps = std::max(2, static_cast<int>(length / (l.height / 100)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = p.x + (q.x - p.x) * t, y = p.y + (q.y - p.y) * t;
    if (std::abs(x - l.centre.x) < l.width / 2 && std::abs(y - l.centre.y) < l.height / 2) {
      return true;
    }
  }
  return false;
}

struct Drawing {
  std::string name;
  FieldTexts texts;
  ShopOptions options;
  double height;  // of the text, mm
};

// No name covers another, a caption or a line, in the drawings the shop
// looks at: the start-up piece, four pieces opened at I with strips, a
// piece 6 m across; at the files' sizes and at a crowded one.
TEST(LabelPlacementTest, NamesCoverNothing) {
  ShopOptions four;
  four.seam.face = true;
  four.seam.index = 0;
  four.pieces = 4;
  four.seam_first = four.seam_second = 10;
  four.bottom = 10;
  four.top = 8;
  FieldTexts six_metres;
  six_metres.A1 = "4000";
  six_metres.B1 = "6000";
  six_metres.A2 = "400";
  six_metres.B2 = "600";
  six_metres.A3 = "-1500";
  six_metres.B3 = "2500";
  six_metres.H = "900";
  const std::vector<Drawing> drawings = {
      {"start-up", {}, {}, 5},
      {"start-up, crowded", {}, {}, 20},
      {"four at I with strips", {}, four, 5},
      {"four at I with strips, crowded", {}, four, 15},
      {"6 m", six_metres, {}, 5},
      {"6 m in four", six_metres, four, 30},
  };
  for (const Drawing& d : drawings) {
    const InputCheck check = CheckInput(d.texts);
    ASSERT_TRUE(check.accepted) << d.name;
    const AcceptedInput& input = *check.accepted;
    const PatternScene scene = d.options.IsDefault()
                                   ? MakeScene(OpredTipaRazv(input).layout)
                                   : MakeShopScene(CalculateShop(input, d.options));
    const std::vector<PlacedLabel> placed = PlaceLabels(scene, d.height);
    ASSERT_EQ(placed.size(), scene.labels.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const std::string what = d.name + ": " + scene.labels[i].text;
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        EXPECT_FALSE(Overlap(placed[i], placed[j])) << what << " on " << scene.labels[j].text;
      }
      for (const ScenePath& path : scene.paths) {
        const std::size_t n = path.points.size();
        for (std::size_t k = 0; k + (path.closed ? 0 : 1) < n; ++k) {
          EXPECT_FALSE(Crosses(path.points[k], path.points[(k + 1) % n], placed[i])) << what;
        }
      }
      // Beside its own point: no further than a few text heights.
      EXPECT_LT(std::hypot(placed[i].centre.x - scene.labels[i].at.x,
                           placed[i].centre.y - scene.labels[i].at.y),
                placed[i].width / 2 + 4 * d.height)
          << what;
    }
  }
}

}  // namespace
}  // namespace pertrak
