#include "geometry/general_transition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"
#include "input/input_check.h"

namespace pertrak {
namespace {

using LD = long double;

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

// The seam's ruling, `phi` radians in [0, 2 pi): on a flat side, the side's
// middle, put into the walk; on a curve, the ruling facing that way (the
// nearest of the fine ones); at a sharp corner of both sections, its edge.
// Returns its index and marks it.
int InsertSeam(std::vector<SurfaceRuling>& rulings, double phi) {
  const int n = static_cast<int>(rulings.size());
  const double quarter_turn = std::numbers::pi / 2;
  if (std::fabs(std::remainder(phi, quarter_turn)) < 1e-12) {
    for (int i = 0; i < n; ++i) {
      const SurfaceRuling& p = rulings[i];
      const SurfaceRuling& q = rulings[(i + 1) % n];
      if (!SameAngle(p.phi, phi) || !SameAngle(q.phi, phi)) continue;
      auto middle = [](const Point3& a, const Point3& b) {
        return Point3{Store((LD(a.x) + b.x) / 2), Store((LD(a.y) + b.y) / 2), a.z};
      };
      SurfaceRuling seam = p;
      seam.bottom = middle(p.bottom, q.bottom);
      seam.top = middle(p.top, q.top);
      seam.mark = true;
      rulings.insert(rulings.begin() + i + 1, seam);
      return i + 1;
    }
  }
  // The quarter the direction lies in, and its ruling nearest to it.
  const int quarter = std::min(3, static_cast<int>(phi / quarter_turn));
  int best = 0;
  double nearest = INFINITY;
  for (int i = 0; i < n; ++i) {
    if (rulings[i].quarter != quarter && !SameAngle(rulings[i].phi, phi)) continue;
    const double d = std::fabs(std::remainder(rulings[i].phi - phi, 2 * std::numbers::pi));
    if (d < nearest) nearest = d, best = i;
  }
  rulings[best].mark = true;
  return best;
}

}  // namespace

std::optional<std::string> CheckGeneral(const GeneralInput& in) {
  auto number = [](double v) { return std::isfinite(v); };
  if (!number(in.S) || in.S < 0.1) return "S: the sheet is at least 0.1 mm thick";
  for (const auto& [name, s] : {std::pair{"bottom", in.bottom}, std::pair{"top", in.top}}) {
    if (!(std::min(s.A, s.B) >= 4 * in.S)) {
      return std::string(name) + ": every side and diameter is at least 4 S";
    }
  }
  if (!number(in.H) || in.H < 5 * in.S) return "H: the height is at least 5 S";
  if (!number(in.A3) || !number(in.B3)) return "A3, B3: the shifts are finite";
  if (in.divisions < 8 || in.divisions > 360 || in.divisions % 4 != 0) {
    return "divisions: a multiple of 4 from 8 to 360";
  }
  if (!number(in.seam_deg)) return "seam: a direction in degrees";
  if (in.pieces != 1 && in.pieces != 2 && in.pieces != 4) return "pieces: 1, 2 or 4";
  return std::nullopt;
}

namespace {

// Names, marks, folds and roll lines of the piece laid out as `flat`.
GeneralPiece MakePiece(const std::vector<SurfaceRuling>& rulings, const SurfaceLayout& flat,
                       const GeneralCalculation& g, bool whole) {
  GeneralPiece piece;
  piece.developed_area = flat.area;
  piece.lateral_area = flat.lateral_area;
  piece.bottom_edge = flat.bottom;
  piece.top_edge = flat.top;
  piece.outline = flat.bottom;
  for (auto it = flat.top.rbegin(); it != flat.top.rend(); ++it) piece.outline.push_back(*it);
  auto& points = piece.points;
  auto& marks = piece.marks;
  // The last cut of one piece is its seam's second copy, 0'.
  const std::string end = whole ? "0'" : "";
  // The marking points: the seam at both ends, every marked ruling between;
  // a point that several rulings share (a sharp corner under a curve) is
  // named and struck once.
  const std::size_t count = flat.rulings.size();
  auto distance = [&](int p, int q) {
    return Store(std::hypot(LD(points[p].flat.x) - points[q].flat.x,
                            LD(points[p].flat.y) - points[q].flat.y));
  };
  const bool curved = g.bottom.r > 0 || g.top.r > 0;
  int last_b = -1, last_t = -1, bottoms = 0, tops = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SurfaceRuling& r = rulings[flat.rulings[i]];
    const bool last = i + 1 == count;
    if (!r.mark && i != 0 && !last) continue;
    int b = last_b, t = last_t;
    // The seam's copy at the end may be the point struck just before it:
    // that point is then the copy.
    const bool copy_b = whole && last && last_b >= 0 && SamePoint(r.bottom, points[last_b].space);
    const bool copy_t = whole && last && last_t >= 0 && SamePoint(r.top, points[last_t].space);
    if (copy_b) points[last_b].name = "Н0'";
    if (copy_t) points[last_t].name = "В0'";
    const bool new_b = last_b < 0 || (whole && last ? !copy_b : !SamePoint(r.bottom, points[last_b].space));
    if (new_b) {
      b = static_cast<int>(points.size());
      points.push_back({"Н" + (whole && last ? end : std::to_string(bottoms++)), flat.bottom[i], r.bottom});
      if (last_b < 0) {
        marks.push_back({b});
      } else {
        marks.push_back({b, last_b, last_t, distance(b, last_b), distance(b, last_t)});
      }
    }
    const bool new_t = last_t < 0 || (whole && last ? !copy_t : !SamePoint(r.top, points[last_t].space));
    if (new_t) {
      t = static_cast<int>(points.size());
      points.push_back({"В" + (whole && last ? end : std::to_string(tops++)), flat.top[i], r.top});
      if (last_t < 0) {
        marks.push_back({t, b, -1, distance(t, b), 0});
      } else {
        marks.push_back({t, last_t, b, distance(t, last_t), distance(t, b)});
      }
    }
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
  piece.extent = ExtentOfPoints(piece.outline);
  piece.G1 = Store(LD(piece.extent.max_x) - piece.extent.min_x);
  piece.G2 = Store(LD(piece.extent.max_y) - piece.extent.min_y);
  return piece;
}

}  // namespace

GeneralCalculation CalculateGeneral(const GeneralInput& in) {
  GeneralCalculation g;
  g.input = in;
  const double change = SideChange(in);
  g.bottom = ShapeOf(in.bottom, change);
  g.top = ShapeOf(in.top, change);
  std::vector<SurfaceRuling> rulings =
      WalkSections(g.bottom, g.top, in.A3, in.B3, in.H, in.divisions);
  // The cuts, in the order of the normal's angle from the seam.
  std::vector<double> cuts;
  for (int k = 0; k < in.pieces; ++k) {
    double deg = std::fmod(in.seam_deg + 360.0 * k / in.pieces, 360.0);
    if (deg < 0) deg += 360;
    cuts.push_back(deg);
  }
  std::vector<SurfaceRuling> at_cut;
  for (double deg : cuts) at_cut.push_back(rulings[InsertSeam(rulings, deg * std::numbers::pi / 180)]);
  auto index_of = [&](const SurfaceRuling& r) {
    for (std::size_t i = 0; i < rulings.size(); ++i) {
      const SurfaceRuling& q = rulings[i];
      if (q.phi == r.phi && SamePoint(q.bottom, r.bottom) && SamePoint(q.top, r.top)) {
        return static_cast<int>(i);
      }
    }
    return 0;
  };
  LD developed = 0, lateral = 0;
  for (int k = 0; k < in.pieces; ++k) {
    const int first = index_of(at_cut[k]);
    const int last = index_of(at_cut[(k + 1) % in.pieces]);
    const SurfaceLayout flat = LayOutSurface(rulings, first, last, in.A3, in.B3, in.H);
    GeneralPiece piece = MakePiece(rulings, flat, g, in.pieces == 1);
    piece.from_deg = cuts[k];
    piece.to_deg = cuts[(k + 1) % in.pieces];
    developed += piece.developed_area;
    lateral += piece.lateral_area;
    g.pieces.push_back(std::move(piece));
  }
  g.developed_area = Store(developed);
  g.lateral_area = Store(lateral);
  return g;
}

}  // namespace pertrak
