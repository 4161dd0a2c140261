#include "geometry/bench_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/calculation.h"
#include "geometry/piece_ring.h"
#include "tests/pieces.h"

namespace pertrak {
namespace {

using V = std::array<double, 3>;
V Sub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Norm(const V& a) { return std::sqrt(Dot(a, a)); }

// The outward normal of the plane face between lateral edges k and k + 1
// of the ring (positions 2k and 2k + 2), by Newell's sum over its four
// corners.
V FaceNormal(const std::array<Rung, kRungCount>& ring, int k, const Point3& inside) {
  const Point3 corners[] = {ring[2 * k % 8].bottom, ring[(2 * k + 2) % 8].bottom,
                            ring[(2 * k + 2) % 8].top, ring[2 * k % 8].top};
  V n{0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const Point3& a = corners[i];
    const Point3& b = corners[(i + 1) % 4];
    n[0] += (a.y - b.y) * (a.z + b.z);
    n[1] += (a.z - b.z) * (a.x + b.x);
    n[2] += (a.x - b.x) * (a.y + b.y);
  }
  if (Dot(n, Sub(corners[0], inside)) < 0) n = {-n[0], -n[1], -n[2]};
  return n;
}

Point3 Inside(const std::array<Rung, kRungCount>& ring) {
  Point3 c;
  for (int k = 0; k < kRungCount; k += 2) {
    for (const Point3& p : {ring[k].bottom, ring[k].top}) {
      c.x += p.x / 8;
      c.y += p.y / 8;
      c.z += p.z / 8;
    }
  }
  return c;
}

// The fold at lateral edge k is the angle between the outward normals of
// the faces on either side of it.
double ClosedFormFold(const std::array<Rung, kRungCount>& ring, int edge) {
  const Point3 inside = Inside(ring);
  const V a = FaceNormal(ring, (edge + 3) % 4, inside), b = FaceNormal(ring, edge, inside);
  return std::acos(std::clamp(Dot(a, b) / (Norm(a) * Norm(b)), -1.0, 1.0)) * 180 / std::numbers::pi;
}

// The edge number of a fold from its top point's name: M, M1, M2, M3.
int EdgeOf(const std::string& name) { return name == "M" ? 0 : name[1] - '0'; }

TEST(BenchFiguresTest, FoldAnglesOfTheStartUpPiecePrismAndFlatPiece) {
  FieldTexts flat;
  flat.A1 = "100000";
  flat.B1 = "100000";
  flat.A2 = "1000";
  flat.B2 = "1000";
  flat.A3 = "0";
  flat.B3 = "0";
  flat.H = "2.5";
  struct Case {
    std::string name;
    FieldTexts texts;
    double least, most;  // bounds on every fold
  } cases[] = {{"start-up", {}, 1, 179}, {"prism", testing::PrismTexts(), 90, 90},
               {"flat", flat, 0, 0.01}};
  for (const Case& c : cases) {
    const AcceptedInput input = *CheckInput(c.texts).accepted;
    const ShopCalculation shop = CalculateShop(input, {});
    const auto ring = RingOf(shop.dims);
    const std::vector<PieceBench> bench = BenchOfShop(shop);
    ASSERT_EQ(bench.size(), 1u);
    ASSERT_EQ(bench[0].folds.size(), 3u) << c.name;  // M-0, M1-1, M3-3
    for (const FoldAngle& fold : bench[0].folds) {
      const PieceLayout& l = shop.pieces[0].layout;
      const std::string top = l.names[fold.a].starts_with("M") ? l.names[fold.a] : l.names[fold.b];
      EXPECT_NEAR(fold.angle_deg, ClosedFormFold(ring, EdgeOf(top)), 1e-9) << c.name << " " << top;
      EXPECT_GE(fold.angle_deg, c.least - 1e-9) << c.name;
      EXPECT_LE(fold.angle_deg, c.most + 1e-9) << c.name;
    }
  }
}

// Folding the flat piece along its folds by their angles, one face after
// another, gives back the piece: every distance between its corners as in
// space.
void ExpectFoldsRebuildThePiece(const ShopPiece& piece, const PieceBench& bench,
                                const std::string& where) {
  const PieceLayout& l = piece.layout;
  const int rungs = static_cast<int>(l.outline.size()) / 2;
  auto bottom = [&](int k) { return l.outline[k]; };
  auto top = [&](int k) { return l.outline[2 * rungs - 1 - k]; };
  std::vector<V> placed(l.points.size());
  for (std::size_t i = 0; i < l.points.size(); ++i) placed[i] = {l.points[i].x, l.points[i].y, 0};
  // Rotates every point of rungs after `k` about the fold at rung k.
  auto turn = [&](int k, double angle_deg) {
    const V a = placed[bottom(k)], b = placed[top(k)];
    V axis{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double n = Norm(axis);
    axis = {axis[0] / n, axis[1] / n, axis[2] / n};
    const double t = angle_deg * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
    for (int j = k + 1; j < rungs; ++j) {
      for (int p : {bottom(j), top(j)}) {
        const V v{placed[p][0] - a[0], placed[p][1] - a[1], placed[p][2] - a[2]};
        const V x = Cross(axis, v);
        const double d = Dot(axis, v);
        for (int i = 0; i < 3; ++i) placed[p][i] = a[i] + v[i] * c + x[i] * s + axis[i] * d * (1 - c);
      }
    }
  };
  for (int k = 1; k + 1 < rungs; ++k) {
    double angle = 0;
    for (const FoldAngle& f : bench.folds) {
      if ((f.a == bottom(k) && f.b == top(k)) || (f.a == top(k) && f.b == bottom(k))) angle = f.angle_deg;
    }
    turn(k, angle);
  }
  double size = 0;
  for (const Point3& p : l.space) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  for (int i : l.outline) {
    for (int j : l.outline) {
      const V d{placed[i][0] - placed[j][0], placed[i][1] - placed[j][1], placed[i][2] - placed[j][2]};
      ASSERT_NEAR(Norm(d), Norm(Sub(l.space[i], l.space[j])), 1e-6 * size)
          << where << " " << l.names[i] << "-" << l.names[j];
    }
  }
}

double LineAngle(const Point& key, const Point& a, const Point& b) {
  const double ax = a.x - key.x, ay = a.y - key.y, bx = b.x - key.x, by = b.y - key.y;
  return std::atan2(std::fabs(ax * by - ay * bx), std::fabs(ax * bx + ay * by)) * 180 /
         std::numbers::pi;
}

// Every corner lies on two checks whose lines differ by 60 degrees or
// more, wherever its piece allows that (a corner sharper than 60 degrees
// with every other corner inside it does not: it gets the widest spread
// there is); then moving it 1 mm any way changes one of its checks by at
// least 0.5 mm.
void ExpectChecksCatchEveryCorner(const ShopPiece& piece, const PieceBench& bench,
                                  const std::string& where, int& sharp, int& corners) {
  const PieceLayout& l = piece.layout;
  for (int key : l.outline) {
    ++corners;
    const Point& p = piece.points[key];
    std::vector<int> through;
    for (const CheckDimension& c : bench.checks) {
      if (c.a == key) through.push_back(c.b);
      if (c.b == key) through.push_back(c.a);
    }
    ASSERT_GE(through.size(), 2u) << where << " " << l.names[key];
    double achieved = 0, possible = 0;
    for (std::size_t i = 0; i < through.size(); ++i) {
      for (std::size_t j = i + 1; j < through.size(); ++j) {
        achieved = std::max(achieved, LineAngle(p, piece.points[through[i]], piece.points[through[j]]));
      }
    }
    for (int a : l.outline) {
      for (int b : l.outline) {
        if (a == key || b == key) continue;
        possible = std::max(possible, LineAngle(p, piece.points[a], piece.points[b]));
      }
    }
    ASSERT_GE(achieved, std::min(kCheckSpread, possible) - 1e-6) << where << " " << l.names[key];
    // Listed as narrow exactly where the piece allows no 60 degrees, with
    // the spread its checks have.
    const auto listed = std::find_if(bench.narrow.begin(), bench.narrow.end(),
                                     [&](const NarrowCorner& c) { return c.point == key; });
    ASSERT_EQ(listed != bench.narrow.end(), possible < 60) << where << " " << l.names[key] << " " << possible;
    if (possible < 60) {
      ASSERT_NEAR(listed->spread_deg, achieved, 1e-6) << where << " " << l.names[key];
      ++sharp;
      continue;
    }
    ASSERT_GE(achieved, 60) << where << " " << l.names[key];
    for (int step = 0; step < 72; ++step) {
      const double t = step * std::numbers::pi / 36;
      const Point moved{p.x + std::cos(t), p.y + std::sin(t)};
      double most = 0;
      for (const CheckDimension& c : bench.checks) {
        if (c.a != key && c.b != key) continue;
        const Point& other = piece.points[c.a == key ? c.b : c.a];
        most = std::max(most, std::fabs(std::hypot(moved.x - other.x, moved.y - other.y) - c.length));
      }
      ASSERT_GE(most, 0.5) << where << " " << l.names[key] << " moved at " << step * 5 << "°";
    }
  }
}

TEST(BenchFiguresTest, FoldsAndChecksOverRandomPieces) {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  int checked = 0, sharp = 0, corners = 0;
  for (int n = 0; n < 400; ++n) {
    // Pieces of 200 mm and more, so that a millimetre is small beside them.
    const double A2 = 100 + 900 * unit(rng), B2 = 100 + 900 * unit(rng);
    const double A1 = A2 + 1500 * unit(rng), B1 = std::max(A1, B2) + 1500 * unit(rng);
    FieldTexts t;
    t.S = "1";
    t.A2 = std::to_string(A2);
    t.B2 = std::to_string(B2);
    t.A1 = std::to_string(A1);
    t.B1 = std::to_string(B1);
    t.A3 = std::to_string((unit(rng) * 2 - 1) * (A1 - A2) / 2 * 0.999);
    t.B3 = std::to_string((unit(rng) * 2 - 1) * (B1 - B2) / 2 * 0.999);
    t.H = std::to_string(200 + 3000 * unit(rng));
    const InputCheck check = CheckInput(t);
    ASSERT_TRUE(check.accepted) << n;
    for (const char* seam : {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"}) {
      for (int pieces : {1, 2, 4}) {
        ShopOptions o;
        ASSERT_EQ(ParseSeam(seam, o.seam), "");
        o.pieces = pieces;
        const ShopCalculation shop = CalculateShop(*check.accepted, o);
        const auto ring = RingOf(shop.dims);
        const std::vector<PieceBench> bench = BenchOfShop(shop);
        const std::string where = "set " + std::to_string(n) + " seam " + seam + " pieces " +
                                  std::to_string(pieces);
        for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
          const PieceLayout& l = shop.pieces[k].layout;
          for (const FoldAngle& fold : bench[k].folds) {
            const std::string top = l.names[fold.a].find('M') != std::string::npos ? l.names[fold.a]
                                                                                     : l.names[fold.b];
            ASSERT_NEAR(fold.angle_deg, ClosedFormFold(ring, EdgeOf(top)), 1e-7) << where << top;
          }
          ExpectFoldsRebuildThePiece(shop.pieces[k], bench[k], where);
          ExpectChecksCatchEveryCorner(shop.pieces[k], bench[k], where, sharp, corners);
          if (::testing::Test::HasFatalFailure()) return;
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 400 * 24);
  // Sharp corners are the exception, not the rule.
  EXPECT_LT(sharp, corners / 10) << sharp << " sharp corners of " << corners;
}

}  // namespace
}  // namespace pertrak
