/*
 * Builds the ring of eight rungs from the dimensions and splits it into pieces as lists of ring
 * positions. CutPieces turns the seam into a position through RingPosition and counts on from
 * there, so its positions can pass 7 and need reducing before they index the ring.
 */
#include "geometry/piece_ring.h"

#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

Point3 Midpoint(const Point3& a, const Point3& b) {
  return {Store((LD(a.x) + b.x) / 2), Store((LD(a.y) + b.y) / 2), Store((LD(a.z) + b.z) / 2)};
}

}  // namespace

std::array<Rung, kRungCount> RingOf(const Dims& d) {
  // Bottom corners at z = 0 around the axis, top corners at z = H around
  // (A3, B3).
  auto bottom = [&](int sx, int sy) {
    return Point3{Store(sx * LD(d.A1) / 2), Store(sy * LD(d.B1) / 2), 0};
  };
  auto top = [&](int sx, int sy) {
    return Point3{Store(d.A3 + sx * LD(d.A2) / 2), Store(d.B3 + sy * LD(d.B2) / 2), d.H};
  };
  const Rung e0{"0", "M", bottom(-1, -1), top(-1, -1), true};
  const Rung e1{"1", "M1", bottom(-1, 1), top(-1, 1), true};
  const Rung e2{"2", "M2", bottom(1, 1), top(1, 1), true};
  const Rung e3{"3", "M3", bottom(1, -1), top(1, -1), true};
  auto middle = [](const Rung& a, const Rung& b, const char* face) {
    return Rung{std::string(face) + "0", std::string(face) + "M", Midpoint(a.bottom, b.bottom),
                Midpoint(a.top, b.top), false};
  };
  // IV comes before III here; the tables in RingPosition and FaceAt rely on this order.
  return {e0, middle(e0, e1, "I"),  e1, middle(e1, e2, "II"),
          e2, middle(e2, e3, "IV"), e3, middle(e3, e0, "III")};
}

int RingPosition(const CutPlace& place) {
  if (!place.face) return 2 * place.index;
  static constexpr int kFacePosition[4] = {1, 3, 7, 5};  // I, II, III, IV
  return kFacePosition[place.index];
}

int FaceAt(int position) {
  static constexpr int kFace[4] = {0, 1, 3, 2};  // I, II, IV, III
  // Adding 8 after the first remainder keeps negative positions in range: -1 becomes 7, face III,
  // and 9 becomes 1, face I.
  return kFace[((position % 8) + 8) % 8 / 2];
}

bool DiagonalFromForwardTop(int position) {
  const int face = FaceAt(position);
  return face == 0 || face == 1;
}

std::vector<PieceRungs> CutPieces(const CutPlace& seam, int pieces) {
  const int first = RingPosition(seam);
  // `pieces` must be a nonzero divisor of 8, or the pieces do not close the ring.
  const int step = kRungCount / pieces;
  std::vector<PieceRungs> result;
  for (int k = 0; k < pieces; ++k) {
    PieceRungs rungs;
    // Neighbouring pieces share their cut's position: a seam at 1 with two pieces gives 1, 2, 4, 5
    // and 5, 6, 8, 9.
    const int from = first + k * step, to = from + step;
    for (int p = from; p <= to; ++p) {
      // A face's middle belongs to the piece only where it is cut.
      if (p % 2 == 1 && p != from && p != to) continue;
      rungs.push_back(p);
    }
    result.push_back(rungs);
  }
  return result;
}

}  // namespace pertrak
