#include "output/label_placement.h"

#include <algorithm>
#include <cmath>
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
        // A name over another name is worse than one over a line.
        double in_way = 0;
        for (const Box& other : taken) in_way += Overlap(box, other) ? 10 : 0;
        for (const Segment& segment : segments) {
          if (Overlap(box, segment.box) && SegmentCrosses(segment.a, segment.b, box)) in_way += 1;
        }
        in_way += 0.001 * (k + kDirections * ring);  // nearer the outward one wins a tie
        if (in_way < least) {
          least = in_way < 1 ? 0 : in_way;
          best.centre = candidate.centre;
        }
      }
    }
    placed.push_back(best);
    taken.push_back(BoxOf(best));
  }
  return placed;
}

}  // namespace pertrak
