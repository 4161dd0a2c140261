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
#include "output/fitting_catalogue.h"
#include "output/piece_result.h"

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

// A view like the window's pattern view, `width` × `height` pixels, fitted
// to the scene: room of 36 pixels at the sides, 40 above (more for the
// notes' further lines) and 52 below; names 12 pixels high, sizes and
// notes 11; the "fit all" button in the top right corner and the scale bar
// in the bottom left kept clear.
ViewFrame WindowLikeFrame(const PatternScene& scene, double width, double height) {
  const double button = 110;
  const double note_width = width - 6 - button - 8 - 2 - 5.5;
  std::size_t lines = 0;
  for (const std::string& note : scene.notes) lines += BreakLines(note, 11, note_width).size();
  const double top = 40 + 11 * 1.3 * static_cast<double>(std::max<std::size_t>(lines, 1) - 1);
  const Extent& e = scene.extent;
  const double room_w = width - 72, room_h = height - top - 52;
  const double scale = std::min(room_w / (e.max_x - e.min_x), room_h / (e.max_y - e.min_y));
  const double left = 36 + (room_w - (e.max_x - e.min_x) * scale) / 2;
  const double upper = top + (room_h - (e.max_y - e.min_y) * scale) / 2;
  // A box in pixels (left, top, width, height) in pattern millimetres.
  auto in_mm = [&](double x, double y, double w, double h) {
    return PlacedLabel{{e.min_x + (x + w / 2 - left) / scale, e.max_y - (y + h / 2 - upper) / scale},
                       w / scale, h / scale};
  };
  ViewFrame frame;
  const PlacedLabel view = in_mm(2, 2, width - 4, height - 4);
  frame.bounds = {view.centre.x - view.width / 2, view.centre.x + view.width / 2,
                  view.centre.y - view.height / 2, view.centre.y + view.height / 2};
  frame.name_height = 12 / scale;
  frame.small_height = 11 / scale;
  frame.reserved = {in_mm(width - 6 - button - 3, 3, button + 6, 30), in_mm(8, height - 28, 220, 22)};
  frame.size_suffix = " мм";
  frame.note_width = note_width / scale;
  return frame;
}

// Every text of the view inside it and clear of every other text and of
// the view's button and scale; every blank's size shown; with
// `folds_clear`, every fold's angle off the lines. Failures name the texts.
void ExpectTidy(const PatternScene& scene, const ViewFrame& frame, const std::string& what,
                bool folds_clear = true) {
  const ViewLabels view = PlaceInView(scene, frame);
  ASSERT_EQ(view.names.size(), scene.labels.size()) << what;
  ASSERT_EQ(view.sizes.size(), frame.sizes_and_notes ? scene.blanks.size() : 0) << what;
  std::vector<std::pair<PlacedLabel, std::string>> boxes;
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    EXPECT_TRUE(view.names[i].shown) << what << ": " << scene.labels[i].text;
    boxes.emplace_back(view.names[i], scene.labels[i].text);
  }
  for (const ViewText& size : view.sizes) {
    EXPECT_TRUE(size.box.shown) << what << ": " << size.text;
    boxes.emplace_back(size.box, size.text);
  }
  std::size_t lines = 0;
  for (const ViewText& note : view.notes) {
    boxes.emplace_back(note.box, note.text);
    lines += note.text.size();
  }
  std::size_t said = 0;  // the notes whole, their spaces broken into lines
  if (frame.sizes_and_notes) {
    for (const std::string& note : scene.notes) said += note.size() + 1;
  }
  EXPECT_EQ(lines + view.notes.size(), said) << what;
  const Extent& b = frame.bounds;
  const double hair = (b.max_x - b.min_x) * 1e-12;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [box, text] = boxes[i];
    EXPECT_TRUE(box.centre.x - box.width / 2 >= b.min_x - hair && box.centre.x + box.width / 2 <= b.max_x + hair &&
                box.centre.y - box.height / 2 >= b.min_y - hair && box.centre.y + box.height / 2 <= b.max_y + hair)
        << what << ": «" << text << "» leaves the view";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(Overlap(box, boxes[j].first)) << what << ": «" << text << "» on «" << boxes[j].second << "»";
    }
    for (const PlacedLabel& kept : frame.reserved) {
      EXPECT_FALSE(Overlap(box, kept)) << what << ": «" << text << "» under the view's button or scale";
    }
  }
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    if (!folds_clear || scene.labels[i].kind != LabelKind::Fold) continue;
    for (const ScenePath& path : scene.paths) {
      const std::size_t n = path.points.size();
      for (std::size_t k = 0; k + (path.closed ? 0 : 1) < n; ++k) {
        EXPECT_FALSE(Crosses(path.points[k], path.points[(k + 1) % n], view.names[i]))
            << what << ": «" << scene.labels[i].text << "» on a line";
      }
    }
  }
}

struct ViewCase {
  std::string name;
  FieldTexts texts;
  ShopOptions options;
  bool bench;
  double width, height;  // of the view, pixels
};

ShopOptions FourAtIWithStrips() {
  ShopOptions four;
  four.seam.face = true;
  four.seam.index = 0;
  four.pieces = 4;
  four.seam_first = four.seam_second = 10;
  four.bottom = 10;
  four.top = 8;
  return four;
}

// The drawings that once showed texts run together, on lines or cut off
// at the edges, at "show all" in views as large as the window's at 1600 ×
// 1000 and at its least.
TEST(ViewPlacementTest, TextsAtShowAllStayApartAndInView) {
  FieldTexts six_metres;
  six_metres.A1 = "6000";
  six_metres.B1 = "6000";
  six_metres.A2 = "3000";
  six_metres.B2 = "2500";
  six_metres.A3 = "500";
  six_metres.B3 = "-400";
  six_metres.H = "2000";
  six_metres.S = "2";
  const std::vector<ViewCase> cases = {
      {"start-up", {}, {}, false, 1000, 880},
      {"start-up with folds", {}, {}, true, 500, 420},
      {"6 m with folds", six_metres, {}, true, 1000, 880},
      {"6 m with folds, small view", six_metres, {}, true, 560, 480},
      {"6 m in four with folds", six_metres, FourAtIWithStrips(), true, 1000, 880},
      {"four at I with strips", {}, FourAtIWithStrips(), false, 1000, 880},
      {"four at I with strips, small view", {}, FourAtIWithStrips(), false, 560, 480},
      {"four at I with strips and folds", {}, FourAtIWithStrips(), true, 1000, 880},
  };
  for (const ViewCase& c : cases) {
    const PieceResult r = WorkOutPiece(c.texts, c.options, c.bench);
    ASSERT_FALSE(r.failure) << c.name;
    const PatternScene scene = r.Scene(false);
    ExpectTidy(scene, WindowLikeFrame(scene, c.width, c.height), c.name);
    // The page's names are larger against four pieces side by side: there
    // an angle may lie on a line, but not on another text.
    ExpectTidy(scene, PageFrame(scene), c.name + ", on the page", c.options.pieces == 1);
  }
  // The general transition in four pieces, as the general form starts.
  FieldTexts general;
  general.A3 = "60";
  general.B3 = "-40";
  general.H = "400";
  general.S = "0.5";
  GeneralInput options;
  options.pieces = 4;
  const GeneralResult g = WorkOutGeneral("600x500", "d300", general, options);
  ASSERT_FALSE(g.failure);
  for (const auto& [width, height] : {std::pair{1000.0, 880.0}, {560.0, 480.0}}) {
    ExpectTidy(g.scene, WindowLikeFrame(g.scene, width, height),
               "general in four, " + std::to_string(static_cast<int>(width)));
  }
  ExpectTidy(g.scene, PageFrame(g.scene), "general in four, on the page");
}

// Random pieces of both fittings, with random shop options and fold
// angles, in views of random size: the same holds.
TEST(ViewPlacementTest, RandomPiecesKeepTheirTextsApartAndInView) {
  std::mt19937_64 random(1612202619);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto text = [](double v) { return std::to_string(v); };
  int rectangular = 0, general = 0;
  for (int trial = 0; trial < 400 && (rectangular < 60 || general < 30); ++trial) {
    const double width = uniform(640, 1300), height = uniform(480, 950);
    const int pieces = uniform(0, 1) < 0.4 ? 1 : uniform(0, 1) < 0.5 ? 2 : 4;
    const double strip = uniform(0, 1) < 0.5 ? 0 : uniform(0, 20);
    if (trial % 3 != 2) {
      FieldTexts t;
      const double a1 = uniform(300, 6000), b1 = uniform(300, 6000);
      t.A1 = text(a1);
      t.B1 = text(b1);
      t.A2 = text(a1 * uniform(0.2, 0.9));
      t.B2 = text(b1 * uniform(0.2, 0.9));
      t.A3 = text(a1 * uniform(-0.3, 0.3));
      t.B3 = text(b1 * uniform(-0.3, 0.3));
      t.H = text(std::max(a1, b1) * uniform(0.3, 1.5));
      t.S = text(uniform(0.5, 3));
      ShopOptions o;
      o.pieces = pieces;
      o.seam.face = uniform(0, 1) < 0.5;
      o.seam.index = static_cast<int>(uniform(0, 3.999));
      o.seam_first = o.seam_second = o.bottom = o.top = strip;
      const PieceResult r = WorkOutPiece(t, o, uniform(0, 1) < 0.5);
      if (r.failure) continue;
      ++rectangular;
      const PatternScene scene = r.Scene(false);
      const std::string what = "A1 " + t.A1 + " B1 " + t.B1 + " A2 " + t.A2 + " B2 " + t.B2 + " A3 " + t.A3 +
                               " B3 " + t.B3 + " H " + t.H + " in " + std::to_string(pieces) + ", view " +
                               text(width) + " x " + text(height);
      ExpectTidy(scene, WindowLikeFrame(scene, width, height), what, pieces == 1);
      ExpectTidy(scene, PageFrame(scene), what + ", on the page", pieces == 1);
    } else {
      auto section = [&](double size) {
        const double kind = uniform(0, 3);
        const double a = size * uniform(0.6, 1.4), b = size * uniform(0.6, 1.4);
        return kind < 1 ? text(a) + "x" + text(b)
               : kind < 2 ? "d" + text(a)
                          : text(a) + "x" + text(b) + "r" + text(std::min(a, b) * uniform(0.05, 0.45));
      };
      const double size = uniform(200, 3000);
      FieldTexts t;
      t.A3 = text(size * uniform(-0.3, 0.3));
      t.B3 = text(size * uniform(-0.3, 0.3));
      t.H = text(size * uniform(0.4, 1.5));
      t.S = text(uniform(0.5, 2));
      GeneralInput o;
      o.pieces = pieces;
      o.seam_deg = uniform(0, 360);
      o.seam_first = o.seam_second = o.bottom_strip = o.top_strip = strip;
      const std::string bottom = section(size), top = section(size * uniform(0.3, 0.8));
      const GeneralResult g = WorkOutGeneral(bottom, top, t, o);
      if (g.failure) continue;
      ++general;
      const std::string what = bottom + " to " + top + " A3 " + t.A3 + " B3 " + t.B3 + " H " + t.H + " in " +
                               std::to_string(pieces) + ", view " + text(width) + " x " + text(height);
      ExpectTidy(g.scene, WindowLikeFrame(g.scene, width, height), what);
      ExpectTidy(g.scene, PageFrame(g.scene), what + ", on the page");
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(rectangular, 60);
  EXPECT_GE(general, 30);
}

// The elbow's five gores drawn one above the other leave their names no
// room at the window's "show all": there the view leaves out the names
// that would cover others, and the texts it shows stay apart; zoomed in,
// every name of a point in the view is shown again. Without leaving out,
// every name is written, as a file's drawing writes them.
TEST(ViewPlacementTest, CrowdedNamesAreLeftOutUntilTheViewIsZoomedIn) {
  const FittingResult elbow = FindFitting("elbow")->run({{"radius", "400"}}, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(elbow.failure);
  const PatternScene& scene = elbow.scene;
  ViewFrame crowded = WindowLikeFrame(scene, 640, 820);
  crowded.leave_out_crowded = true;
  const ViewLabels fitted = PlaceInView(scene, crowded);
  std::size_t left_out = 0;
  std::vector<PlacedLabel> shown;
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    if (!fitted.names[i].shown) {
      EXPECT_EQ(scene.labels[i].kind, LabelKind::Point) << scene.labels[i].text << ": captions stay";
      ++left_out;
      continue;
    }
    shown.push_back(fitted.names[i]);
  }
  for (const ViewText& size : fitted.sizes) {
    if (size.box.shown) shown.push_back(size.box);
  }
  EXPECT_GT(left_out, 0u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(Overlap(shown[i], shown[j])) << i << " on " << j;
  }
  const ViewLabels written = PlaceInView(scene, WindowLikeFrame(scene, 640, 820));
  for (const PlacedLabel& name : written.names) EXPECT_TRUE(name.shown);
  // Zoomed in on the first gore, its names all have room.
  ViewFrame near = WindowLikeFrame(scene, 640 * 12, 820 * 12);
  near.leave_out_crowded = true;
  const ViewLabels zoomed = PlaceInView(scene, near);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    EXPECT_TRUE(zoomed.names[i].shown) << scene.labels[i].text;
  }
}

// A piece's caption is written on its piece, in every view: at its point
// or just beside it, nearer its own point than any other caption's, even
// where the piece's lines cross it. The elbow's gores and the strip they
// nest on are drawn close, and their captions once wandered onto the
// next gore at the page's fitted view.
TEST(ViewPlacementTest, CaptionsStayOnTheirPieces) {
  std::vector<std::pair<std::string, PatternScene>> scenes;
  for (const auto& [id, texts] : std::vector<std::pair<std::string, ParameterTexts>>{
           {"elbow", {{"section", "d400"}}},
           {"elbow", {{"section", "o500x300"}, {"gores", "7"}, {"angle", "120"}}},
           {"elbow", {{"section", "400x300r40"}, {"to", "d300"}, {"gores", "4"}}},
           {"transition", {}}}) {
    const FittingResult r = FindFitting(id)->run(texts, ShopOptions{}, RunFlags{});
    ASSERT_FALSE(r.failure) << id;
    scenes.emplace_back(id + " " + (texts.empty() ? "" : texts.begin()->second), r.scene);
  }
  ShopOptions four = FourAtIWithStrips();
  scenes.emplace_back("four at I", WorkOutPiece({}, four, false).Scene(false));
  for (const auto& [what, scene] : scenes) {
    ViewFrame page = PageFrame(scene);
    page.sizes_and_notes = true;
    for (const auto& [where, frame] : {std::pair{"the page", page}, {"the window", WindowLikeFrame(scene, 640, 820)}}) {
      const ViewLabels placed = PlaceInView(scene, frame);
      for (std::size_t i = 0; i < scene.labels.size(); ++i) {
        const SceneLabel& caption = scene.labels[i];
        if (caption.kind != LabelKind::Caption || caption.text.rfind('#', 0) != 0) continue;
        const PlacedLabel& box = placed.names[i];
        const double off = std::hypot(box.centre.x - caption.at.x, box.centre.y - caption.at.y);
        EXPECT_LE(off, box.width + box.height) << what << " on " << where << ": " << caption.text;
        for (std::size_t j = 0; j < scene.labels.size(); ++j) {
          const SceneLabel& other = scene.labels[j];
          if (j == i || other.kind != LabelKind::Caption || other.text.rfind('#', 0) != 0) continue;
          EXPECT_LT(off, std::hypot(box.centre.x - other.at.x, box.centre.y - other.at.y))
              << what << " on " << where << ": " << caption.text << " nearer " << other.text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pertrak
