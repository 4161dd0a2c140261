#include "geometry/general_transition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

#include "geometry/checked_math.h"
#include "geometry/duct_unroll.h"
#include "geometry/general_check.h"
#include "geometry/placed_length.h"
#include "geometry/top_tilt.h"
#include "geometry/surface_limit.h"
#include "geometry/vector3.h"
#include "input/errors.h"

namespace pertrak {
namespace {

using LD = long double;

// The cut's ruling, `phi` radians in [0, 2 pi): on a flat side, the
// side's middle; at a sharp corner of both sections, its edge; elsewhere
// the ruling facing exactly that way. Put into the walk where it is not
// there yet; returns its index and marks it. `placed` is the pair of
// sections the walk went by touching planes, or null for a level top;
// `sides` are its top's sides.
int InsertCut(std::vector<SurfaceRuling>& rulings, const GeneralCalculation& g, const PlacedPair* placed,
              const std::vector<TopSide>& sides, double phi) {
  const int n = static_cast<int>(rulings.size());
  const double quarter_turn = std::numbers::pi / 2;
  const bool tilted = placed != nullptr;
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
  const SurfaceRuling r = tilted ? PlacedRulingAt(*placed, sides, phi)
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


// How far the coarse walk's chords stand off the curves, mm: the fine
// walk's, a quarter of it, is what the outline's chords may.
constexpr double kCoarseDeviation = 0.036;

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

// The pieces between g's bottom and top: level or turned by the input's
// tilts, or as `given` places them.
GeneralCalculation Calculate(GeneralCalculation g, const std::optional<PlacedPair>& given) {
  const GeneralInput& in = g.input;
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
  // A turned top, or sections placed by the caller, are walked by the
  // planes that touch both sections.
  const bool tilted = given || Tilted(in);
  PlacedPair placed = given ? *given : PlaceSections(g.bottom, g.top, in);
  // A straight duct between two cut planes unrolls exactly.
  const std::optional<Vector3> duct = given ? DuctAxis(placed) : std::nullopt;
  placed.duct = duct.has_value();
  const Point3& c0 = placed.bottom.centre;
  const Point3& c1 = placed.top.centre;
  const Point3 inside = given ? Point3{Store((LD(c0.x) + c1.x) / 2), Store((LD(c0.y) + c1.y) / 2),
                                       Store((LD(c0.z) + c1.z) / 2)}
                              : Point3{Store(LD(in.A3) / 2), Store(LD(in.B3) / 2), Store(LD(in.H) / 2)};
  auto lay_out = [&](const std::vector<SurfaceRuling>& walk, int from, int to) {
    return tilted ? LayOutSurface(walk, from, to, inside) : LayOutSurface(walk, from, to, in.A3, in.B3, in.H);
  };
  // The touching planes' scan round the bottom, once for every walk.
  const PlacedPlan plan = tilted ? PlanPlaced(placed) : PlacedPlan{};
  int steps = tilted ? PlacedFineSteps(placed, plan, in.divisions, kCoarseDeviation)
                     : FineSteps(g.bottom, g.top, in.divisions, kCoarseDeviation);
  if (curved) steps += steps % 2;
  const std::vector<TopSide> sides = tilted ? TopSides(placed, plan) : std::vector<TopSide>{};
  const double size = std::max({in.bottom.A, in.bottom.B, in.top.A, in.top.B, in.H,
                                std::hypot(in.A3, in.B3)});
  std::vector<SurfaceRuling> fine;
  std::vector<SurfaceRuling> at_cut;
  std::vector<LimitLayout> flats;
  std::vector<double> cut_phi;  // radians
  for (double deg : cuts) cut_phi.push_back(deg * std::numbers::pi / 180);
  for (int halving = 0;; ++halving) {
    const int fine_steps = curved ? 2 * steps : steps;
    fine = tilted ? WalkPlacedFine(placed, plan, sides, in.divisions, fine_steps, cut_phi)
                  : WalkSectionsFine(g.bottom, g.top, in.A3, in.B3, in.H, in.divisions, fine_steps, cut_phi);
    at_cut.clear();
    for (double phi : cut_phi) at_cut.push_back(fine[InsertCut(fine, g, tilted ? &placed : nullptr, sides, phi)]);
    const Walk coarse = Thinned(fine, 2);
    const Walk coarsest = Thinned(coarse.rulings, 4);
    flats.clear();
    double finer = 0, coarser = 0;
    LD area_fine = 0, area_rough = 0, area_roughest = 0;
    for (int k = 0; k < in.pieces; ++k) {
      const int from = IndexOf(fine, at_cut[k]);
      const int to = IndexOf(fine, at_cut[(k + 1) % in.pieces]);
      if (duct) {
        flats.push_back(UnrollDuct(fine, from, to, placed, *duct));
        continue;
      }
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
    if (!curved || duct || settled || halving == kMostHalvings || 2 * fine.size() > kMostRulings) break;
    steps *= 2;
  }
  LD developed = 0, lateral = 0;
  for (int k = 0; k < in.pieces; ++k) {
    GeneralPiece piece = MakePiece(fine, flats[k].flat, in, g.bottom, g.top, in.pieces == 1, k + 1);
    piece.from_deg = cuts[k];
    piece.to_deg = cuts[(k + 1) % in.pieces];
    const EdgeLengths edges = DevelopedEdges(flats[k], curved);
    piece.bottom_length = edges.bottom;
    piece.top_length = edges.top;
    // A turned top's edge runs between its cuts' places along it; placed
    // sections' edges are as long as the sections stretched.
    std::optional<long double> top_in_space, bottom_in_space;
    const SurfaceRuling& first = at_cut[k];
    const SurfaceRuling& last = at_cut[(k + 1) % in.pieces];
    const bool whole = in.pieces == 1;
    if (given) {
      top_in_space = SpanInSpace(placed.top, first.top_at, last.top_at, whole);
      bottom_in_space = SpanInSpace(placed.bottom, PlaceFacing(g.bottom, cut_phi[k]),
                                    PlaceFacing(g.bottom, cut_phi[(k + 1) % in.pieces]), whole);
    } else if (tilted) {
      top_in_space = PlaceSpan(g.top, first.top_at, last.top_at, whole);
    }
    CheckGeneralPiece(g, piece, k + 1, top_in_space, bottom_in_space);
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

// A corner rounded to less than a thousandth of a millimetre is sharp.
void Sharpen(SectionShape& s) {
  if (s.r < kNarrowest) s.r = 0;
}

}  // namespace

GeneralCalculation CalculateGeneral(const GeneralInput& in) {
  GeneralCalculation g;
  g.input = in;
  const double change = SideChange(in);
  g.bottom = ShapeOf(in.bottom, change);
  g.top = ShapeOf(in.top, change);
  Sharpen(g.bottom);
  Sharpen(g.top);
  return Calculate(std::move(g), std::nullopt);
}

GeneralCalculation CalculatePlaced(const GeneralInput& in, const PlacedPair& pair) {
  GeneralCalculation g;
  g.input = in;
  PlacedPair placed = pair;
  Sharpen(placed.bottom.shape);
  Sharpen(placed.top.shape);
  g.bottom = placed.bottom.shape;
  g.top = placed.top.shape;
  return Calculate(std::move(g), placed);
}

}  // namespace pertrak
