#include "output/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace pertrak {
namespace {

struct Box {
  double min_x, min_y, max_x, max_y;
};

Box BoxOf(const PlacedLabel& l, double margin = 0) {
  return {l.centre.x - l.width / 2 - margin, l.centre.y - l.height / 2 - margin,
          l.centre.x + l.width / 2 + margin, l.centre.y + l.height / 2 + margin};
}

bool Contains(const Box& b, const Point& p) {
  return p.x >= b.min_x && p.x <= b.max_x && p.y >= b.min_y && p.y <= b.max_y;
}

bool Overlap(const Box& a, const Box& b) {
  return a.min_x < b.max_x && b.min_x < a.max_x && a.min_y < b.max_y && b.min_y < a.max_y;
}

// Whether the segment a-b passes through the box (clipped against it).
bool SegmentCrosses(const Point& a, const Point& b, const Box& box) {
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
}

struct Segment {
  Point a, b;
  Box box;
};

// Buckets over the drawing, so that a candidate place is checked only
// against the lines and boxes near it rather than against all of them: a
// drawing with a thousand names over a few thousand lines would otherwise
// take a second. Lines go into every cell they pass through (a cell more
// on each side, for rounding), boxes into every cell they cover; a query
// visits the cells its box covers. Cell indices grow with the coordinate,
// so two boxes that overlap share a cell, and a line that enters a box
// passes through a cell the box covers. Each item is reported once per
// query.
class Buckets {
 public:
  // `cell` is the side wanted; it is widened to keep the grid within
  // about `items` cells and 256 a side.
  Buckets(const Box& area, double cell, std::size_t items) {
    const double width = area.max_x - area.min_x, height = area.max_y - area.min_y;
    if (!std::isfinite(width) || !std::isfinite(height) || !(cell > 0)) return;  // one cell
    const double most = std::max(64.0, static_cast<double>(items));
    cell_ = std::max({cell, width / kMaxSide, height / kMaxSide, std::sqrt(width * height / most)});
    if (!std::isfinite(cell_) || !(cell_ > 0)) return;
    x0_ = area.min_x;
    y0_ = area.min_y;
    columns_ = static_cast<int>(std::min(kMaxSide, std::floor(width / cell_))) + 1;
    rows_ = static_cast<int>(std::min(kMaxSide, std::floor(height / cell_))) + 1;
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    gridded_ = true;
  }

  void AddBox(const Box& b, int item) {
    Grow(item);
    const int c0 = Column(b.min_x), c1 = Column(b.max_x), r0 = Row(b.min_y), r1 = Row(b.max_y);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) Cell(r, c).push_back(item);
    }
  }

  void AddSegment(const Segment& s, int item) {
    const int r0 = Row(s.box.min_y), r1 = Row(s.box.max_y);
    const int c0 = Column(s.box.min_x), c1 = Column(s.box.max_x);
    if (r0 == r1 || s.a.y == s.b.y || static_cast<double>(r1 - r0 + 1) * (c1 - c0 + 1) <= kFewCells) {
      AddBox(s.box, item);
      return;
    }
    Grow(item);
    // Row by row, the stretch of X the line takes within the row widened
    // by half a cell up and down, and by a cell to each side.
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    for (int r = r0; r <= r1; ++r) {
      const double low = std::max(s.box.min_y, y0_ + (r - 0.5) * cell_);
      const double high = std::min(s.box.max_y, y0_ + (r + 1.5) * cell_);
      const double xa = s.a.x + dx * ((low - s.a.y) / dy);
      const double xb = s.a.x + dx * ((high - s.a.y) / dy);
      const int from = std::max(Column(std::min(xa, xb)) - 1, c0);
      const int to = std::min(Column(std::max(xa, xb)) + 1, c1);
      for (int c = from; c <= to; ++c) Cell(r, c).push_back(item);
    }
  }

  // Calls `visit` once for every item in the cells `b` covers, until it
  // returns false.
  template <typename Visit>
  void Near(const Box& b, Visit&& visit) {
    ++query_;
    // A hair wider, for a line found crossing the box by a rounding.
    const double hair = cell_ * 1e-6;
    const int c0 = Column(b.min_x - hair), c1 = Column(b.max_x + hair);
    const int r0 = Row(b.min_y - hair), r1 = Row(b.max_y + hair);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        for (int item : Cell(r, c)) {
          if (seen_[static_cast<std::size_t>(item)] == query_) continue;
          seen_[static_cast<std::size_t>(item)] = query_;
          if (!visit(item)) return;
        }
      }
    }
  }

 private:
  static constexpr double kMaxSide = 256;
  static constexpr double kFewCells = 16;

  void Grow(int item) {
    if (seen_.size() <= static_cast<std::size_t>(item)) seen_.resize(static_cast<std::size_t>(item) + 1, 0);
  }
  int Index(double v, double origin, int count) const {
    if (!gridded_) return 0;
    const double i = std::floor((v - origin) / cell_);
    // NaN stays in the first cell; every other value in order.
    if (!(i > 0)) return 0;
    return i >= count - 1 ? count - 1 : static_cast<int>(i);
  }
  int Column(double x) const { return Index(x, x0_, columns_); }
  int Row(double y) const { return Index(y, y0_, rows_); }
  std::vector<int>& Cell(int r, int c) {
    return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
  }

  bool gridded_ = false;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<int>> cells_ = std::vector<std::vector<int>>(1);
  std::vector<std::uint64_t> seen_;
  std::uint64_t query_ = 0;
};

// Where a text's places are looked for. Beside: around a point, nearest
// its outward direction first, then rings further out. Fold: beside a
// fold line, on either side and slid along it, then around its middle.
// Below: under a blank's bottom edge, centred, then slid and lower, then
// around its middle. Fixed: only where it is. Centred: on its point, or
// just beside it, and never farther: a piece's caption stays on its piece
// even where the piece's lines cross it.
enum class Shape { Beside, Fold, Below, Fixed, Centred };

struct Item {
  Point at;
  Point away;       // unit: outwards (Beside), across the fold (Fold)
  Point along;      // from the fold's middle to its end; a blank's half width
  double width = 0, height = 0;
  Shape shape = Shape::Beside;
};

// Chooses each text's place in turn: clear of the lines, of the boxes
// already taken and (when bounded) inside the bounds; failing that, the
// place with least in its way, a text over another text counting ten
// lines (or as many as WeighTexts says) and a text out of bounds more
// than any count of them.
class Placer {
 public:
  Placer(const PatternScene& scene, const std::vector<Box>& taken, const std::vector<Item>& items,
         double dot_height)
      : taken_(taken) {
    for (const ScenePath& path : scene.paths) {
      const std::size_t n = path.points.size();
      const std::size_t count = path.closed ? n : (n > 0 ? n - 1 : 0);
      for (std::size_t i = 0; i < count; ++i) {
        const Point& a = path.points[i];
        const Point& b = path.points[(i + 1) % n];
        segments_.push_back({a, b, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)}});
      }
    }
    // The area the candidates can reach: every line, box and text's point,
    // and around each point the farthest ring with the widest text.
    double widest = 0, tallest = 0;
    for (const Item& item : items) {
      widest = std::max(widest, item.width);
      tallest = std::max(tallest, item.height);
    }
    Box area{INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto take = [&](const Box& b) {
      area = {std::min(area.min_x, b.min_x), std::min(area.min_y, b.min_y),
              std::max(area.max_x, b.max_x), std::max(area.max_y, b.max_y)};
    };
    for (const Segment& segment : segments_) take(segment.box);
    for (const Box& box : taken_) take(box);
    const double far = widest + 5 * tallest;
    for (const Item& item : items) {
      const double reach = far + std::hypot(item.along.x, item.along.y);
      take({item.at.x - reach, item.at.y - reach, item.at.x + reach, item.at.y + reach});
    }
    const std::size_t count = segments_.size() + taken_.size() + items.size();
    lines_.emplace(area, dot_height, count);
    boxes_.emplace(area, dot_height, count);
    for (std::size_t i = 0; i < segments_.size(); ++i) lines_->AddSegment(segments_[i], static_cast<int>(i));
    for (std::size_t i = 0; i < taken_.size(); ++i) boxes_->AddBox(taken_[i], static_cast<int>(i));
  }

  // Texts placed from here on stay inside `bounds`.
  void Bound(const Box& bounds) { bounds_ = bounds; }

  // A text over another text counts as `lines` lines crossed (10 unless
  // told): a view, where both would be lost, weighs it far more.
  void WeighTexts(double lines) { over_text_ = lines; }

  // The item's place, taken from now on. `inside` tells whether it lies
  // within the bounds. With `only_clear`, an item that finds no place clear
  // of the texts taken before it is not taken, and comes back not shown.
  PlacedLabel Place(const Item& item, bool* inside = nullptr, bool only_clear = false) {
    PlacedLabel best{item.at, item.width, item.height};
    least_ = INFINITY;
    tried_ = 0;
    const double h = item.height;
    auto reach_towards = [&](double c, double s) {
      return std::min(std::fabs(c) > 1e-12 ? best.width / 2 / std::fabs(c) : INFINITY,
                      std::fabs(s) > 1e-12 ? best.height / 2 / std::fabs(s) : INFINITY);
    };
    if (item.shape == Shape::Fold) {
      // Beside the line, so that none of the text sits on it.
      const double reach = (best.width * std::fabs(item.away.x) + best.height * std::fabs(item.away.y)) / 2;
      constexpr double kSlides[] = {0, 0.2, -0.2, 0.4, -0.4, 0.6, -0.6};
      for (int ring = 0; ring < 4 && least_ > 0; ++ring) {
        for (double slide : kSlides) {
          for (double side : {1.0, -1.0}) {
            const double d = side * (reach + h * (0.25 + 0.6 * ring));
            Try(best, {item.at.x + item.along.x * slide + item.away.x * d,
                       item.at.y + item.along.y * slide + item.away.y * d});
          }
        }
      }
    } else if (item.shape == Shape::Below) {
      constexpr double kSlides[] = {0, 0.3, -0.3, 0.6, -0.6};
      for (int row = 0; row < 3 && least_ > 0; ++row) {
        for (double slide : kSlides) {
          Try(best, {item.at.x + item.along.x * slide, item.at.y - h * (0.8 + 1.15 * row)});
        }
      }
    } else if (item.shape == Shape::Fixed || item.shape == Shape::Centred) {
      Try(best, item.at);
    }
    if (item.shape != Shape::Fixed) {
      const double start = std::atan2(item.away.y, item.away.x);
      // Around the point, nearest the outward direction first, then a ring
      // further out.
      const int rings = item.shape == Shape::Centred ? 1 : kRings;
      for (int ring = 0; ring < rings && least_ > 0; ++ring) {
        for (int k = 0; k < kDirections && least_ > 0; ++k) {
          const int step = (k + 1) / 2 * (k % 2 == 0 ? 1 : -1);
          const double angle = start + step * 2 * std::numbers::pi / kDirections;
          const double c = std::cos(angle), s = std::sin(angle);
          // From the point to the box's edge along the direction, plus a gap.
          const double distance = reach_towards(c, s) + h * (0.25 + 0.6 * ring);
          Try(best, {item.at.x + c * distance, item.at.y + s * distance});
        }
      }
    }
    bool within = !bounds_ || Within(BoxOf(best), *bounds_);
    if (!within && item.shape != Shape::Below && bounds_) {
      // Nowhere inside: moved in, as near its place as the bounds allow.
      const Box& b = *bounds_;
      auto clamp = [](double v, double half, double low, double high) {
        return high - low < 2 * half ? (low + high) / 2 : std::clamp(v, low + half, high - half);
      };
      best.centre = {clamp(best.centre.x, best.width / 2, b.min_x, b.max_x),
                     clamp(best.centre.y, best.height / 2, b.min_y, b.max_y)};
      within = Within(BoxOf(best), b);
    }
    if (inside != nullptr) *inside = within;
    // A place over another text scores over_text_ or more (a line costs 1,
    // leaving the bounds kOutside).
    const double over_texts = least_ >= kOutside ? least_ - kOutside : least_;
    if (only_clear && over_texts >= over_text_) {
      best.shown = false;
      return best;
    }
    if (within || item.shape != Shape::Below) Take(best);
    return best;
  }

 private:
  static constexpr int kDirections = 16;
  // What leaving the bounds costs: more than any count of lines and texts.
  static constexpr double kOutside = 1e6;
  static constexpr int kRings = 6;

  static bool Within(const Box& box, const Box& bounds) {
    return box.min_x >= bounds.min_x && box.max_x <= bounds.max_x && box.min_y >= bounds.min_y &&
           box.max_y <= bounds.max_y;
  }

  void Take(const PlacedLabel& placed) {
    taken_.push_back(BoxOf(placed));
    boxes_->AddBox(taken_.back(), static_cast<int>(taken_.size() - 1));
  }

  // Scores the place `centre` for `best`'s box, the candidates being tried
  // in order of preference, and keeps it if it is the best so far.
  void Try(PlacedLabel& best, Point centre) {
    const int index = tried_++;
    if (least_ <= 0) return;
    PlacedLabel candidate = best;
    candidate.centre = centre;
    const Box box = BoxOf(candidate, best.height * 0.05);
    // A text over another text is worse than one over a line. The counts
    // are whole numbers, so their order does not matter; once they reach
    // the best place's, this place cannot win.
    double in_way = bounds_ && !Within(BoxOf(candidate), *bounds_) ? kOutside : 0;
    if (in_way >= least_) return;
    boxes_->Near(box, [&](int i) {
      in_way += Overlap(box, taken_[static_cast<std::size_t>(i)]) ? over_text_ : 0;
      return in_way < least_;
    });
    if (in_way >= least_) return;
    lines_->Near(box, [&](int i) {
      const Segment& segment = segments_[static_cast<std::size_t>(i)];
      if (Overlap(box, segment.box) && SegmentCrosses(segment.a, segment.b, box)) in_way += 1;
      return in_way < least_;
    });
    if (in_way >= least_) return;
    in_way += 0.001 * index;  // the one tried earlier wins a tie
    if (in_way < least_) {
      least_ = in_way < 1 ? 0 : in_way;
      best.centre = centre;
    }
  }

  std::vector<Segment> segments_;
  std::vector<Box> taken_;
  std::optional<Buckets> lines_, boxes_;
  std::optional<Box> bounds_;
  double least_ = INFINITY;
  double over_text_ = 10;
  int tried_ = 0;
};

Item ItemOf(const SceneLabel& label, double height) {
  Item item{label.at, label.away, label.along, TextWidth(label.text, height), height, Shape::Beside};
  if (label.kind == LabelKind::Fold && (label.along.x != 0 || label.along.y != 0)) item.shape = Shape::Fold;
  return item;
}

// Every named point is kept clear as well, so no name hides another's
// point.
void KeepPointsClear(const PatternScene& scene, double height, std::vector<Box>& taken,
                     const Box* bounds = nullptr) {
  const double dot = height * 0.15;
  for (const SceneLabel& label : scene.labels) {
    if (label.kind != LabelKind::Point) continue;
    if (bounds != nullptr && !Contains(*bounds, label.at)) continue;
    taken.push_back({label.at.x - dot, label.at.y - dot, label.at.x + dot, label.at.y + dot});
  }
}

}  // namespace

double TextWidth(const std::string& text, double height) {
  // Advance widths of DejaVu Sans, in ems, near enough for placing names.
  double ems = 0.3;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ems += c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' ? 0.34
             : c == '-'                                             ? 0.37
             : c == '#'                                             ? 0.84
             : (c >= 'a' && c <= 'z')                               ? 0.6
                                                                    : 0.7;
      ++i;
      continue;
    }
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Signs such as the degree and the middle dot; the multiplication
    // sign; the dashes; Cyrillic letters.
    ems += c == 0xC2 ? 0.5 : c == 0xC3 ? 0.84 : c == 0xE2 ? 1.0 : 0.72;
    i += length;
  }
  return ems * height;
}

std::vector<PlacedLabel> PlaceLabels(const PatternScene& scene, double height,
                                     const std::vector<PlacedLabel>& keep_clear) {
  std::vector<Box> taken;
  for (const PlacedLabel& l : keep_clear) taken.push_back(BoxOf(l));
  KeepPointsClear(scene, height, taken);
  std::vector<Item> items;
  items.reserve(scene.labels.size());
  for (const SceneLabel& label : scene.labels) items.push_back(ItemOf(label, height));
  Placer placer(scene, taken, items, height);
  std::vector<PlacedLabel> placed;
  placed.reserve(items.size());
  for (const Item& item : items) placed.push_back(placer.Place(item));
  return placed;
}

std::vector<std::string> BreakLines(const std::string& text, double height, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t space = text.find(' ', from);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(from, space - from);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(longer, height) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    from = space + 1;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

ViewFrame PageFrame(const PatternScene& scene) {
  const Extent& e = scene.extent;
  const double size = std::max({e.max_x - e.min_x, e.max_y - e.min_y, 1.0});
  const double margin = size * 0.06 + 1;
  ViewFrame frame;
  frame.bounds = {e.min_x - margin, e.max_x + margin, e.min_y - margin, e.max_y + margin};
  frame.name_height = size / 50;
  frame.caption_height = frame.name_height * 1.4;
  frame.sizes_and_notes = false;
  return frame;
}

ViewLabels PlaceInView(const PatternScene& scene, const ViewFrame& frame) {
  const Box bounds{frame.bounds.min_x, frame.bounds.min_y, frame.bounds.max_x, frame.bounds.max_y};
  const double name = frame.name_height;
  const double caption = frame.caption_height > 0 ? frame.caption_height : name;
  const double small = frame.small_height > 0 ? frame.small_height : name;
  ViewLabels view;

  // What is placed, in this order: the pieces' captions, the notes in the
  // top left corner, the blanks' sizes, the fold angles, then the points'
  // names.
  std::vector<Item> items;
  std::vector<std::string> texts;
  std::size_t notes = 0;
  if (frame.sizes_and_notes) {
    double top = bounds.max_y - small * 0.4;
    for (const std::string& note : scene.notes) {
      for (const std::string& line : BreakLines(note, small, frame.note_width)) {
        const double w = TextWidth(line, small);
        items.push_back({{bounds.min_x + small * 0.5 + w / 2, top - small / 2}, {0, 1}, {0, 0}, w, small,
                         Shape::Fixed});
        texts.push_back(line);
        top -= small * 1.3;
        ++notes;
      }
    }
    for (const SceneBlank& blank : scene.blanks) {
      const std::string text = blank.size + frame.size_suffix;
      items.push_back({{(blank.rect.min_x + blank.rect.max_x) / 2, blank.rect.min_y},
                       {0, -1},
                       {(blank.rect.max_x - blank.rect.min_x) / 2, 0},
                       TextWidth(text, small),
                       small,
                       Shape::Below});
      texts.push_back(text);
    }
  }
  const std::size_t fixed = items.size();
  std::vector<std::size_t> order;
  // The pieces' captions first, each on its piece; then the fold angles,
  // then the points' names, which give way to them.
  auto pass_of = [](LabelKind kind) {
    return kind == LabelKind::Caption ? 0 : kind == LabelKind::Fold ? 1 : 2;
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < scene.labels.size(); ++i) {
      if (pass_of(scene.labels[i].kind) == pass) order.push_back(i);
    }
  }
  for (const SceneLabel& label : scene.labels) {
    const bool piece = label.kind == LabelKind::Caption;
    items.push_back(ItemOf(label, piece ? caption : name));
    if (piece) items.back().shape = Shape::Centred;
  }

  std::vector<Box> taken;
  for (const PlacedLabel& l : frame.reserved) taken.push_back(BoxOf(l));
  KeepPointsClear(scene, name, taken, &bounds);
  Placer placer(scene, taken, items, name);
  placer.Bound(bounds);
  placer.WeighTexts(100);
  view.names.resize(scene.labels.size());
  auto place_label = [&](std::size_t i) {
    const Item& item = items[fixed + i];
    // A name whose point is out of the view is not shown.
    if (!Contains(bounds, scene.labels[i].at)) {
      view.names[i] = {item.at, item.width, item.height, false};
      return;
    }
    const bool point = scene.labels[i].kind == LabelKind::Point;
    view.names[i] = placer.Place(item, nullptr, frame.leave_out_crowded && point);
  };
  // The captions, on their pieces, before the sizes under the blanks,
  // which can move aside.
  auto label = order.begin();
  for (; label != order.end() && scene.labels[*label].kind == LabelKind::Caption; ++label) place_label(*label);
  for (std::size_t i = 0; i < fixed; ++i) {
    bool inside = true;
    ViewText text{placer.Place(items[i], &inside), texts[i]};
    text.box.shown = inside;
    (i < notes ? view.notes : view.sizes).push_back(std::move(text));
  }
  for (; label != order.end(); ++label) place_label(*label);
  return view;
}

}  // namespace pertrak
