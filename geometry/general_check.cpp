/*
 * Measures a developed piece and compares it with the surface in space. CheckGeneralPiece takes
 * the section edges first, then the rulings, then the marking distances, and throws at the first
 * mismatch. SectionArc gives an edge's expected length when the caller supplies none, while
 * DevelopedEdges measures the edges of a flat layout.
 */
#include "geometry/general_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"
#include "input/float_text.h"

namespace pertrak {
namespace {

using LD = long double;

// How far a developed section edge may be from its length in space, mm.
constexpr double kEdgeTolerance = 0.01;
// How far a ruling or a marking distance may be off, as a part of the
// piece's size.
constexpr double kLineTolerance = 1e-9;

LD Distance(const Point& a, const Point& b) { return Hypot(LD(a.x) - b.x, LD(a.y) - b.y); }

// Joins neighbouring taken points by chords, passing over the others. `take` needs an entry for
// each point; fewer than two taken points give 0.
LD PolylineLength(const std::vector<Point>& points, const std::vector<bool>& take) {
  LD length = 0;
  const Point* last = nullptr;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!take[i]) continue;
    if (last != nullptr) length += Distance(*last, points[i]);
    last = &points[i];
  }
  return length;
}

std::string Mm(long double v) { return FixedText(static_cast<double>(v), 3); }

}  // namespace

// The normal turns only along the corners, which together add r times the span; a flat side is
// passed whole at one direction. With a = 100, b = 50, r = 10, from 0 to a quarter turn: 15.7 of
// arc, half of the 80 side and half of the 180 side, 145.7 in all.
long double SectionArc(const SectionShape& s, double from, double to) {
  const LD turn = 2 * std::numbers::pi_v<LD>;
  LD span = std::fmod(LD(to) - from, turn);
  if (span <= 0) span += turn;
  // Rounding can leave equal directions just short of a full turn, so such a span is taken as the
  // whole one.
  if (span > turn - 1e-12L) span = turn;
  LD length = s.r * span;
  for (int k = 0; k < 4; ++k) {
    const LD side = 2 * ((k % 2 == 0 ? LD(s.b) : LD(s.a)) - s.r);
    LD at = std::fmod(k * turn / 4 - from, turn);
    if (at < 0) at += turn;
    if (at > turn - 1e-12L) at = 0;
    const bool at_from = at < 1e-12L;
    // On a full turn the side facing `from` is also the one facing `to`, so its two halves are
    // both added.
    const bool at_to = std::fabs(at - span) < 1e-12L || (at_from && span == turn);
    if (at_from) length += side / 2;
    if (at_to) length += side / 2;
    if (!at_from && !at_to && at < span) length += side;
  }
  return length;
}

EdgeLengths DevelopedEdges(const LimitLayout& flat, bool curved) {
  // Sized by the bottom edge but used for the top as well, so the top may not have more points
  // than the bottom.
  const std::vector<bool> every(flat.flat.bottom.size(), true);
  auto measure = [&](const std::vector<Point>& edge) {
    const LD fine = PolylineLength(edge, every);
    if (!curved) return Store(fine);
    // A chord sum falls short by an amount that quarters when the step halves, so this weighting
    // cancels the leading error. For a quarter of a unit circle, one chord gives 1.4142 and two
    // give 1.5307; together they give 1.5696, against 1.5708.
    return Store((4 * fine - PolylineLength(edge, flat.coarse)) / 3);
  };
  return {measure(flat.flat.bottom), measure(flat.flat.top)};
}

void CheckGeneralPiece(const GeneralCalculation& g, const GeneralPiece& piece, int number,
                       std::optional<long double> top_in_space, std::optional<long double> bottom_in_space) {
  const std::string which = "piece " + std::to_string(number) + " fails its check: ";
  const double radians = std::numbers::pi / 180;
  for (const auto& [name, shape, developed] :
       {std::tuple{"bottom", g.bottom, piece.bottom_length}, std::tuple{"top", g.top, piece.top_length}}) {
    const bool top = name == std::string("top");
    const std::optional<long double>& given = top ? top_in_space : bottom_in_space;
    const LD in_space = given ? *given : SectionArc(shape, piece.from_deg * radians, piece.to_deg * radians);
    // Written as a negated comparison so that a length that is not a number fails too.
    if (!(std::fabs(developed - in_space) <= kEdgeTolerance)) {
      throw EPieceCheck(which + "the " + name + " edge develops to " + Mm(developed) + " mm, " +
                        Mm(in_space) + " mm in space");
    }
  }
  const ShopPiece& blank = piece.blank;
  // The floor of 1 mm keeps the tolerance from vanishing on a tiny blank; a 2000 mm blank allows
  // 0.000002 mm.
  const double size = std::max({blank.G1, blank.G2, 1.0});
  const LD tolerance = kLineTolerance * size;
  auto flat = [&](int p, int q) { return Distance(piece.points[p].flat, piece.points[q].flat); };
  for (const auto& [b, t] : piece.rulings) {
    const LD in_space = Length(Sub(piece.points[t].space, piece.points[b].space));
    if (!(std::fabs(flat(b, t) - in_space) <= tolerance)) {
      throw EPieceCheck(which + "the line " + piece.points[b].name + "-" + piece.points[t].name + " lies " +
                        Mm(flat(b, t)) + " mm long, " + Mm(in_space) + " mm in space");
    }
  }
  for (const GeneralMark& m : piece.marks) {
    for (const auto& [from, distance] : {std::pair{m.from1, m.distance1}, std::pair{m.from2, m.distance2}}) {
      // A negative index means the mark has no such distance.
      if (from < 0) continue;
      if (!(std::fabs(flat(m.point, from) - distance) <= tolerance)) {
        throw EPieceCheck(which + piece.points[m.point].name + " is marked " + Mm(distance) + " mm from " +
                          piece.points[from].name + " but lies " + Mm(flat(m.point, from)) + " mm from it");
      }
    }
  }
}

}  // namespace pertrak
