#include "geometry/general_transition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

#include "geometry/checked_math.h"
#include "geometry/general_check.h"
#include "geometry/top_tilt.h"
#include "geometry/surface_limit.h"
#include "geometry/vector3.h"
#include "input/errors.h"
#include "input/float_text.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

// Less than this, mm, no tool can tell from nothing.
constexpr double kNarrowest = 0.001;

// What a side or diameter changes by for what the sizes measure.
double SideChange(const GeneralInput& in) {
  switch (in.dims) {
    case DimsMeasure::Outside: return -in.S;
    case DimsMeasure::Inside: return in.S;
    case DimsMeasure::Mean: return 0;
    case DimsMeasure::Allowance: return Store(-LD(in.S) * ThicknessFactor);
  }
  return 0;
}

// The cut's ruling, `phi` radians in [0, 2 pi): on a flat side, the
// side's middle; at a sharp corner of both sections, its edge; elsewhere
// the ruling facing exactly that way. Put into the walk where it is not
// there yet; returns its index and marks it.
int InsertCut(std::vector<SurfaceRuling>& rulings, const GeneralCalculation& g, double phi) {
  const int n = static_cast<int>(rulings.size());
  const double quarter_turn = std::numbers::pi / 2;
  const bool tilted = Tilted(g.input);
  if (std::fabs(std::remainder(phi, quarter_turn)) < 1e-12) {
    // The side facing phi runs from the last ruling of the quarter before,
    // which faces phi too (or, with both sections sharp, is that quarter's
    // only one), to the first of quarter k.
    const int k = static_cast<int>(std::lround(phi / quarter_turn)) % 4;
    // With the top's plane turned the top may move while a sharp bottom
    // corner stands: the quarter's last ruling is then wherever it stood.
    const bool sharp = g.bottom.r == 0 && (tilted || g.top.r == 0);
    for (int i = 0; i < n; ++i) {
      const SurfaceRuling& p = rulings[i];
      const SurfaceRuling& q = rulings[(i + 1) % n];
      if (p.quarter != (k + 3) % 4 || q.quarter != k || !SameAngle(q.phi, phi)) continue;
      if (!sharp && !SameAngle(p.phi, phi)) continue;
      if (SamePoint(p.bottom, q.bottom) && SamePoint(p.top, q.top)) continue;
      auto middle = [](const Point3& a, const Point3& b) {
        return Point3{Store((LD(a.x) + b.x) / 2), Store((LD(a.y) + b.y) / 2), Store((LD(a.z) + b.z) / 2)};
      };
      SurfaceRuling seam = q;
      seam.bottom = middle(p.bottom, q.bottom);
      seam.top = middle(p.top, q.top);
      if (tilted) {
        // The top's place too, the side's middle where it runs along one.
        const LD round = MeanLineLength(g.top);
        LD to = q.top_at;
        if (to < p.top_at) to += round;
        seam.top_at = Store(std::fmod((LD(p.top_at) + to) / 2, round));
      }
      // At the end of the walk the side faces the full turn.
      if (i + 1 == n) seam.phi = 2 * std::numbers::pi;
      seam.mark = true;
      seam.step = 0;
      rulings.insert(rulings.begin() + i + 1, seam);
      return i + 1;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (SameAngle(rulings[i].phi, phi)) {
      rulings[i].mark = true;
      rulings[i].step = 0;
      return i;
    }
  }
  const GeneralInput& in = g.input;
  const SurfaceRuling r = tilted ? PlacedRulingAt(PlaceSections(g.bottom, g.top, in), phi)
                                 : RulingAt(g.bottom, g.top, in.A3, in.B3, in.H, phi);
  int at = 0;
  while (at < n && rulings[at].phi < phi) ++at;
  // A sharp corner of both sections is one ruling for its whole quarter.
  const SurfaceRuling& before = rulings[(at + n - 1) % n];
  if (SamePoint(before.bottom, r.bottom) && SamePoint(before.top, r.top)) {
    rulings[(at + n - 1) % n].mark = true;
    rulings[(at + n - 1) % n].step = 0;
    return (at + n - 1) % n;
  }
  rulings.insert(rulings.begin() + at, r);
  return at;
}

}  // namespace

ShopOptions CuttingOptions(const GeneralInput& in) {
  // A strip narrower than a thousandth of a millimetre is none.
  auto strip = [](double width) { return width < kNarrowest ? 0.0 : width; };
  ShopOptions o;
  o.seam_first = strip(in.seam_first);
  o.seam_second = strip(in.seam_second);
  o.bottom = strip(in.bottom_strip);
  o.top = strip(in.top_strip);
  o.rotate = in.rotate;
  o.sheet = in.sheet;
  return o;
}

void TakeCutting(GeneralInput& in, const ShopOptions& shop) {
  in.pieces = shop.pieces;
  in.seam_first = shop.seam_first;
  in.seam_second = shop.seam_second;
  in.bottom_strip = shop.bottom;
  in.top_strip = shop.top;
  in.rotate = shop.rotate;
  in.sheet = shop.sheet;
}

std::optional<GeneralProblem> FindGeneralProblem(const GeneralInput& in) {
  // Far beyond any shop's work, and well inside what the layout can hold
  // to a hundredth of a millimetre.
  constexpr double kLargest = 100000, kThickest = 100;
  const std::string largest = FixedText(kLargest, 0), thickest = FixedText(kThickest, 0);
  auto number = [](double v) { return std::isfinite(v); };
  // The Russian lines name the field and its bound, and the bound's value
  // where it hangs on S, as the rectangular fitting's fields do.
  auto field = [](Field f) {
    return "Поле " + std::string(FieldName(f)) + " (" + std::string(FieldMeaning(f)) + "): ";
  };
  auto times_s = [&in](int factor) {
    return std::to_string(factor) + " × S, то есть " +
           FormatFixed(static_cast<double>(factor * static_cast<long double>(in.S)), 9, 2) + " мм";
  };
  if (!number(in.S) || in.S < 0.1) {
    return GeneralProblem{"S", "the sheet is at least 0.1 mm thick", field(Field::S) + "не менее 0.1 мм"};
  }
  if (!(in.S <= kThickest)) {
    return GeneralProblem{"S", "the sheet is at most " + thickest + " mm thick",
                          field(Field::S) + "не более " + thickest + " мм"};
  }
  for (const auto& [name, s] : {std::pair{"bottom", in.bottom}, std::pair{"top", in.top}}) {
    const std::string which = name == std::string("bottom") ? "Нижнее" : "Верхнее";
    if (!(std::min(s.A, s.B) >= 4 * in.S)) {
      return GeneralProblem{name, "every side and diameter is at least 4 S",
                            which + " сечение: каждая сторона и диаметр не менее " + times_s(4)};
    }
    if (!(std::max(s.A, s.B) <= kLargest)) {
      return GeneralProblem{name, "every side and diameter is at most " + largest + " mm",
                            which + " сечение: каждая сторона и диаметр не более " + largest + " мм"};
    }
  }
  if (!number(in.H) || in.H < 5 * in.S) {
    return GeneralProblem{"H", "the height is at least 5 S", field(Field::H) + "не менее " + times_s(5)};
  }
  if (!(in.H <= kLargest)) {
    return GeneralProblem{"H", "the height is at most " + largest + " mm",
                          field(Field::H) + "не более " + largest + " мм"};
  }
  for (const auto& [f, v] : {std::pair{Field::A3, in.A3}, std::pair{Field::B3, in.B3}}) {
    if (!(std::fabs(v) <= kLargest)) {
      return GeneralProblem{std::string(FieldName(f)), "the shift is at most " + largest + " mm either way",
                            field(f) + "по модулю не более " + largest + " мм"};
    }
  }
  const double change = SideChange(in);
  if (auto problem = FindTiltProblem(in, ShapeOf(in.bottom, change), ShapeOf(in.top, change))) return problem;
  if (in.divisions < 8 || in.divisions > 360 || in.divisions % 4 != 0) {
    return GeneralProblem{"divisions", "a multiple of 4 from 8 to 360",
                          "Делений на оборот: кратно 4, от 8 до 360"};
  }
  if (!number(in.seam_deg)) {
    return GeneralProblem{"seam", "a direction in degrees", "Шов: направление в градусах"};
  }
  if (in.pieces != 1 && in.pieces != 2 && in.pieces != 4) {
    return GeneralProblem{"pieces", "1, 2 or 4", "Деталей: 1, 2 или 4"};
  }
  return std::nullopt;
}

std::optional<std::string> CheckGeneral(const GeneralInput& in) {
  const std::optional<GeneralProblem> problem = FindGeneralProblem(in);
  if (!problem) return std::nullopt;
  return problem->field + ": " + problem->message;
}

namespace {

// How far the coarse walk's chords stand off the curves, mm: the fine
// walk's, a quarter of it, is what the outline's chords may.
constexpr double kCoarseDeviation = 0.036;

// How far the outline's chords may stand off the developed curve they
// stand for, mm.
constexpr double kOutlineDeviation = 0.01;

// How far the curve through the points bows out between points k and
// k + 1: the sagitta of a circle of the larger curvature at either end,
// each taken through the point and its two neighbours.
std::vector<LD> Bows(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  std::vector<LD> curvature(n, 0), bow(n, 0);
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const LD a = std::hypot(LD(p[k].x) - p[k - 1].x, LD(p[k].y) - p[k - 1].y);
    const LD b = std::hypot(LD(p[k + 1].x) - p[k].x, LD(p[k + 1].y) - p[k].y);
    const LD c = std::hypot(LD(p[k + 1].x) - p[k - 1].x, LD(p[k + 1].y) - p[k - 1].y);
    if (a == 0 || b == 0 || c == 0) continue;
    const LD twice_area = std::fabs((LD(p[k].x) - p[k - 1].x) * (LD(p[k + 1].y) - p[k - 1].y) -
                                    (LD(p[k].y) - p[k - 1].y) * (LD(p[k + 1].x) - p[k - 1].x));
    curvature[k] = 2 * twice_area / (a * b * c);
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const LD h = std::hypot(LD(p[k + 1].x) - p[k].x, LD(p[k + 1].y) - p[k].y);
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
  const std::vector<LD> bottom_bows = Bows(bottom), top_bows = Bows(top);
  std::vector<bool> kept(n, false);
  auto fits_edge = [&](const std::vector<Point>& edge, const std::vector<LD>& bows, std::size_t a,
                       std::size_t b) {
    const LD dx = LD(edge[b].x) - edge[a].x, dy = LD(edge[b].y) - edge[a].y;
    const LD length = std::hypot(dx, dy);
    // How far point k stands off the chord.
    auto off = [&](const Point& p) {
      if (length == 0) return std::hypot(LD(p.x) - edge[a].x, LD(p.y) - edge[a].y);
      return std::fabs(dx * (p.y - edge[a].y) - dy * (p.x - edge[a].x)) / length;
    };
    LD before = 0;
    for (std::size_t k = a; k < b; ++k) {
      const LD after = k + 1 == b ? 0 : off(edge[k + 1]);
      if (std::max(before, after) + bows[k] > kOutlineDeviation) return false;
      before = after;
    }
    return true;
  };
  auto fits = [&](std::size_t a, std::size_t b) {
    return fits_edge(bottom, bottom_bows, a, b) && fits_edge(top, top_bows, a, b);
  };
  std::size_t a = 0;
  kept[0] = true;
  while (a + 1 < n) {
    std::size_t b = a + 1;
    while (b + 1 < n && b < a + kGuessSteps && !must[b]) ++b;
    while (b > a + 1 && !fits(a, b)) --b;
    kept[b] = true;
    a = b;
  }
  return kept;
}

// The piece laid out as `flat`, named, marked and cut out: its marking
// points and the marks that strike them, its folds and roll lines, its
// outline with the strips and its blank.
GeneralPiece MakePiece(const std::vector<SurfaceRuling>& rulings, const SurfaceLayout& flat,
                       const GeneralCalculation& g, bool whole, int number) {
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
    layout.smooth.push_back(g.bottom.r > 0 && i > 0 && i + 1 < bottoms.size());
  }
  for (std::size_t i = tops.size(); i-- > 0;) {
    layout.outline.push_back(tops[i]);
    layout.edge_kinds.push_back(i > 0 ? OutlineEdge::Top : OutlineEdge::CutSecond);
    layout.smooth.push_back(g.top.r > 0 && i > 0 && i + 1 < tops.size());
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
  const bool curved = g.bottom.r > 0 || g.top.r > 0;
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
      if (g.bottom.r == 0 && g.top.r == 0) piece.folds.emplace_back(b, t);
      if (curved && !SameAngle(before.phi, r.phi) && !SameAngle(after.phi, r.phi)) piece.rolls.emplace_back(b, t);
    }
    last_b = b;
    last_t = t;
  }
  for (const GeneralPoint& p : points) layout.names[p.at] = p.name;
  for (const auto& [b, t] : piece.folds) layout.folds.emplace_back(points[b].at, points[t].at);
  for (const auto& [b, t] : piece.rolls) layout.rolls.emplace_back(points[b].at, points[t].at);
  layout.developed_area = flat.area;
  layout.near_along = g.input.S;

  const GeneralInput& in = g.input;
  piece.blank = CutOutPiece(std::move(layout), CuttingOptions(in), in.S, number);
  const std::vector<Point>& placed = piece.blank.points;
  for (GeneralPoint& p : points) p.flat = placed[p.at];
  for (int i : bottoms) piece.bottom_edge.push_back(placed[i]);
  for (int i : tops) piece.top_edge.push_back(placed[i]);
  return piece;
}

// A walk, and for each of its rulings where it is in the finer walk it
// was taken from.
struct Walk {
  std::vector<SurfaceRuling> rulings;
  std::vector<int> finer_of;  // rulings[k] is the finer walk's finer_of[k]
  std::vector<int> own_of;    // the reverse, -1 where this walk has none
};

// The rulings of `finer` on every `every`-th fine step, and the cuts.
Walk Thinned(const std::vector<SurfaceRuling>& finer, int every) {
  Walk w;
  w.own_of.assign(finer.size(), -1);
  for (std::size_t i = 0; i < finer.size(); ++i) {
    if (finer[i].step % every != 0) continue;
    w.own_of[i] = static_cast<int>(w.rulings.size());
    w.rulings.push_back(finer[i]);
    w.finer_of.push_back(static_cast<int>(i));
  }
  return w;
}

int IndexOf(const std::vector<SurfaceRuling>& walk, const SurfaceRuling& r) {
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const SurfaceRuling& q = walk[i];
    if (q.phi == r.phi && SamePoint(q.bottom, r.bottom) && SamePoint(q.top, r.top)) {
      return static_cast<int>(i);
    }
  }
  throw Error("a cut is missing from the walk");
}

// How many times the steps may be halved, and how many rulings a walk may
// have at most, looking for the range where the limit holds.
constexpr int kMostHalvings = 6;
constexpr std::size_t kMostRulings = 1 << 21;

// Whether the layouts at three steps, each twice the one before, fall in
// the range where the chords' error goes with the square of the step: the
// difference between the two coarser ones about four times that between
// the two finer ones, in the points' places and in the area. Differences
// within rounding (`noise`) need no such range.
bool InLimitRange(long double finer, long double coarser, long double noise) {
  finer = std::fabs(finer);
  coarser = std::fabs(coarser);
  if (std::max(finer, coarser) <= noise) return true;
  return coarser >= 3.5L * finer && coarser <= 4.5L * finer;
}

}  // namespace

GeneralCalculation CalculateGeneral(const GeneralInput& in) {
  GeneralCalculation g;
  g.input = in;
  const double change = SideChange(in);
  g.bottom = ShapeOf(in.bottom, change);
  g.top = ShapeOf(in.top, change);
  // A corner rounded to less than a thousandth of a millimetre is sharp.
  for (SectionShape* s : {&g.bottom, &g.top}) {
    if (s->r < kNarrowest) s->r = 0;
  }
  // The cuts, in the order of the normal's angle from the seam.
  std::vector<double> cuts;
  for (int k = 0; k < in.pieces; ++k) {
    double deg = std::fmod(in.seam_deg + 360.0 * k / in.pieces, 360.0);
    if (deg < 0) deg += 360;
    if (deg == 0) deg = 0;  // no -0
    cuts.push_back(deg);
  }
  // Three walks, each with twice the steps of the next, the coarsest's
  // chords standing off the curves by at most kCoarseDeviation. The finest
  // two are carried to the limit of ever finer steps; the third tells
  // whether they are close enough to it for that (far from the sections,
  // long rulings can need far more steps than the chords do). The finest
  // walk's chords, a quarter of the coarse ones' deviation, are what the
  // outline keeps.
  const bool curved = g.bottom.r > 0 || g.top.r > 0;
  // A turned top is walked by the planes that touch both sections.
  const bool tilted = Tilted(in);
  const PlacedPair placed = PlaceSections(g.bottom, g.top, in);
  const Point3 inside{Store(LD(in.A3) / 2), Store(LD(in.B3) / 2), Store(LD(in.H) / 2)};
  auto lay_out = [&](const std::vector<SurfaceRuling>& walk, int from, int to) {
    return tilted ? LayOutSurface(walk, from, to, inside) : LayOutSurface(walk, from, to, in.A3, in.B3, in.H);
  };
  int steps = tilted ? PlacedFineSteps(placed, in.divisions, kCoarseDeviation)
                     : FineSteps(g.bottom, g.top, in.divisions, kCoarseDeviation);
  if (curved) steps += steps % 2;
  const double size = std::max({in.bottom.A, in.bottom.B, in.top.A, in.top.B, in.H,
                                std::hypot(in.A3, in.B3)});
  std::vector<SurfaceRuling> fine;
  std::vector<SurfaceRuling> at_cut;
  std::vector<LimitLayout> flats;
  std::vector<double> cut_phi;  // radians
  for (double deg : cuts) cut_phi.push_back(deg * std::numbers::pi / 180);
  for (int halving = 0;; ++halving) {
    const int fine_steps = curved ? 2 * steps : steps;
    fine = tilted ? WalkPlacedFine(placed, in.divisions, fine_steps, cut_phi)
                  : WalkSectionsFine(g.bottom, g.top, in.A3, in.B3, in.H, in.divisions, fine_steps, cut_phi);
    at_cut.clear();
    for (double phi : cut_phi) at_cut.push_back(fine[InsertCut(fine, g, phi)]);
    const Walk coarse = Thinned(fine, 2);
    const Walk coarsest = Thinned(coarse.rulings, 4);
    flats.clear();
    double finer = 0, coarser = 0;
    LD area_fine = 0, area_rough = 0, area_roughest = 0;
    for (int k = 0; k < in.pieces; ++k) {
      const int from = IndexOf(fine, at_cut[k]);
      const int to = IndexOf(fine, at_cut[(k + 1) % in.pieces]);
      const SurfaceLayout flat = lay_out(fine, from, to);
      if (!curved) {
        flats.push_back(AsLimit(flat));
        continue;
      }
      const int c_from = coarse.own_of[from], c_to = coarse.own_of[to];
      const SurfaceLayout rough = lay_out(coarse.rulings, c_from, c_to);
      const SurfaceLayout roughest = lay_out(coarsest.rulings, coarsest.own_of[c_from], coarsest.own_of[c_to]);
      flats.push_back(CarryToLimit(fine, flat, rough, coarse.finer_of));
      area_fine += flat.area;
      area_rough += rough.area;
      area_roughest += roughest.area;
      finer = std::max(finer, flats.back().correction);
      coarser = std::max(coarser, CarryToLimit(coarse.rulings, rough, roughest, coarsest.finer_of).correction);
    }
    const bool settled = InLimitRange(finer, coarser, 1e-9L * size) &&
                         InLimitRange(area_fine - area_rough, area_rough - area_roughest, 1e-9L * size * size);
    if (!curved || settled || halving == kMostHalvings || 2 * fine.size() > kMostRulings) break;
    steps *= 2;
  }
  LD developed = 0, lateral = 0;
  for (int k = 0; k < in.pieces; ++k) {
    GeneralPiece piece = MakePiece(fine, flats[k].flat, g, in.pieces == 1, k + 1);
    piece.from_deg = cuts[k];
    piece.to_deg = cuts[(k + 1) % in.pieces];
    const EdgeLengths edges = DevelopedEdges(flats[k], curved);
    piece.bottom_length = edges.bottom;
    piece.top_length = edges.top;
    // A turned top's edge runs between its cuts' places along it.
    std::optional<long double> top_in_space;
    if (tilted) {
      top_in_space = PlaceSpan(g.top, at_cut[k].top_at, at_cut[(k + 1) % in.pieces].top_at, in.pieces == 1);
    }
    CheckGeneralPiece(g, piece, k + 1, top_in_space);
    developed += piece.developed_area;
    lateral += piece.lateral_area;
    g.pieces.push_back(std::move(piece));
  }
  g.developed_area = Store(developed);
  g.lateral_area = Store(lateral);
  for (const SurfaceRuling& cut : at_cut) g.cuts.push_back(IndexOf(fine, cut));
  g.rulings = std::move(fine);
  return g;
}

}  // namespace pertrak
