/*
 * Matches the rulings two layouts share, moves the shared points by a third of the difference
 * between them, and spreads those moves over the fine rulings in between. A last pass in ruling
 * order then restores each ruling's length in space, since moving its two ends separately changes
 * it. The result starts as a copy of the fine layout, so its list of rulings is kept.
 */
#include "geometry/surface_limit.h"

#include <algorithm>
#include <cmath>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"
#include "input/errors.h"

namespace pertrak {
namespace {

using LD = long double;

struct Shift {
  LD bx = 0, by = 0, tx = 0, ty = 0;
};

// Where each ruling of the coarse layout is in the fine one, in order.
std::vector<std::size_t> Partners(const SurfaceLayout& fine, const SurfaceLayout& coarse,
                                  const std::vector<int>& fine_of) {
  std::vector<std::size_t> at;
  std::size_t f = 0;
  for (int c : coarse.rulings) {
    const int wanted = fine_of.at(static_cast<std::size_t>(c));
    while (f < fine.rulings.size() && fine.rulings[f] != wanted) ++f;
    if (f == fine.rulings.size()) throw Error("the coarse walk leaves the fine one");
    // Stepping past the match lets a piece that goes once round, whose first ruling is listed
    // again at its end, pair that second entry with the last fine one.
    at.push_back(f++);
  }
  // Fine rulings before the first partner or after the last would get no correction, so both ends
  // must match.
  if (at.empty() || at.front() != 0 || at.back() + 1 != fine.rulings.size()) {
    throw Error("the two walks do not share the piece's cuts");
  }
  return at;
}

}  // namespace

LimitLayout AsLimit(const SurfaceLayout& fine) {
  LimitLayout out;
  out.flat = fine;
  out.coarse.assign(fine.rulings.size(), true);
  return out;
}

LimitLayout CarryToLimit(const std::vector<SurfaceRuling>& fine_walk, const SurfaceLayout& fine,
                         const SurfaceLayout& coarse, const std::vector<int>& fine_of) {
  const std::size_t count = fine.rulings.size();
  const std::vector<std::size_t> partner = Partners(fine, coarse, fine_of);
  LimitLayout out;
  out.flat = fine;
  out.coarse.assign(count, false);
  std::vector<Shift> shift(count);
  LD largest = 0;
  for (std::size_t k = 0; k < partner.size(); ++k) {
    const std::size_t f = partner[k];
    out.coarse[f] = true;
    // Halving the step leaves a quarter of the error, so the difference is three times the fine
    // error: 9.6 coarse and 9.9 fine give a move of 0.1, to 10.
    shift[f] = Shift{(LD(fine.bottom[f].x) - coarse.bottom[k].x) / 3, (LD(fine.bottom[f].y) - coarse.bottom[k].y) / 3,
                     (LD(fine.top[f].x) - coarse.top[k].x) / 3, (LD(fine.top[f].y) - coarse.top[k].y) / 3};
    // Measured before the lengths are restored; the moves filled in between are no larger, being
    // weighted means of their neighbours'.
    largest = std::max({largest, std::hypot(shift[f].bx, shift[f].by), std::hypot(shift[f].tx, shift[f].ty)});
  }
  // A fine ruling between two coarse ones takes their corrections in
  // proportion.
  for (std::size_t k = 0; k + 1 < partner.size(); ++k) {
    const std::size_t from = partner[k], to = partner[k + 1];
    for (std::size_t i = from + 1; i < to; ++i) {
      const LD t = LD(i - from) / LD(to - from);
      const Shift& a = shift[from];
      const Shift& b = shift[to];
      shift[i] = {a.bx + (b.bx - a.bx) * t, a.by + (b.by - a.by) * t, a.tx + (b.tx - a.tx) * t,
                  a.ty + (b.ty - a.ty) * t};
    }
  }
  std::vector<LD> bx(count), by(count), tx(count), ty(count);
  for (std::size_t i = 0; i < count; ++i) {
    bx[i] = fine.bottom[i].x + shift[i].bx;
    by[i] = fine.bottom[i].y + shift[i].by;
    tx[i] = fine.top[i].x + shift[i].tx;
    ty[i] = fine.top[i].y + shift[i].ty;
  }
  // Every ruling keeps its length, and a point that rulings share (a sharp
  // corner under a curve) stays one point: the end it does not share goes
  // the ruling's length from the one it does.
  for (std::size_t i = 0; i < count; ++i) {
    const SurfaceRuling& r = fine_walk[fine.rulings[i]];
    const SurfaceRuling* before = i > 0 ? &fine_walk[fine.rulings[i - 1]] : nullptr;
    const bool same_bottom = before != nullptr && SamePoint(before->bottom, r.bottom);
    const bool same_top = before != nullptr && SamePoint(before->top, r.top);
    // Copies the place the ruling before has after its own length was restored, which is why this
    // pass must run in order.
    if (same_bottom) bx[i] = bx[i - 1], by[i] = by[i - 1];
    if (same_top) tx[i] = tx[i - 1], ty[i] = ty[i - 1];
    if (!same_top || !same_bottom) {
      const LD length = Length(Sub(r.top, r.bottom));
      const LD along = Divide(1, std::hypot(tx[i] - bx[i], ty[i] - by[i]));
      // With a shared top the bottom moves; otherwise the bottom is held, also when neither end is
      // shared.
      if (same_top) {
        bx[i] = tx[i] + (bx[i] - tx[i]) * length * along;
        by[i] = ty[i] + (by[i] - ty[i]) * length * along;
      } else {
        tx[i] = bx[i] + (tx[i] - bx[i]) * length * along;
        ty[i] = by[i] + (ty[i] - by[i]) * length * along;
      }
    }
    out.flat.bottom[i] = {Store(bx[i]), Store(by[i])};
    out.flat.top[i] = {Store(tx[i]), Store(ty[i])};
  }
  // The same rule as for the points: 99 fine and 96 coarse give (396 - 96) / 3 = 100.
  out.flat.area = Store((4 * LD(fine.area) - coarse.area) / 3);
  out.flat.lateral_area = Store((4 * LD(fine.lateral_area) - coarse.lateral_area) / 3);
  out.correction = Store(largest);
  return out;
}

}  // namespace pertrak
