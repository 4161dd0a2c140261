// The segmented elbow laid out: round elbows against their area and the
// sine curves their cuts develop to, a rectangular one against its faces
// worked out by hand, and any elbow, reducing too, against its gores
// meeting in space.
#include "geometry/elbow_duct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/duct_check.h"
#include "geometry/general_check.h"
#include "geometry/placed_length.h"
#include "geometry/vector3.h"
#include "output/elbow_strip.h"
#include "tests/general_points.h"
#include "tests/random_section.h"

namespace pertrak {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A piece's own frame on the flat: from its seam's bottom point, `along`
// its seam's ruling (the gore's axis) and `round` square to it, away from
// the seam.
struct SeamFrame {
  Point origin;
  double ux = 0, uy = 1, side = 1;

  explicit SeamFrame(const GeneralPiece& piece) {
    origin = piece.bottom_edge.front();
    const Point& top = piece.top_edge.front();
    const double d = Distance(origin, top);
    ux = (top.x - origin.x) / d;
    uy = (top.y - origin.y) / d;
    side = RawRound(piece.bottom_edge.back()) < 0 ? -1 : 1;
  }
  double RawRound(const Point& p) const { return uy * (p.x - origin.x) - ux * (p.y - origin.y); }
  double Round(const Point& p) const { return side * RawRound(p); }
  double Along(const Point& p) const { return ux * (p.x - origin.x) + uy * (p.y - origin.y); }
};

// Twice the signed area of the piece's outline, the bottom edge forward
// and the top edge back.
double TwiceArea(const GeneralPiece& piece) {
  std::vector<Point> ring = piece.bottom_edge;
  ring.insert(ring.end(), piece.top_edge.rbegin(), piece.top_edge.rend());
  double twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point& p = ring[i];
    const Point& q = ring[(i + 1) % ring.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice;
}

// How far `p` lies from the polyline `line`.
double OffPolyline(const Point& p, const std::vector<Point>& line) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return best;
}

struct RoundCase {
  double D, angle;
  int gores;
  double R, S;
  DimsMeasure dims;
  int divisions;
  double seam;  // below 0: the default, throat and heel in turn
};

const RoundCase kRoundCases[] = {
    {400, 90, 5, 400, 0.5, DimsMeasure::Outside, 24, -1},      {250, 45, 3, 180.5, 0.8, DimsMeasure::Outside, 36, -1},
    {630, 137.25, 7, 955.5, 1, DimsMeasure::Mean, 24, 200.5},  {160, 180, 4, 81.5, 0.5, DimsMeasure::Inside, 16, -1},
    {315, 12.5, 2, 2000, 0.7, DimsMeasure::Outside, 48, 71.3}, {500, 90, 2, 260, 0.5, DimsMeasure::Outside, 24, -1},
};

ElbowInput RoundInput(const RoundCase& c) {
  ElbowInput in;
  in.section = Section{SectionKind::Circle, c.D, c.D, c.D / 2};
  in.angle_deg = c.angle;
  in.gores = c.gores;
  in.radius = c.R;
  in.S = c.S;
  in.dims = c.dims;
  in.divisions = c.divisions;
  if (c.seam >= 0) in.seam_deg = c.seam;
  return in;
}

double MeanRadius(const RoundCase& c) {
  return c.dims == DimsMeasure::Outside ? (c.D - c.S) / 2 : c.dims == DimsMeasure::Inside ? (c.D + c.S) / 2 : c.D / 2;
}

// A round elbow of one section: its gores are cylinders between their
// cuts, so the pieces together are as large as the mean line's length
// times the gores' axes, 2 (N - 1) R tan(beta / 2).
TEST(ElbowDuctTest, RoundElbowsAreaIsThePerimeterTimesTheAxes) {
  for (const RoundCase& c : kRoundCases) {
    SCOPED_TRACE("d" + std::to_string(c.D) + " angle " + std::to_string(c.angle) + " gores " + std::to_string(c.gores) +
                 " R " + std::to_string(c.R));
    const ElbowCalculation e = CalculateElbow(RoundInput(c), ShopOptions{});
    ASSERT_EQ(e.gores.size(), static_cast<std::size_t>(c.gores));
    ASSERT_EQ(e.all.pieces.size(), e.gores.size());
    const double beta = c.angle / (c.gores - 1) * kDegree;
    const double area = 2 * std::numbers::pi * MeanRadius(c) * 2 * (c.gores - 1) * c.R * std::tan(beta / 2);
    double sum = 0;
    for (const GeneralPiece& p : e.all.pieces) sum += p.developed_area;
    EXPECT_NEAR(sum, area, 1e-9 * area);
    EXPECT_NEAR(e.all.developed_area, area, 1e-9 * area);
    EXPECT_NEAR(e.all.lateral_area, area, 1e-9 * area);
  }
}

// Each cut two round gores share develops, on either gore, to
//   along = middle -+ r tan(beta / 2) cos(x / r),
// x the way round from the heel, r the mean line's radius, `middle` where
// the cut plane meets the gore's axis: the heel's generator is the longest,
// so a start edge reaches back there and an end edge forward. A square
// end develops to a straight line square to the axis.
TEST(ElbowDuctTest, RoundGoresCutsDevelopToSineCurves) {
  for (const RoundCase& c : kRoundCases) {
    SCOPED_TRACE("d" + std::to_string(c.D) + " angle " + std::to_string(c.angle) + " gores " + std::to_string(c.gores) +
                 " seam " + std::to_string(c.seam));
    const ElbowCalculation e = CalculateElbow(RoundInput(c), ShopOptions{});
    const double r = MeanRadius(c), round = 2 * std::numbers::pi * r;
    const double rise = r * std::tan(c.angle / (c.gores - 1) / 2 * kDegree);
    for (std::size_t k = 0; k < e.gores.size(); ++k) {
      SCOPED_TRACE("gore " + std::to_string(k + 1));
      const ElbowGore& gore = e.frames.gores[k];
      const GeneralPiece& piece = e.all.pieces[k];
      const SeamFrame f(piece);
      // Where the seam lies round from the heel.
      const double seam_from_heel = gore.seam_deg * kDegree * r;
      const Point3 seam = Named(piece, "н0").space;
      for (const auto& [edge, start] : {std::pair{&piece.bottom_edge, true}, std::pair{&piece.top_edge, false}}) {
        const Point3& centre = start ? gore.axis_start : gore.axis_end;
        const double middle = Dot(Sub(centre, seam), gore.direction);
        const bool square = (start && k == 0) || (!start && k + 1 == e.gores.size());
        double worst = 0;
        for (const Point& p : *edge) {
          const double x = f.Round(p) - seam_from_heel;
          const double curve = square ? 0 : (start ? -1 : 1) * rise * std::cos(x / r);
          worst = std::max(worst, std::fabs(f.Along(p) - middle - curve));
        }
        EXPECT_LT(worst, 0.01) << (start ? "start" : "end");
        EXPECT_NEAR(f.Round(edge->back()), round, 1e-6 * round);
        EXPECT_GT(edge->size(), static_cast<std::size_t>(c.divisions));
      }
    }
  }
}

// A rectangular elbow of one section, seams at the default places: every
// gore's four faces are flat. Its throat (u = +a) and heel (u = -a) are
// rectangles 2b wide, its cheeks trapezoids 2a wide between them; a cut
// at u lies u tan(t) along the axis from where the cut plane meets it, t
// the cut's tilt (0 at a square end, beta / 2 at a shared cut), the
// throat starting later and ending sooner. Laid flat from the seam at the
// middle of the throat or the heel, every marking point lies at (its way
// round, its place along the axis), give or take a turn: every two points
// are as far apart as those.
TEST(ElbowDuctTest, RectangularElbowsFacesAreFlatRectanglesAndTrapezoids) {
  ElbowInput in;
  in.section = Section{SectionKind::Rectangle, 500, 300, 0};
  in.S = 1;
  in.angle_deg = 75.5;
  in.gores = 4;
  in.radius = 620;
  const double a = (500 - 1) / 2.0, b = (300 - 1) / 2.0;
  const double beta = 75.5 / 3 * kDegree, R = 620;
  const ElbowCalculation e = CalculateElbow(in, ShopOptions{});
  ASSERT_EQ(e.all.pieces.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("gore " + std::to_string(k + 1));
    const GeneralPiece& piece = e.all.pieces[k];
    const bool half = k == 0 || k == 3;
    const double start_tilt = k == 0 ? 0 : std::tan(beta / 2), end_tilt = k == 3 ? 0 : std::tan(beta / 2);
    const double length = (half ? 1 : 2) * R * std::tan(beta / 2);
    // The seam on the throat (u = +a) for gores 1 and 3, the heel for 2 and 4.
    const double u0 = k % 2 == 0 ? a : -a;
    struct Corner {
      const char* bottom;
      const char* top;
      double round, u;
    };
    const Corner corners[] = {
        {"н0", "в0", 0, u0},
        {"н1", "в1", b, u0},
        {"н2", "в2", b + 2 * a, -u0},
        {"н3", "в3", 3 * b + 2 * a, -u0},
        {"н4", "в4", 3 * b + 4 * a, u0},
        {"н0'", "в0'", 4 * b + 4 * a, u0},
    };
    ASSERT_EQ(piece.points.size(), 12u);
    EXPECT_EQ(piece.folds.size(), 4u);
    struct Expected {
      const GeneralPoint* point;
      Point flat;
    };
    std::vector<Expected> expected;
    for (const Corner& c : corners) {
      expected.push_back({&Named(piece, c.bottom), {c.round, c.u * start_tilt}});
      expected.push_back({&Named(piece, c.top), {c.round, length - c.u * end_tilt}});
    }
    for (const Expected& p : expected) {
      for (const Expected& q : expected) {
        EXPECT_NEAR(Distance(p.point->flat, q.point->flat), Distance(p.flat, q.flat), 1e-9 * R)
            << p.point->name << "-" << q.point->name;
      }
    }
    // The throat's and the heel's generators.
    EXPECT_NEAR(Distance(Named(piece, "н0").flat, Named(piece, "в0").flat), length - u0 * (start_tilt + end_tilt),
                1e-9 * R);
    EXPECT_NEAR(Distance(Named(piece, "н2").flat, Named(piece, "в2").flat), length + u0 * (start_tilt + end_tilt),
                1e-9 * R);
    EXPECT_NEAR(piece.developed_area, (4 * a + 4 * b) * length, 1e-9 * (4 * a + 4 * b) * length);
  }
}

// Any elbow: sections of every kind, reducing or not, any turn, gores, R
// and seam. Where gores k and k + 1 meet, their developed edges are as
// long, and for one section the same curve after a rigid motion: moved
// along the axis with the seams at the throat and the heel in turn,
// mirrored with one seam for every gore. Every ruling lies flat at its
// length in space, every piece is shown from the same side, the blanks
// do not overlap, and each piece passed its own check.
TEST(ElbowDuctTest, AnyElbowsGoresMeetWhereTheyAreCut) {
  std::mt19937 rng(20261219);
  std::uniform_real_distribution<double> angle(5, 180), seam(0, 360), unit(0, 1), sheet(0.4, 1.2);
  for (int trial = 0; trial < 28; ++trial) {
    ElbowInput in;
    in.section = RandomSection(rng, trial % 4, 80, 700);
    const bool reducing = trial % 3 == 1;
    if (reducing) in.to = RandomSection(rng, (trial / 4) % 4, 80, 700);
    in.S = sheet(rng);
    in.angle_deg = angle(rng);
    const int least = static_cast<int>(std::ceil(in.angle_deg / 90)) + 1;
    in.gores = least + static_cast<int>(unit(rng) * (9 - least));
    const double half = std::max(in.section.A, in.to ? in.to->A : 0.0) / 2;
    in.radius = half * (1.02 + 3 * unit(rng));
    in.divisions = 4 * (2 + trial % 8);
    if (trial % 2 == 1) in.seam_deg = seam(rng);
    const std::string trace = SectionText(in.section) + (in.to ? "-" + SectionText(*in.to) : "") + " angle " +
                              std::to_string(in.angle_deg) + " gores " + std::to_string(in.gores) + " R " +
                              std::to_string(in.radius) + " seam " +
                              (in.seam_deg ? std::to_string(*in.seam_deg) : std::string("default"));
    SCOPED_TRACE(trace);
    ASSERT_FALSE(FindElbowProblem(in)) << FindElbowProblem(in)->message;
    ElbowCalculation e;
    ASSERT_NO_THROW(e = CalculateElbow(in, ShopOptions{}));
    ASSERT_EQ(e.all.pieces.size(), static_cast<std::size_t>(in.gores));
    double sign = 0;
    for (std::size_t k = 0; k < e.all.pieces.size(); ++k) {
      const GeneralPiece& piece = e.all.pieces[k];
      // The piece's own check, against its cut sections' lengths once round
      // in space, stretched as they are.
      const ElbowGore& gore = e.frames.gores[k];
      const long double start_round = SpanInSpace(gore.start, 0, 0, true);
      const long double end_round = SpanInSpace(gore.end, 0, 0, true);
      ASSERT_NO_THROW(CheckGeneralPiece(e.gores[k], piece, 1, end_round, start_round));
      EXPECT_NEAR(piece.bottom_length, start_round, 0.01);
      EXPECT_NEAR(piece.top_length, end_round, 0.01);
      const double size = std::max(piece.blank.G1, piece.blank.G2);
      for (const auto& [b, t] : piece.rulings) {
        const GeneralPoint& pb = piece.points[b];
        const GeneralPoint& pt = piece.points[t];
        EXPECT_NEAR(Distance(pb.flat, pt.flat), Length(Sub(pt.space, pb.space)), 1e-9 * size) << pb.name;
      }
      const double twice = TwiceArea(piece);
      EXPECT_NEAR(std::fabs(twice) / 2, piece.developed_area, 1e-3 * piece.developed_area);
      if (k == 0) sign = twice;
      EXPECT_GT(twice * sign, 0) << "gore " << k + 1 << " is turned over";
    }
    // As drawn: no two blanks (nor the strip, where the gores nest) overlap.
    const PatternScene scene = MakeElbowScene(e);
    EXPECT_GE(scene.blanks.size(), e.all.pieces.size());
    for (std::size_t i = 0; i < scene.blanks.size(); ++i) {
      for (std::size_t j = i + 1; j < scene.blanks.size(); ++j) {
        const Extent& p = scene.blanks[i].rect;
        const Extent& q = scene.blanks[j].rect;
        EXPECT_TRUE(p.max_x <= q.min_x || q.max_x <= p.min_x || p.max_y <= q.min_y || q.max_y <= p.min_y)
            << "blanks " << i + 1 << " and " << j + 1;
      }
    }
    for (std::size_t k = 0; k + 1 < e.all.pieces.size(); ++k) {
      SCOPED_TRACE("gores " + std::to_string(k + 1) + " and " + std::to_string(k + 2));
      const GeneralPiece& p = e.all.pieces[k];
      const GeneralPiece& q = e.all.pieces[k + 1];
      EXPECT_NEAR(p.top_length, q.bottom_length, 0.01);
      if (in.to) continue;
      // The end edge of p and the start edge of q in their seams' frames,
      // q's mirrored along the axis when the seams are at one place.
      const SeamFrame fp(p), fq(q);
      const double mirror = e.frames.gores[k].seam_deg == e.frames.gores[k + 1].seam_deg ? -1 : 1;
      auto in_p = [&](const std::vector<Point>& edge) {
        std::vector<Point> out;
        for (const Point& x : edge) out.push_back({fp.Round(x), fp.Along(x)});
        return out;
      };
      const std::vector<Point> end = in_p(p.top_edge);
      std::vector<Point> start;
      const double shift = fp.Along(p.top_edge.front()) - mirror * fq.Along(q.bottom_edge.front());
      for (const Point& x : q.bottom_edge) start.push_back({fq.Round(x), shift + mirror * fq.Along(x)});
      double worst = 0;
      for (const Point& x : start) worst = std::max(worst, OffPolyline(x, end));
      for (const Point& x : end) worst = std::max(worst, OffPolyline(x, start));
      EXPECT_LT(worst, 0.01);
    }
  }
}

}  // namespace
}  // namespace pertrak
