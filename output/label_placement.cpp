#include "output/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pertrak {
namespace {

struct Box {
  double min_x, min_y, max_x, max_y;
};

Box BoxOf(const PlacedLabel& l, double margin = 0) {
  return {l.centre.x - l.width / 2 - margin, l.centre.y - l.height / 2 - margin,
          l.centre.x + l.width / 2 + margin, l.centre.y + l.height / 2 + margin};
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

}  // namespace

double TextWidth(const std::string& text, double height) {
  // Advance widths of DejaVu Sans, in ems, near enough for placing names.
  double ems = 0.3;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ems += c == ' ' || c == '.' || c == ',' || c == ':' ? 0.32
             : c == '-'                                 ? 0.37
             : c == '#'                                 ? 0.84
             : (c >= 'a' && c <= 'z')                   ? 0.6
                                                        : 0.7;
      ++i;
      continue;
    }
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Cyrillic letters and signs such as the degree and the middle dot.
    ems += (c == 0xC2) ? 0.5 : 0.72;
    i += length;
  }
  return ems * height;
}

std::vector<PlacedLabel> PlaceLabels(const PatternScene& scene, double height,
                                     const std::vector<PlacedLabel>& keep_clear) {
  std::vector<Segment> segments;
  for (const ScenePath& path : scene.paths) {
    const std::size_t n = path.points.size();
    const std::size_t count = path.closed ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
      const Point& a = path.points[i];
      const Point& b = path.points[(i + 1) % n];
      segments.push_back({a, b, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                 std::max(a.y, b.y)}});
    }
  }
  std::vector<Box> taken;
  for (const PlacedLabel& l : keep_clear) taken.push_back(BoxOf(l));
  // Every named point is kept clear as well, so no name hides another's
  // point.
  const double dot = height * 0.15;
  for (const SceneLabel& label : scene.labels) {
    if (label.kind != LabelKind::Point) continue;
    taken.push_back({label.at.x - dot, label.at.y - dot, label.at.x + dot, label.at.y + dot});
  }

  // The area the candidates can reach: every line, box and name's point,
  // and around each point the farthest ring with the widest name.
  double widest = 0;
  for (const SceneLabel& label : scene.labels) widest = std::max(widest, TextWidth(label.text, height));
  Box area{INFINITY, INFINITY, -INFINITY, -INFINITY};
  auto take = [&](const Box& b) {
    area = {std::min(area.min_x, b.min_x), std::min(area.min_y, b.min_y),
            std::max(area.max_x, b.max_x), std::max(area.max_y, b.max_y)};
  };
  for (const Segment& segment : segments) take(segment.box);
  for (const Box& box : taken) take(box);
  const double far = widest + 5 * height;
  for (const SceneLabel& label : scene.labels) {
    take({label.at.x - far, label.at.y - far, label.at.x + far, label.at.y + far});
  }
  const std::size_t items = segments.size() + taken.size() + scene.labels.size();
  Buckets lines(area, height, items), boxes(area, height, items);
  for (std::size_t i = 0; i < segments.size(); ++i) lines.AddSegment(segments[i], static_cast<int>(i));
  for (std::size_t i = 0; i < taken.size(); ++i) boxes.AddBox(taken[i], static_cast<int>(i));

  std::vector<PlacedLabel> placed;
  placed.reserve(scene.labels.size());
  constexpr int kDirections = 16;
  constexpr int kRings = 6;
  for (const SceneLabel& label : scene.labels) {
    PlacedLabel best{label.at, TextWidth(label.text, height), height};
    const double start = std::atan2(label.away.y, label.away.x);
    double least = INFINITY;
    // Around the point, nearest the outward direction first, then a ring
    // further out.
    for (int ring = 0; ring < kRings && least > 0; ++ring) {
      for (int k = 0; k < kDirections && least > 0; ++k) {
        const int step = (k + 1) / 2 * (k % 2 == 0 ? 1 : -1);
        const double angle = start + step * 2 * std::numbers::pi / kDirections;
        const double c = std::cos(angle), s = std::sin(angle);
        // From the point to the box's edge along the direction, plus a gap.
        const double reach = std::min(std::fabs(c) > 1e-12 ? best.width / 2 / std::fabs(c) : INFINITY,
                                      std::fabs(s) > 1e-12 ? best.height / 2 / std::fabs(s) : INFINITY);
        const double distance = reach + height * (0.25 + 0.6 * ring);
        PlacedLabel candidate = best;
        candidate.centre = {label.at.x + c * distance, label.at.y + s * distance};
        const Box box = BoxOf(candidate, height * 0.05);
        // A name over another name is worse than one over a line. The
        // counts are whole numbers, so their order does not matter; once
        // they reach the best place's, this place cannot win.
        double in_way = 0;
        boxes.Near(box, [&](int i) {
          in_way += Overlap(box, taken[static_cast<std::size_t>(i)]) ? 10 : 0;
          return in_way < least;
        });
        if (in_way >= least) continue;
        lines.Near(box, [&](int i) {
          const Segment& segment = segments[static_cast<std::size_t>(i)];
          if (Overlap(box, segment.box) && SegmentCrosses(segment.a, segment.b, box)) in_way += 1;
          return in_way < least;
        });
        if (in_way >= least) continue;
        in_way += 0.001 * (k + kDirections * ring);  // nearer the outward one wins a tie
        if (in_way < least) {
          least = in_way < 1 ? 0 : in_way;
          best.centre = candidate.centre;
        }
      }
    }
    placed.push_back(best);
    taken.push_back(BoxOf(best));
    boxes.AddBox(taken.back(), static_cast<int>(taken.size() - 1));
  }
  return placed;
}

}  // namespace pertrak
