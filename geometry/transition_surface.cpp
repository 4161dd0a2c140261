#include "geometry/transition_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/checked_math.h"
#include "geometry/step_parts.h"
#include "geometry/vector3.h"
#include "input/errors.h"

namespace pertrak {
namespace {

using LD = long double;

// Quarter k turns about the corner with these signs: (+,+), (-,+), (-,-), (+,-).
constexpr int kSignA[4] = {1, -1, -1, 1};
constexpr int kSignB[4] = {1, 1, -1, -1};

struct Direction {
  LD c, s;
};

// The outward normal at an angle (cosine c, sine s) within the quarter.
Direction InQuarter(int quarter, LD c, LD s) {
  switch (quarter) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}

// The outward normal of quarter `quarter` at step j of `steps`, from the
// angle within the quarter: the quarter's ends exactly, so that a side of
// no length gives the same point from both of its corners, and each angle
// reduced once, by hand, for both sections.
Direction DirectionAt(int quarter, int j, int steps) {
  LD c = 1, s = 0;  // of the angle within the quarter
  if (j == 0) {
    // c, s as they are
  } else if (j == steps) {
    c = 0;
    s = 1;
  } else if (2 * j <= steps) {
    const LD theta = std::numbers::pi_v<LD> / 2 * LD(j) / steps;
    c = std::cos(theta);
    s = std::sin(theta);
  } else {
    // Past the half: from the other end, so that no angle needs reducing.
    const LD rest = std::numbers::pi_v<LD> / 2 * LD(steps - j) / steps;
    c = std::sin(rest);
    s = std::cos(rest);
  }
  return InQuarter(quarter, c, s);
}

Point3 OnSection(const SectionShape& s, int quarter, const Direction& u, LD cx, LD cy, double z) {
  const LD x = cx + kSignA[quarter] * (LD(s.a) - s.r) + s.r * u.c;
  const LD y = cy + kSignB[quarter] * (LD(s.b) - s.r) + s.r * u.s;
  return {Store(x), Store(y), z};
}

}  // namespace

bool SameAngle(double a, double b) {
  return std::fabs(std::remainder(a - b, 2 * std::numbers::pi)) < 1e-12;
}

int FineSteps(const SectionShape& bottom, const SectionShape& top, int divisions, double tolerance) {
  const int marks = std::max(1, divisions / 4);  // marking steps a quarter
  const LD radius = std::max(bottom.r, top.r);
  // Fine steps a marking step, so that a chord's deviation r (1 - cos(d/2))
  // stays within the tolerance.
  int fine = 1;
  if (radius > 0) {
    const LD step = std::numbers::pi_v<LD> / 2 / marks;
    const LD most = 2 * std::acos(std::max<LD>(-1, 1 - LD(tolerance) / radius));
    const LD wanted = std::ceil(step / most);
    // Beyond this the walk would not fit in memory: sizes that large are
    // refused before any walk.
    if (!(wanted <= 1e6L)) throw EOverflow();
    fine = std::max(1, static_cast<int>(wanted));
  }
  return fine;
}

std::vector<SurfaceRuling> WalkSections(const SectionShape& bottom, const SectionShape& top,
                                        double shift_a, double shift_b, double h, int divisions,
                                        double tolerance) {
  return WalkSectionsFine(bottom, top, shift_a, shift_b, h, divisions,
                          FineSteps(bottom, top, divisions, tolerance));
}

SurfaceRuling RulingAt(const SectionShape& bottom, const SectionShape& top, double shift_a,
                       double shift_b, double h, double phi) {
  const LD quarter_turn = std::numbers::pi_v<LD> / 2;
  const int k = std::clamp(static_cast<int>(phi / quarter_turn), 0, 3);
  const LD theta = LD(phi) - k * quarter_turn;
  const LD c = std::cos(theta), s = std::sin(theta);
  const Direction u = InQuarter(k, c, s);
  SurfaceRuling r;
  r.bottom = OnSection(bottom, k, u, 0, 0, 0);
  r.top = OnSection(top, k, u, shift_a, shift_b, h);
  r.phi = phi;
  r.quarter = k;
  r.mark = true;
  return r;
}

std::vector<SurfaceRuling> WalkSectionsFine(const SectionShape& bottom, const SectionShape& top,
                                            double shift_a, double shift_b, double h, int divisions,
                                            int fine, const std::vector<double>& cuts) {
  const int marks = std::max(1, divisions / 4);  // marking steps a quarter
  const LD quarter_turn = std::numbers::pi_v<LD> / 2;
  std::vector<SurfaceRuling> rulings;
  auto push = [&](SurfaceRuling r) {
    // Sharp corners on both sections: one ruling for the whole quarter.
    if (!rulings.empty() && SamePoint(rulings.back().bottom, r.bottom) &&
        SamePoint(rulings.back().top, r.top)) {
      rulings.back().mark = rulings.back().mark || r.mark;
      return;
    }
    rulings.push_back(r);
  };
  const std::vector<LD> cut_angles(cuts.begin(), cuts.end());
  for (int k = 0; k < 4; ++k) {
    const int steps = marks * fine;
    for (int m = 0; m < marks; ++m) {
      // A cut between two marking points splits their step in two, each
      // walked evenly in a multiple of four steps: every walk with half or
      // a quarter of the steps then has the cut too, and even steps.
      const std::vector<StepPart> parts = StepParts(k * quarter_turn, marks, m, cut_angles, fine, 1e-12L);
      const bool whole = parts.size() == 1;
      for (std::size_t part = 0; part < parts.size(); ++part) {
        const LD from = parts[part].from, to = parts[part].to;
        const int n = parts[part].steps;
        for (int j = 0; j < n; ++j) {
          SurfaceRuling r;
          Direction u{};
          LD phi = 0;
          if (whole || (part == 0 && j == 0)) {
            const int at = m * fine + j;
            u = DirectionAt(k, at, steps);
            phi = quarter_turn * (k + LD(at) / steps);
          } else {
            const LD theta = quarter_turn * (m + from + (to - from) * j / n) / marks;
            const LD c = std::cos(theta), s = std::sin(theta);
            u = InQuarter(k, c, s);
            phi = k * quarter_turn + theta;
          }
          r.bottom = OnSection(bottom, k, u, 0, 0, 0);
          r.top = OnSection(top, k, u, shift_a, shift_b, h);
          r.phi = static_cast<double>(phi);
          r.quarter = k;
          r.mark = j == 0 && part == 0;
          r.step = j;
          push(r);
        }
      }
    }
    // The quarter's end.
    SurfaceRuling r;
    const Direction u = DirectionAt(k, steps, steps);
    r.bottom = OnSection(bottom, k, u, 0, 0, 0);
    r.top = OnSection(top, k, u, shift_a, shift_b, h);
    r.phi = static_cast<double>(quarter_turn * (k + 1));
    r.quarter = k;
    r.mark = true;
    r.step = 0;
    push(r);
  }
  // The last ruling may be the first again (a circle's side of no length).
  if (rulings.size() > 1 && SamePoint(rulings.back().bottom, rulings.front().bottom) &&
      SamePoint(rulings.back().top, rulings.front().top)) {
    rulings.pop_back();
  }
  return rulings;
}

namespace {

// A flat point kept in extended precision while the surface is laid out,
// so that the rounding of one triangle does not carry into the next.
struct FlatPoint {
  LD x = 0, y = 0;
};

// Where the circles of radius ra about a and rb about b meet, on the left
// and on the right of a -> b; a touch within rounding is one point.
std::pair<FlatPoint, FlatPoint> Meet(const FlatPoint& a, const FlatPoint& b, LD ra, LD rb) {
  const LD dx = b.x - a.x, dy = b.y - a.y;
  const LD d = std::sqrt(dx * dx + dy * dy);
  if (!(d > 0)) throw EInvalidOp();
  const LD along = (ra * ra - rb * rb + d * d) / (2 * d);
  LD h2 = ra * ra - along * along;
  if (h2 < 0) {
    if (-h2 > 1e-12L * ra * ra) throw EInvalidOp();
    h2 = 0;
  }
  const LD h = std::sqrt(h2);
  const LD ux = dx / d, uy = dy / d;
  const LD fx = a.x + along * ux, fy = a.y + along * uy;
  return {{fx - h * uy, fy + h * ux}, {fx + h * uy, fy - h * ux}};
}

}  // namespace

namespace {

template <typename Inside>
SurfaceLayout LayOut(const std::vector<SurfaceRuling>& rulings, int first, int last, const Inside& inside) {
  SurfaceLayout layout;
  const int n = static_cast<int>(rulings.size());
  // From `first` forward to `last` (`last` == `first`: once round).
  int count = ((last - first) % n + n) % n;
  if (count == 0) count = n;
  for (int i = 0; i <= count; ++i) layout.rulings.push_back((first + i) % n);

  // Lays the third corner `c` of the triangle with flat corners a, b
  // (space corners pa, pb), on the side that keeps its orientation.
  LD area = 0, lateral = 0;
  auto place = [&](const FlatPoint& a, const FlatPoint& b, const Point3& pa, const Point3& pb,
                   const Point3& pc) {
    const Vector3 normal = Cross(Sub(pb, pa), Sub(pc, pa));
    const LD twice = Length(normal);
    lateral += twice / 2;
    const Vector3 out = Sub(pa, inside(pa));
    const bool outward = normal.x * out.x + normal.y * out.y + normal.z * out.z > 0;
    const auto [left, right] = Meet(a, b, Length(Sub(pc, pa)), Length(Sub(pc, pb)));
    // Seen from inside, an outward-facing triangle turns clockwise.
    const FlatPoint c = outward ? right : left;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    return c;
  };

  const SurfaceRuling& r0 = rulings[layout.rulings[0]];
  std::vector<FlatPoint> bottom{{0, 0}}, top{{0, Length(Sub(r0.top, r0.bottom))}};
  bottom.reserve(layout.rulings.size());
  top.reserve(layout.rulings.size());
  for (std::size_t i = 1; i < layout.rulings.size(); ++i) {
    const SurfaceRuling& p = rulings[layout.rulings[i - 1]];
    const SurfaceRuling& q = rulings[layout.rulings[i]];
    const FlatPoint pb = bottom.back(), pt = top.back();
    // The quad p.bottom, p.top, q.top, q.bottom as two triangles across
    // p.top - q.bottom; a corner shared by both rulings stays where it is.
    FlatPoint qb = pb, qt = pt;
    if (!SamePoint(q.bottom, p.bottom)) qb = place(pb, pt, p.bottom, p.top, q.bottom);
    if (!SamePoint(q.top, p.top)) qt = place(qb, pt, q.bottom, p.top, q.top);
    bottom.push_back(qb);
    top.push_back(qt);
  }
  for (const FlatPoint& p : bottom) layout.bottom.push_back({Store(p.x), Store(p.y)});
  for (const FlatPoint& p : top) layout.top.push_back({Store(p.x), Store(p.y)});
  layout.area = Store(area);
  layout.lateral_area = Store(lateral);
  return layout;
}

}  // namespace

SurfaceLayout LayOutSurface(const std::vector<SurfaceRuling>& rulings, int first, int last,
                            double shift_a, double shift_b, double h) {
  // Inside: the line through the sections' centres.
  auto inside = [&](const Point3& p) {
    const LD t = h != 0 ? LD(p.z) / h : 0;
    return Point3{Store(t * shift_a), Store(t * shift_b), p.z};
  };
  return LayOut(rulings, first, last, inside);
}

SurfaceLayout LayOutSurface(const std::vector<SurfaceRuling>& rulings, int first, int last,
                            const Point3& inside) {
  return LayOut(rulings, first, last, [&inside](const Point3&) { return inside; });
}

}  // namespace pertrak
