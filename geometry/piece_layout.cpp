#include "geometry/piece_layout.h"

#include <cmath>

#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

double Distance(const Point3& a, const Point3& b) {
  const LD dx = LD(a.x) - b.x, dy = LD(a.y) - b.y, dz = LD(a.z) - b.z;
  return Store(Sqrt(dx * dx + dy * dy + dz * dz));
}

// Twice the area of the triangle in space.
LD DoubleArea(const Point3& a, const Point3& b, const Point3& c) {
  const LD ux = LD(b.x) - a.x, uy = LD(b.y) - a.y, uz = LD(b.z) - a.z;
  const LD vx = LD(c.x) - a.x, vy = LD(c.y) - a.y, vz = LD(c.z) - a.z;
  const LD cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return Sqrt(cx * cx + cy * cy + cz * cz);
}

// The side of the directed line first -> second on which `apex` lands when
// the triangle is seen from inside the piece: left when the triangle turns
// clockwise seen from outside, that is when (second - first) x (apex -
// first) points into the piece, towards `inside`.
Side SideSeenFromInside(const Point3& first, const Point3& second, const Point3& apex,
                        const Point3& inside) {
  const LD ux = LD(second.x) - first.x, uy = LD(second.y) - first.y, uz = LD(second.z) - first.z;
  const LD vx = LD(apex.x) - first.x, vy = LD(apex.y) - first.y, vz = LD(apex.z) - first.z;
  const LD cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  const LD outward = cx * (LD(first.x) - inside.x) + cy * (LD(first.y) - inside.y) +
                     cz * (LD(first.z) - inside.z);
  return outward < 0 ? Side::Left : Side::Right;
}

class Builder {
 public:
  Builder(const std::array<Rung, kRungCount>& ring, PieceLayout& piece) : piece_(piece) {
    LD x = 0, y = 0, z = 0;
    for (int k = 0; k < kRungCount; k += 2) {
      for (const Point3& p : {ring[k].bottom, ring[k].top}) {
        x += p.x;
        y += p.y;
        z += p.z;
      }
    }
    inside_ = {Store(x / 8), Store(y / 8), Store(z / 8)};
  }

  int Add(const std::string& name, const Point3& at) {
    piece_.names.push_back(name);
    piece_.space.push_back(at);
    piece_.points.push_back({});
    return static_cast<int>(piece_.names.size()) - 1;
  }

  // Places `apex` from `first` and `second`, already placed, and records
  // the triangle they make.
  void Place(int apex, int first, int second) {
    const Point3& a = piece_.space[apex];
    const Point3& f = piece_.space[first];
    const Point3& s = piece_.space[second];
    const double r1 = Distance(a, f), r2 = Distance(a, s);
    piece_.points[apex] = Apex({r1, piece_.points[first]}, {r2, piece_.points[second]},
                               SideSeenFromInside(f, s, a, inside_));
    piece_.placements.push_back({apex, first, second, r1, r2});
    piece_.triangles.push_back({first, second, apex, f, s, a});
  }

 private:
  PieceLayout& piece_;
  Point3 inside_;
};

}  // namespace

PieceLayout LayOutPiece(const std::array<Rung, kRungCount>& ring, const PieceRungs& rungs,
                        bool single_piece) {
  PieceLayout piece;
  piece.rungs = rungs;
  Builder builder(ring, piece);
  const int count = static_cast<int>(rungs.size());
  const auto points = static_cast<std::size_t>(2 * count);
  piece.names.reserve(points);
  piece.points.reserve(points);
  piece.space.reserve(points);
  piece.outline.reserve(points);
  piece.edge_kinds.reserve(points);
  piece.placements.reserve(points);
  piece.triangles.reserve(points);
  std::vector<int> bottoms(count), tops(count);
  for (int i = 0; i < count; ++i) {
    const Rung& r = ring[rungs[i] % kRungCount];
    std::string bottom = r.bottom_name, top = r.top_name;
    if (single_piece && i == 0) {
      // The cut's second copy in a piece that holds it twice: 2 and M2
      // come back as 4 and M4, as in the plain pattern.
      if (r.edge) {
        bottom = "4";
        top = "M4";
      } else {
        bottom += "'";
        top += "'";
      }
    }
    bottoms[i] = builder.Add(bottom, r.bottom);
    tops[i] = builder.Add(top, r.top);
  }

  const int anchor = (count - 1) / 2;
  piece.anchor_bottom = bottoms[anchor];
  piece.anchor_top = tops[anchor];
  piece.anchor_length = Distance(ring[rungs[anchor] % kRungCount].bottom,
                                 ring[rungs[anchor] % kRungCount].top);
  piece.points[bottoms[anchor]] = {0, 0};
  piece.points[tops[anchor]] = {0, piece.anchor_length};

  // Lays the panel between rung `known` (placed) and rung `next` out. The
  // panel's diagonal joins one end of `known` to the other end of `next`:
  // that end of `next` is placed first from both ends of `known`, then the
  // last point from the diagonal's two ends.
  auto panel = [&](int known, int next, bool diagonal_from_next_top) {
    const int diagonal_new = diagonal_from_next_top ? tops[next] : bottoms[next];
    const int diagonal_known = diagonal_from_next_top ? bottoms[known] : tops[known];
    const int last = diagonal_from_next_top ? bottoms[next] : tops[next];
    builder.Place(diagonal_new, tops[known], bottoms[known]);
    builder.Place(last, diagonal_known, diagonal_new);
  };
  for (int i = anchor; i + 1 < count; ++i) {
    panel(i, i + 1, DiagonalFromForwardTop(rungs[i]));
  }
  for (int i = anchor; i > 0; --i) {
    panel(i, i - 1, !DiagonalFromForwardTop(rungs[i - 1]));
  }

  // Outline: bottoms forward, the forward cut up, tops back, the backward
  // cut down.
  for (int i = 0; i < count; ++i) {
    piece.outline.push_back(bottoms[i]);
    piece.edge_kinds.push_back(i + 1 < count ? OutlineEdge::Bottom : OutlineEdge::CutFirst);
  }
  for (int i = count - 1; i >= 0; --i) {
    piece.outline.push_back(tops[i]);
    piece.edge_kinds.push_back(i > 0 ? OutlineEdge::Top : OutlineEdge::CutSecond);
  }
  for (int i = 1; i + 1 < count; ++i) {
    if (ring[rungs[i] % kRungCount].edge) piece.folds.emplace_back(bottoms[i], tops[i]);
  }
  piece.cuts = {{bottoms[0], tops[0]}, {bottoms[count - 1], tops[count - 1]}};

  LD area = 0;
  for (const Triangle& t : piece.triangles) area += DoubleArea(t.space_a, t.space_b, t.space_c) / 2;
  piece.developed_area = Store(area);
  return piece;
}

}  // namespace pertrak
