#include "geometry/general_piece.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"

namespace pertrak {
namespace {

using LD = long double;

// How far the outline's chords may stand off the developed curve they
// stand for, mm.
constexpr double kOutlineDeviation = 0.01;

// Which of the points the outline keeps is a choice against a tolerance
// of hundredths of a millimetre, worked in double, which every platform
// rounds alike: the choice is the same everywhere, and the points kept
// are the developed points themselves.

// How far the curve through the points bows out between points k and
// k + 1: the sagitta of a circle of the larger curvature at either end,
// each taken through the point and its two neighbours.
std::vector<double> Bows(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  std::vector<double> curvature(n, 0), bow(n, 0);
  // Each step's chord once: step k runs from point k to point k + 1.
  std::vector<double> step(n > 0 ? n - 1 : 0);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    step[k] = std::hypot(p[k + 1].x - p[k].x, p[k + 1].y - p[k].y);
  }
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const double a = step[k - 1];
    const double b = step[k];
    const double c = std::hypot(p[k + 1].x - p[k - 1].x, p[k + 1].y - p[k - 1].y);
    if (a == 0 || b == 0 || c == 0) continue;
    const double twice_area = std::fabs((p[k].x - p[k - 1].x) * (p[k + 1].y - p[k - 1].y) -
                                        (p[k].y - p[k - 1].y) * (p[k + 1].x - p[k - 1].x));
    curvature[k] = 2 * twice_area / (a * b * c);
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const double h = step[k];
    bow[k] = std::max(curvature[k], curvature[k + 1]) * h * h / 8;
  }
  return bow;
}

// Which of the fine points the outline keeps: every one in `must`, and
// between them as few as keep each chord within kOutlineDeviation of the
// curve, on both edges at once: of every point it skips, and of the curve
// bowing out between them. A chord first tries kGuessSteps fine steps and
// gives up one step at a time: on a curve few steps fit; where points
// coincide (a sharp corner under a curve) or a side runs straight, more
// do.
std::vector<bool> KeptPoints(const std::vector<Point>& bottom, const std::vector<Point>& top,
                             const std::vector<bool>& must) {
  constexpr std::size_t kGuessSteps = 9;
  const std::size_t n = bottom.size();
  const std::vector<double> bottom_bows = Bows(bottom), top_bows = Bows(top);
  std::vector<bool> kept(n, false);
  auto fits_edge = [&](const std::vector<Point>& edge, const std::vector<double>& bows, std::size_t a,
                       std::size_t b) {
    const double dx = edge[b].x - edge[a].x, dy = edge[b].y - edge[a].y;
    const double length = dx == 0 && dy == 0 ? 0.0 : std::hypot(dx, dy);
    // How far point k stands off the chord.
    auto off = [&](const Point& p) {
      if (length == 0) {
        const double ox = p.x - edge[a].x, oy = p.y - edge[a].y;
        // Points that coincide (a sharp corner under a curve) are none.
        return ox == 0 && oy == 0 ? 0.0 : std::hypot(ox, oy);
      }
      return std::fabs(dx * (p.y - edge[a].y) - dy * (p.x - edge[a].x)) / length;
    };
    double before = 0;
    for (std::size_t k = a; k < b; ++k) {
      const double after = k + 1 == b ? 0 : off(edge[k + 1]);
      if (std::max(before, after) + bows[k] > kOutlineDeviation) return false;
      before = after;
    }
    return true;
  };
  // Both edges must fit: the one that failed last is asked first, as the
  // more curved one mostly fails.
  bool top_first = false;
  auto fits = [&](std::size_t a, std::size_t b) {
    const bool first = top_first ? fits_edge(top, top_bows, a, b) : fits_edge(bottom, bottom_bows, a, b);
    if (!first) return false;
    if (top_first ? fits_edge(bottom, bottom_bows, a, b) : fits_edge(top, top_bows, a, b)) return true;
    top_first = !top_first;
    return false;
  };
  // A step that bows out too far on its own: no chord over it fits.
  std::vector<bool> bowed(n);
  for (std::size_t k = 0; k < n; ++k) {
    bowed[k] = bottom_bows[k] > kOutlineDeviation || top_bows[k] > kOutlineDeviation;
  }
  std::size_t a = 0;
  kept[0] = true;
  while (a + 1 < n) {
    std::size_t b = a + 1;
    while (b + 1 < n && b < a + kGuessSteps && !must[b] && !bowed[b - 1] && !bowed[b]) ++b;
    while (b > a + 1 && !fits(a, b)) --b;
    kept[b] = true;
    a = b;
  }
  return kept;
}

}  // namespace

GeneralPiece MakePiece(const std::vector<SurfaceRuling>& rulings, const SurfaceLayout& flat,
                       const GeneralInput& in, const SectionShape& bottom_shape,
                       const SectionShape& top_shape, bool whole, int number) {
  GeneralPiece piece;
  piece.developed_area = flat.area;
  piece.lateral_area = flat.lateral_area;
  const std::size_t count = flat.rulings.size();

  // The outline's points: the bottom edge forward, then the top edge; a
  // point that several rulings share (a sharp corner under a curve) once.
  std::vector<bool> must(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    must[i] = i == 0 || i + 1 == count || rulings[flat.rulings[i]].mark;
  }
  const std::vector<bool> kept = KeptPoints(flat.bottom, flat.top, must);
  PieceLayout layout;
  std::vector<int> bottom_at(count, -1), top_at(count, -1);
  std::vector<int> bottoms, tops;
  for (auto [edge, at, list, top] :
       {std::tuple{&flat.bottom, &bottom_at, &bottoms, false},
        std::tuple{&flat.top, &top_at, &tops, true}}) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!kept[i]) continue;
      const Point& p = (*edge)[i];
      if (!list->empty() && layout.points[list->back()].x == p.x &&
          layout.points[list->back()].y == p.y) {
        (*at)[i] = list->back();
        continue;
      }
      (*at)[i] = static_cast<int>(layout.points.size());
      list->push_back((*at)[i]);
      const SurfaceRuling& r = rulings[flat.rulings[i]];
      layout.points.push_back(p);
      layout.space.push_back(top ? r.top : r.bottom);
      layout.names.emplace_back();
    }
  }
  for (std::size_t i = 0; i < bottoms.size(); ++i) {
    layout.outline.push_back(bottoms[i]);
    layout.edge_kinds.push_back(i + 1 < bottoms.size() ? OutlineEdge::Bottom : OutlineEdge::CutFirst);
    layout.smooth.push_back(bottom_shape.r > 0 && i > 0 && i + 1 < bottoms.size());
  }
  for (std::size_t i = tops.size(); i-- > 0;) {
    layout.outline.push_back(tops[i]);
    layout.edge_kinds.push_back(i > 0 ? OutlineEdge::Top : OutlineEdge::CutSecond);
    layout.smooth.push_back(top_shape.r > 0 && i > 0 && i + 1 < tops.size());
  }
  layout.cuts = {{bottoms.front(), tops.front()}, {bottoms.back(), tops.back()}};

  auto& points = piece.points;
  auto& marks = piece.marks;
  // The last cut of one piece is its seam's second copy, 0'.
  const std::string end = whole ? "0'" : "";
  // The marking points: the seam at both ends, every marked ruling between;
  // a point that several rulings share is named and struck once.
  auto distance = [&](int p, int q) {
    return Store(std::hypot(LD(points[p].flat.x) - points[q].flat.x,
                            LD(points[p].flat.y) - points[q].flat.y));
  };
  const bool curved = bottom_shape.r > 0 || top_shape.r > 0;
  int last_b = -1, last_t = -1, bottom_names = 0, top_names = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SurfaceRuling& r = rulings[flat.rulings[i]];
    const bool last = i + 1 == count;
    if (!must[i]) continue;
    int b = last_b, t = last_t;
    // The seam's copy at the end may be the point struck just before it:
    // that point is then the copy.
    const bool copy_b = whole && last && last_b >= 0 && SamePoint(r.bottom, points[last_b].space);
    const bool copy_t = whole && last && last_t >= 0 && SamePoint(r.top, points[last_t].space);
    if (copy_b) points[last_b].name = "н0'";
    if (copy_t) points[last_t].name = "в0'";
    const bool new_b = last_b < 0 || (whole && last ? !copy_b : !SamePoint(r.bottom, points[last_b].space));
    if (new_b) {
      b = static_cast<int>(points.size());
      points.push_back({"н" + (whole && last ? end : std::to_string(bottom_names++)), flat.bottom[i],
                        r.bottom, bottom_at[i]});
      if (last_b < 0) {
        marks.push_back({b});
      } else {
        marks.push_back({b, last_b, last_t, distance(b, last_b), distance(b, last_t)});
      }
    }
    const bool new_t = last_t < 0 || (whole && last ? !copy_t : !SamePoint(r.top, points[last_t].space));
    if (new_t) {
      t = static_cast<int>(points.size());
      points.push_back({"в" + (whole && last ? end : std::to_string(top_names++)), flat.top[i], r.top,
                        top_at[i]});
      if (last_t < 0) {
        marks.push_back({t, b, -1, distance(t, b), 0});
      } else {
        marks.push_back({t, last_t, b, distance(t, last_t), distance(t, b)});
      }
    }
    piece.rulings.emplace_back(b, t);
    // Sharp on both sections: a fold; a division inside a curve: a roll line.
    if (i != 0 && !last) {
      const SurfaceRuling& before = rulings[flat.rulings[i - 1]];
      const SurfaceRuling& after = rulings[flat.rulings[i + 1]];
      if (bottom_shape.r == 0 && top_shape.r == 0) piece.folds.emplace_back(b, t);
      if (curved && !SameAngle(before.phi, r.phi) && !SameAngle(after.phi, r.phi)) piece.rolls.emplace_back(b, t);
    }
    last_b = b;
    last_t = t;
  }
  for (const GeneralPoint& p : points) layout.names[p.at] = p.name;
  for (const auto& [b, t] : piece.folds) layout.folds.emplace_back(points[b].at, points[t].at);
  for (const auto& [b, t] : piece.rolls) layout.rolls.emplace_back(points[b].at, points[t].at);
  layout.developed_area = flat.area;
  layout.near_along = in.S;

  piece.blank = CutOutPiece(std::move(layout), CuttingOptions(in), in.S, number);
  const std::vector<Point>& placed = piece.blank.points;
  for (GeneralPoint& p : points) p.flat = placed[p.at];
  for (int i : bottoms) piece.bottom_edge.push_back(placed[i]);
  for (int i : tops) piece.top_edge.push_back(placed[i]);
  return piece;
}

}  // namespace pertrak
