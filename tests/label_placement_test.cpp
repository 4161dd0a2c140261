#include "output/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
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


// The placement looks only at the lines and boxes near each candidate
// place; it must choose exactly what looking at all of them chooses. This
// is that plain search, every candidate against every box and line.
std::vector<PlacedLabel> PlaceByLookingAtEverything(const PatternScene& scene, double height,
                                                    const std::vector<PlacedLabel>& keep_clear) {
  struct Box {
    double min_x, min_y, max_x, max_y;
  };
  auto box_of = [](const PlacedLabel& l, double margin) {
    return Box{l.centre.x - l.width / 2 - margin, l.centre.y - l.height / 2 - margin,
               l.centre.x + l.width / 2 + margin, l.centre.y + l.height / 2 + margin};
  };
  auto overlap = [](const Box& a, const Box& b) {
    return a.min_x < b.max_x && b.min_x < a.max_x && a.min_y < b.max_y && b.min_y < a.max_y;
  };
  auto crosses = [](const Point& a, const Point& b, const Box& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
      return true;
    };
    return clip(-dx, a.x - box.min_x) && clip(dx, box.max_x - a.x) && clip(-dy, a.y - box.min_y) &&
           clip(dy, box.max_y - a.y) && t0 <= t1;
  };
  std::vector<std::pair<Point, Point>> segments;
  for (const ScenePath& path : scene.paths) {
    const std::size_t n = path.points.size();
    const std::size_t count = path.closed ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < count; ++i) segments.emplace_back(path.points[i], path.points[(i + 1) % n]);
  }
  std::vector<Box> taken;
  for (const PlacedLabel& l : keep_clear) taken.push_back(box_of(l, 0));
  const double dot = height * 0.15;
  for (const SceneLabel& label : scene.labels) {
    if (label.kind == LabelKind::Point) {
      taken.push_back({label.at.x - dot, label.at.y - dot, label.at.x + dot, label.at.y + dot});
    }
  }
  std::vector<PlacedLabel> placed;
  for (const SceneLabel& label : scene.labels) {
    PlacedLabel best{label.at, TextWidth(label.text, height), height};
    const double start = std::atan2(label.away.y, label.away.x);
    double least = INFINITY;
    for (int ring = 0; ring < 6 && least > 0; ++ring) {
      for (int k = 0; k < 16 && least > 0; ++k) {
        const int step = (k + 1) / 2 * (k % 2 == 0 ? 1 : -1);
        const double angle = start + step * 2 * std::numbers::pi / 16;
        const double c = std::cos(angle), s = std::sin(angle);
        const double reach = std::min(std::fabs(c) > 1e-12 ? best.width / 2 / std::fabs(c) : INFINITY,
                                      std::fabs(s) > 1e-12 ? best.height / 2 / std::fabs(s) : INFINITY);
        const double distance = reach + height * (0.25 + 0.6 * ring);
        PlacedLabel candidate = best;
        candidate.centre = {label.at.x + c * distance, label.at.y + s * distance};
        const Box box = box_of(candidate, height * 0.05);
        double in_way = 0;
        for (const Box& other : taken) in_way += overlap(box, other) ? 10 : 0;
        for (const auto& [a, b] : segments) {
          const Box around{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
          if (overlap(box, around) && crosses(a, b, box)) in_way += 1;
        }
        in_way += 0.001 * (k + 16 * ring);
        if (in_way < least) {
          least = in_way < 1 ? 0 : in_way;
          best.centre = candidate.centre;
        }
      }
    }
    placed.push_back(best);
    taken.push_back(box_of(best, 0));
  }
  return placed;
}

struct Crowd {
  const char* name;
  double size;        // of the drawing, mm
  double height_low;  // text heights drawn from [low, high] times the size
  double height_high;
  double offset;      // of the whole drawing from the origin, times the size
};

// Random drawings: polylines open and closed, long and short, some lying
// along a row of the search's buckets (level or nearly so), names crowded
// on their points and on each other, boxes to keep clear; at several text
// sizes against the drawing, from a name among thousands of lines to
// names larger than the drawing, and far from the origin.
TEST(LabelPlacementTest, NearbySearchChoosesAsTheWholeSearchDoes) {
  const std::vector<Crowd> crowds = {
      {"sparse names, fine text", 3000, 0.0005, 0.003, 0},
      {"crowded, large text", 800, 0.01, 0.08, 0},
      {"names larger than the drawing", 200, 0.5, 3, 0},
      {"far from the origin", 1000, 0.002, 0.02, 1e6},
      {"huge", 1e150, 0.001, 0.01, 0},
  };
  std::mt19937_64 random(20261216);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const std::vector<std::string> texts = {"0", "M4", "Н12", "В360", "#3", "63.4° ВВЕРХ", "Н0'"};
  for (const Crowd& crowd : crowds) {
    for (int trial = 0; trial < 6; ++trial) {
      SCOPED_TRACE(std::string(crowd.name) + ", drawing " + std::to_string(trial));
      const double size = crowd.size, shift = crowd.offset * size;
      auto point = [&] { return Point{shift + uniform(0, size), shift + uniform(0, size)}; };
      PatternScene scene;
      const int paths = static_cast<int>(uniform(3, 40));
      for (int k = 0; k < paths; ++k) {
        ScenePath path;
        path.kind = k % 3 == 0 ? LineKind::Cut : LineKind::Fold;
        path.closed = k % 4 == 0;
        const int points = static_cast<int>(uniform(2, k % 5 == 0 ? 400 : 6));
        Point at = point();
        const double step = size * uniform(0.001, 0.5);
        for (int i = 0; i < points; ++i) {
          path.points.push_back(at);
          const double angle = k % 7 == 0 ? uniform(-1e-9, 1e-9) : uniform(0, 2 * std::numbers::pi);
          at = {at.x + step * std::cos(angle), at.y + step * std::sin(angle)};
        }
        scene.paths.push_back(std::move(path));
      }
      const int names = static_cast<int>(uniform(1, 300));
      for (int i = 0; i < names; ++i) {
        // Most names on a line's point, some on another name's point.
        const ScenePath& on = scene.paths[static_cast<std::size_t>(uniform(0, paths - 0.5))];
        Point at = i > 0 && i % 9 == 0 ? scene.labels[static_cast<std::size_t>(uniform(0, i - 0.5))].at
                                        : on.points[static_cast<std::size_t>(uniform(0, on.points.size() - 0.5))];
        const double angle = uniform(0, 2 * std::numbers::pi);
        scene.labels.push_back({at, {std::cos(angle), std::sin(angle)},
                                texts[static_cast<std::size_t>(uniform(0, texts.size() - 0.5))],
                                i % 11 == 0 ? LabelKind::Caption : LabelKind::Point});
      }
      const double height = size * uniform(crowd.height_low, crowd.height_high);
      std::vector<PlacedLabel> keep_clear;
      for (int i = static_cast<int>(uniform(0, 30)); i > 0; --i) {
        keep_clear.push_back({point(), height * uniform(1, 6), height * uniform(0.5, 2)});
      }
      const std::vector<PlacedLabel> near = PlaceLabels(scene, height, keep_clear);
      const std::vector<PlacedLabel> all = PlaceByLookingAtEverything(scene, height, keep_clear);
      ASSERT_EQ(near.size(), all.size());
      for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(near[i].centre.x, all[i].centre.x) << scene.labels[i].text << " #" << i;
        EXPECT_EQ(near[i].centre.y, all[i].centre.y) << scene.labels[i].text << " #" << i;
      }
    }
  }
}

}  // namespace
}  // namespace pertrak
