#include "geometry/placed_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/checked_math.h"
#include "geometry/placed_support.h"
#include "geometry/step_parts.h"
#include "input/errors.h"

namespace pertrak {
namespace {

using LD = long double;

// Corner k of a section has these signs: (+,+), (-,+), (-,-), (+,-).
constexpr int kSignA[4] = {1, -1, -1, 1};
constexpr int kSignB[4] = {1, 1, -1, -1};
constexpr LD kQuarter = std::numbers::pi_v<LD> / 2;
constexpr LD kTurn = 2 * std::numbers::pi_v<LD>;
// Two directions closer than this, radians, are one.
constexpr LD kSame = 1e-12L;

struct Direction {
  LD c = 1, s = 0;
};

// The direction at `theta` within quarter `quarter`; the quarter's ends
// exactly.
Direction InQuarter(int quarter, LD theta) {
  LD c = 1, s = 0;
  if (theta >= kQuarter) {
    c = 0;
    s = 1;
  } else if (theta > 0) {
    c = std::cos(theta);
    s = std::sin(theta);
  }
  switch (quarter) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}

// The bottom's direction `phi` radians, 0 to 2 pi.
Direction AtAngle(LD phi) {
  const int k = std::clamp(static_cast<int>(phi / kQuarter), 0, 3);
  return InQuarter(k, phi - k * kQuarter);
}

// The direction in which the top is touched where the bottom faces u.
ShapeDirection TopFacing(const PlacedPair& p, const Direction& u) {
  return InShape(p.top, TouchingNormal(p.bottom, p.top, FacingIn(p.bottom, u.c, u.s)));
}

// The corner whose quarter of directions, from j * 90 degrees up to
// (j + 1) * 90, holds d.
int CornerOf(const ShapeDirection& d) {
  if (d.x > 0 && d.y >= 0) return 0;
  if (d.x <= 0 && d.y > 0) return 1;
  if (d.x < 0 && d.y <= 0) return 2;
  return 3;
}

// The length of the side facing j * 90 degrees.
LD SideLength(const SectionShape& s, int j) { return 2 * ((j % 2 == 0 ? LD(s.b) : LD(s.a)) - s.r); }

// The point of corner `corner` facing the unit direction (c, sn).
Point3 PointOf(const PlacedSection& s, int corner, LD c, LD sn) {
  const SectionShape& f = s.shape;
  const Vector3 v = InSpace(s, kSignA[corner] * (LD(f.a) - f.r) + f.r * c, kSignB[corner] * (LD(f.b) - f.r) + f.r * sn);
  return {Store(v.x), Store(v.y), Store(v.z)};
}

struct TopEnd {
  Point3 point;
  LD place = 0;
};

TopEnd TopTouched(const PlacedSection& top, const ShapeDirection& d) {
  const LD length = std::hypot(d.x, d.y);
  // Touched square to its plane, the top would be a face of the surface.
  if (!(length > 0)) throw EInvalidOp();
  const LD c = d.x / length, s = d.y / length;
  const int corner = CornerOf(d);
  // The direction turned back by the corner's quarters.
  const Direction back = InQuarter((4 - corner) % 4, 0);
  const LD bc = c * back.c - s * back.s, bs = c * back.s + s * back.c;
  const LD theta = std::clamp(std::atan2(bs, bc), LD(0), kQuarter);
  return {PointOf(top, corner, c, s), TopPlace(top.shape, corner, theta)};
}

// The end of the top's side `side` that comes before the side (the end of
// the corner before it) or after it.
TopEnd SideEnd(const PlacedSection& top, int side, bool after) {
  const Direction e = InQuarter(side, 0);
  const int corner = after ? side : (side + 3) % 4;
  return {PointOf(top, corner, e.c, e.s), TopPlace(top.shape, corner, after ? 0 : kQuarter)};
}

using Sample = TopFacingSample;

LD Turned(const ShapeDirection& a, const ShapeDirection& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

// The top's direction once round the bottom's, in steps that turn it by
// at most a 32nd of a half turn.
std::vector<Sample> Scan(const PlacedPair& p) {
  constexpr int kFirst = 256, kDeepest = 40;
  std::vector<Sample> out;
  auto sample = [&](LD phi) { return Sample{phi, TopFacing(p, AtAngle(phi))}; };
  auto refine = [&](auto& self, const Sample& a, const Sample& b, int depth) -> void {
    if (depth < kDeepest && std::fabs(Turned(a.top, b.top)) > std::numbers::pi_v<LD> / 32) {
      const Sample middle = sample((a.phi + b.phi) / 2);
      self(self, a, middle, depth + 1);
      self(self, middle, b, depth + 1);
      return;
    }
    out.push_back(b);
  };
  Sample last = sample(0);
  out.push_back(last);
  for (int i = 1; i <= kFirst; ++i) {
    // Once round, the first direction again, to the last bit.
    const Sample next = i == kFirst ? Sample{kTurn, out.front().top} : sample(kTurn * i / kFirst);
    refine(refine, last, next, 0);
    last = next;
  }
  return out;
}

// How far past the top's side j a direction is: below 0 before it, 0 or
// more from it on.
LD PastSide(const ShapeDirection& d, int j) {
  switch (j) {
    case 0: return d.y;
    case 1: return -d.x;
    case 2: return -d.y;
    default: return d.x;
  }
}

// How the walk spaces its fine steps: evenly in
//   u = wb * phi + wt * psi,
// phi the bottom's direction and psi the top's (once round, unwrapped),
// each weighted by the square root of its corner's radius, so that a chord
// stands off either curve by about as much wherever one turns faster
// than the other; u between the scan's samples is taken straight.
class Spacing {
 public:
  explicit Spacing(const PlacedPlan& plan) : plan_(plan) {}
  LD bottom_weight() const { return plan_.bottom_weight; }
  LD top_weight() const { return plan_.top_weight; }
  LD At(LD phi) const { return Between(plan_.phi, plan_.u, phi); }
  LD PhiAt(LD u) const { return Between(plan_.u, plan_.phi, u); }

 private:
  // y at x on the broken line through (xs, ys), xs growing.
  static LD Between(const std::vector<LD>& xs, const std::vector<LD>& ys, LD x) {
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    const LD span = xs[i] - xs[i - 1];
    if (!(span > 0)) return ys[i];
    return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / span;
  }
  const PlacedPlan& plan_;
};

}  // namespace

long double MeanLineLength(const SectionShape& s) {
  return 2 * std::numbers::pi_v<LD> * s.r + 2 * SideLength(s, 0) + 2 * SideLength(s, 1);
}

long double TopPlace(const SectionShape& s, int corner, long double theta) {
  LD place = SideLength(s, 0) / 2;
  for (int j = 0; j < corner; ++j) place += s.r * kQuarter + SideLength(s, j + 1);
  return place + s.r * theta;
}

long double PlaceSpan(const SectionShape& s, long double from, long double to, bool whole) {
  const LD round = MeanLineLength(s);
  if (whole) return round;
  LD span = std::fmod(to - from, round);
  if (span < 0) span += round;
  return span;
}

PlacedPlan PlanPlaced(const PlacedPair& p) {
  PlacedPlan plan;
  const LD wb = std::sqrt(p.bottom.shape.r * p.bottom.stretch_a);
  const LD wt = std::sqrt(p.top.shape.r * p.top.stretch_a);
  plan.bottom_weight = wb > 0 || wt > 0 ? wb : 1;
  plan.top_weight = wt;
  // A little of phi keeps u growing where neither turns.
  const LD least = 1e-6L * (plan.bottom_weight + plan.top_weight);
  if (p.duct) {
    // Both turn together: u grows evenly with phi.
    plan.phi = {0, kTurn};
    plan.u = {0, (plan.bottom_weight + least + plan.top_weight) * kTurn};
    return plan;
  }
  plan.scan = Scan(p);
  const std::vector<Sample>& scan = plan.scan;
  plan.phi.reserve(scan.size());
  plan.u.reserve(scan.size());
  LD psi = 0;
  for (std::size_t i = 0; i < scan.size(); ++i) {
    if (i > 0) psi += std::max<LD>(0, Turned(scan[i - 1].top, scan[i].top));
    LD u = (plan.bottom_weight + least) * scan[i].phi + plan.top_weight * psi;
    if (!plan.u.empty()) u = std::max(u, plan.u.back());
    plan.phi.push_back(scan[i].phi);
    plan.u.push_back(u);
  }
  return plan;
}

std::vector<TopSide> TopSides(const PlacedPair& p) { return TopSides(p, PlanPlaced(p)); }

std::vector<TopSide> TopSides(const PlacedPair& p, const PlacedPlan& plan) {
  std::vector<TopSide> sides;
  if (p.duct) {
    // The plane touches the top's side where it touches the bottom's.
    for (int j = 0; j < 4; ++j) {
      if (SideLength(p.top.shape, j) > 0) sides.push_back({j * kQuarter, j});
    }
    return sides;
  }
  const std::vector<Sample>& scan = plan.scan;
  for (std::size_t i = 0; i + 1 < scan.size(); ++i) {
    const int from = CornerOf(scan[i].top), to = CornerOf(scan[i + 1].top);
    if (from == to) continue;
    // The touching plane turns the way the bottom's does; one that turned
    // back would not bound a convex hull.
    if (to != (from + 1) % 4) throw Error("the top's touching direction turns back");
    if (!(SideLength(p.top.shape, to) > 0)) continue;
    LD lo = scan[i].phi, hi = scan[i + 1].phi;
    for (int k = 0; k < 200 && hi - lo > 0; ++k) {
      const LD middle = (lo + hi) / 2;
      if (!(middle > lo && middle < hi)) break;
      (PastSide(TopFacing(p, AtAngle(middle)), to) >= 0 ? hi : lo) = middle;
    }
    for (int q = 0; q <= 4; ++q) {
      if (std::fabs(hi - q * kQuarter) < kSame) hi = q == 4 ? 0 : q * kQuarter;
    }
    sides.push_back({hi, to});
  }
  std::sort(sides.begin(), sides.end(), [](const TopSide& a, const TopSide& b) { return a.phi < b.phi; });
  return sides;
}

int PlacedFineSteps(const PlacedPair& p, int divisions, double tolerance) {
  return PlacedFineSteps(p, PlanPlaced(p), divisions, tolerance);
}

int PlacedFineSteps(const PlacedPair& p, const PlacedPlan& plan, int divisions, double tolerance) {
  const int marks = std::max(1, divisions / 4);
  const Spacing spacing(plan);
  // The step of u that keeps a chord within the tolerance of each corner:
  // its radius r stretched bends as one of radius r * stretch at most,
  // and turns by the step over its weight.
  LD most = std::numeric_limits<LD>::infinity();
  for (const auto& [s, weight] : {std::pair{&p.bottom, spacing.bottom_weight()}, std::pair{&p.top, spacing.top_weight()}}) {
    const LD radius = s->shape.r * s->stretch_a;
    if (radius > 0) most = std::min(most, weight * 2 * std::acos(std::max<LD>(-1, 1 - LD(tolerance) / radius)));
  }
  if (!std::isfinite(most)) return 1;
  // The marking step that takes u furthest sets the steps for all.
  LD widest = 0;
  for (int m = 0; m < 4 * marks; ++m) {
    widest = std::max(widest, spacing.At(kTurn * (m + 1) / (4 * marks)) - spacing.At(kTurn * m / (4 * marks)));
  }
  const LD wanted = std::ceil(widest / most);
  if (!(wanted <= 1e6L)) throw EOverflow();
  return std::max(1, static_cast<int>(wanted));
}

namespace {

// The rulings at the bottom's direction phi, facing u, in quarter k: one,
// or at a top's side the one to its first end (`which` < 0), to its
// second (> 0) or both (0).
void RulingsAt(const PlacedPair& p, const std::vector<TopSide>& sides, int k, LD phi, const Direction& u,
               SurfaceRuling r, int which, std::vector<SurfaceRuling>& out) {
  r.bottom = PointOf(p.bottom, k, u.c, u.s);
  r.phi = static_cast<double>(phi);
  r.quarter = k;
  for (const TopSide& side : sides) {
    if (!(std::fabs(std::remainder(phi - side.phi, kTurn)) < kSame)) continue;
    for (bool after : {false, true}) {
      if ((after && which < 0) || (!after && which > 0)) continue;
      const TopEnd end = SideEnd(p.top, side.side, after);
      r.top = end.point;
      r.top_at = static_cast<double>(end.place);
      r.mark = true;
      out.push_back(r);
    }
    return;
  }
  // A duct's top is touched at the bottom's own point of its shape.
  const TopEnd end = p.duct ? TopEnd{PointOf(p.top, k, u.c, u.s),
                                     TopPlace(p.top.shape, k, std::clamp(phi - k * kQuarter, LD(0), kQuarter))}
                            : TopTouched(p.top, TopFacing(p, u));
  r.top = end.point;
  r.top_at = static_cast<double>(end.place);
  out.push_back(r);
}

}  // namespace

SurfaceRuling PlacedRulingAt(const PlacedPair& p, double phi) { return PlacedRulingAt(p, TopSides(p), phi); }

SurfaceRuling PlacedRulingAt(const PlacedPair& p, const std::vector<TopSide>& sides, double phi) {
  std::vector<SurfaceRuling> found;
  SurfaceRuling r;
  r.mark = true;
  const int k = std::clamp(static_cast<int>(LD(phi) / kQuarter), 0, 3);
  RulingsAt(p, sides, k, phi, InQuarter(k, LD(phi) - k * kQuarter), r, -1, found);
  return found.front();
}

std::vector<SurfaceRuling> WalkPlacedFine(const PlacedPair& p, int divisions, int fine,
                                          const std::vector<double>& cuts) {
  const PlacedPlan plan = PlanPlaced(p);
  return WalkPlacedFine(p, plan, TopSides(p, plan), divisions, fine, cuts);
}

std::vector<SurfaceRuling> WalkPlacedFine(const PlacedPair& p, const PlacedPlan& plan,
                                          const std::vector<TopSide>& sides, int divisions, int fine,
                                          const std::vector<double>& cuts) {
  const int marks = std::max(1, divisions / 4);  // marking steps a quarter
  const Spacing spacing(plan);
  std::vector<LD> splits(cuts.begin(), cuts.end());
  for (const TopSide& side : sides) splits.push_back(side.phi);
  std::vector<SurfaceRuling> rulings, at;
  auto push = [&](const SurfaceRuling& r) {
    // Sharp corners on both sections: one ruling while neither moves.
    if (!rulings.empty() && SamePoint(rulings.back().bottom, r.bottom) &&
        SamePoint(rulings.back().top, r.top)) {
      rulings.back().mark = rulings.back().mark || r.mark;
      return;
    }
    rulings.push_back(r);
  };
  auto walk = [&](int k, LD theta, bool mark, int step, int which) {
    SurfaceRuling r;
    r.mark = mark;
    r.step = step;
    at.clear();
    RulingsAt(p, sides, k, k * kQuarter + theta, InQuarter(k, theta), r, which, at);
    for (const SurfaceRuling& q : at) push(q);
  };
  for (int k = 0; k < 4; ++k) {
    for (int m = 0; m < marks; ++m) {
      // A cut or a top's side between two marking points splits their
      // step in two, each walked evenly in a multiple of four steps.
      const std::vector<StepPart> parts = StepParts(k * kQuarter, marks, m, splits, fine, kSame);
      for (std::size_t part = 0; part < parts.size(); ++part) {
        const LD from = parts[part].from, to = parts[part].to;
        const int n = parts[part].steps;
        const LD u_from = spacing.At(k * kQuarter + kQuarter * (m + from) / marks);
        const LD u_to = spacing.At(k * kQuarter + kQuarter * (m + to) / marks);
        for (int j = 0; j < n; ++j) {
          LD theta = kQuarter * (m + from) / marks;
          if (j > 0) {
            theta = std::clamp(spacing.PhiAt(u_from + (u_to - u_from) * j / n) - k * kQuarter, theta,
                               kQuarter * (m + to) / marks);
          }
          const bool first = m == 0 && part == 0 && j == 0;
          // The quarter's start goes on from the end of the quarter before.
          walk(k, first ? 0 : theta, j == 0 && part == 0, j, first ? 1 : 0);
        }
      }
    }
    walk(k, kQuarter, true, 0, -1);  // the quarter's end
  }
  // The last ruling may be the first again (a circle's side of no length).
  if (rulings.size() > 1 && SamePoint(rulings.back().bottom, rulings.front().bottom) &&
      SamePoint(rulings.back().top, rulings.front().top)) {
    rulings.pop_back();
  }
  return rulings;
}

}  // namespace pertrak
