// The general transition's pieces against what is known of them without
// their layout: the surface's area by quadrature, the sections' lengths,
// the same piece turned half a turn, the cone frustum's exact pattern;
// and batches whose rows do not depend on one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/general_check.h"
#include "geometry/general_transition.h"
#include "input/errors.h"
#include "output/batch.h"

namespace pertrak {
namespace {

using LD = long double;

struct Set {
  const char *bottom, *top;
  double A3, B3, H, S, seam;
  int pieces = 1, divisions = 24;
  DimsMeasure dims = DimsMeasure::Outside;
};

GeneralInput InputOf(const Set& s) {
  GeneralInput in;
  EXPECT_EQ(ParseSection(s.bottom, in.bottom), "");
  EXPECT_EQ(ParseSection(s.top, in.top), "");
  in.A3 = s.A3;
  in.B3 = s.B3;
  in.H = s.H;
  in.S = s.S;
  in.seam_deg = s.seam;
  in.pieces = s.pieces;
  in.divisions = s.divisions;
  in.dims = s.dims;
  return in;
}

std::string Describe(const GeneralInput& in) {
  std::ostringstream o;
  o.precision(17);
  o << SectionText(in.bottom) << " to " << SectionText(in.top) << " A3 " << in.A3 << " B3 " << in.B3
    << " H " << in.H << " S " << in.S << " seam " << in.seam_deg << " pieces " << in.pieces
    << " divisions " << in.divisions;
  return o.str();
}

// The point of a section facing phi within quarter k (corners (+,+),
// (-,+), (-,-), (+,-)), and its derivative by phi.
struct OnCurve {
  LD x, y, dx, dy;
};
OnCurve At(const SectionShape& s, int k, LD phi, LD cx, LD cy) {
  const int sa = k == 0 || k == 3 ? 1 : -1, sb = k < 2 ? 1 : -1;
  return {cx + sa * (LD(s.a) - s.r) + s.r * std::cos(phi), cy + sb * (LD(s.b) - s.r) + s.r * std::sin(phi),
          -s.r * std::sin(phi), s.r * std::cos(phi)};
}

// The lateral surface's area by Gauss-Legendre quadrature over the
// rulings' parameters, and the flat sides as two triangles each.
LD SurfaceArea(const SectionShape& b, const SectionShape& t, LD A3, LD B3, LD H) {
  constexpr std::array<LD, 5> x = {-0.9061798459386639928L, -0.5384693101056830910L, 0,
                                   0.5384693101056830910L, 0.9061798459386639928L};
  constexpr std::array<LD, 5> w = {0.2369268850561890875L, 0.4786286704993664680L,
                                   0.5688888888888888889L, 0.4786286704993664680L,
                                   0.2369268850561890875L};
  const LD quarter = std::numbers::pi_v<LD> / 2;
  constexpr int kParts = 96;
  LD area = 0;
  for (int k = 0; k < 4; ++k) {
    for (int part = 0; part < kParts; ++part) {
      const LD lo = quarter * (k + LD(part) / kParts), half = quarter / kParts / 2;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const LD phi = lo + half * (1 + x[i]);
        const OnCurve p = At(b, k, phi, 0, 0), q = At(t, k, phi, A3, B3);
        const LD ux = q.x - p.x, uy = q.y - p.y, uz = H;  // along the ruling
        for (int tp = 0; tp < 4; ++tp) {
          for (std::size_t j = 0; j < x.size(); ++j) {
            const LD s = (tp + (1 + x[j]) / 2) / 4;
            const LD vx = p.dx + s * (q.dx - p.dx), vy = p.dy + s * (q.dy - p.dy);
            const LD cx = vy * uz, cy = -vx * uz, cz = vx * uy - vy * ux;
            area += half * w[i] * w[j] / 8 * std::sqrt(cx * cx + cy * cy + cz * cz);
          }
        }
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    const LD phi = quarter * k;
    const OnCurve p1 = At(b, (k + 3) % 4, phi, 0, 0), p2 = At(b, k, phi, 0, 0);
    const OnCurve q2 = At(t, k, phi, A3, B3), q1 = At(t, (k + 3) % 4, phi, A3, B3);
    auto triangle = [&](const OnCurve& a, LD az, const OnCurve& m, LD mz, const OnCurve& c, LD cz) {
      const LD ex = m.x - a.x, ey = m.y - a.y, ez = mz - az, fx = c.x - a.x, fy = c.y - a.y, fz = cz - az;
      const LD nx = ey * fz - ez * fy, ny = ez * fx - ex * fz, nz = ex * fy - ey * fx;
      return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
    };
    area += triangle(p1, 0, p2, 0, q2, H) + triangle(p1, 0, q2, H, q1, H);
  }
  return area;
}

LD Perimeter(const SectionShape& s) {
  return 2 * std::numbers::pi_v<LD> * s.r + 4 * (LD(s.a) - s.r) + 4 * (LD(s.b) - s.r);
}

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// What is known of a calculation without its layout: the pieces hold
// the surface's area (flat and in space) and both sections' full lengths.
void ExpectTrueToTheSurface(const GeneralCalculation& g, const std::string& where) {
  const GeneralInput& in = g.input;
  const LD area = SurfaceArea(g.bottom, g.top, in.A3, in.B3, in.H);
  EXPECT_NEAR(g.developed_area, area, 2e-8 * area) << where;
  EXPECT_NEAR(g.lateral_area, area, 2e-8 * area) << where;
  LD bottom = 0, top = 0;
  for (const GeneralPiece& p : g.pieces) {
    bottom += p.bottom_length;
    top += p.top_length;
  }
  EXPECT_NEAR(bottom, Perimeter(g.bottom), 1e-3) << where;
  EXPECT_NEAR(top, Perimeter(g.top), 1e-3) << where;
}

// The same surface turned half a turn about the bottom's centre is the
// same piece with its seam turned too: every marking distance the same.
void ExpectSameTurnedHalfATurn(const GeneralCalculation& g, const std::string& where) {
  GeneralInput turned = g.input;
  turned.A3 = -turned.A3;
  turned.B3 = -turned.B3;
  turned.seam_deg += 180;
  GeneralCalculation h;
  try {
    h = CalculateGeneral(turned);
  } catch (const Error& e) {
    FAIL() << where << " turned half a turn: " << e.what();
  }
  ASSERT_EQ(h.pieces.size(), g.pieces.size()) << where;
  const double size = std::max({g.input.bottom.A, g.input.top.A, g.input.bottom.B, g.input.top.B, g.input.H});
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece &p = g.pieces[k], &q = h.pieces[k];
    ASSERT_EQ(p.marks.size(), q.marks.size()) << where << " piece " << k + 1;
    for (std::size_t m = 0; m < p.marks.size(); ++m) {
      EXPECT_EQ(p.points[p.marks[m].point].name, q.points[q.marks[m].point].name) << where;
      EXPECT_NEAR(p.marks[m].distance1, q.marks[m].distance1, 1e-7 * size)
          << where << " piece " << k + 1 << " " << p.points[p.marks[m].point].name;
      EXPECT_NEAR(p.marks[m].distance2, q.marks[m].distance2, 1e-7 * size)
          << where << " piece " << k + 1 << " " << p.points[p.marks[m].point].name;
    }
  }
}

// Sets that were laid out wrong without a word, or refused though sound:
// a seam between the walks' steps, at half-degrees, midway between two
// division points, along a flat side of two rectangles; a flat piece far
// off its axis; areas that moved with the divisions.
TEST(GeneralTrustTest, SetsOnceWrongAreTrueToTheirSurface) {
  const Set sets[] = {
      {"d1840", "552x190", -248, 173, 635, 2, 200.5},
      {"d1840", "552x190", -248, 173, 635, 2, 200.45},
      {"d1840", "552x190", -248, 173, 635, 2, 0.5},
      {"d400", "d200", 0, 0, 400, 1, 7.5},
      {"d400", "d200", 0, 0, 400, 1, 352.5, 1, 12},
      {"d250", "170x380", 0, 0, 250, 2, 225, 1, 12},
      {"d1000", "d200", 0, 0, 500, 2, 225, 1, 92},
      {"324.33x288.04", "d483.66", 872.65, 19.65, 988.22, 1.37, 405, 2, 68, DimsMeasure::Allowance},
      {"500x600", "200x150", 80, 100, 300, 0.5, 270},
      {"500x600", "200x150", 80, 100, 300, 0.5, 0, 4},
      {"d58.79", "d55.28", -1790.18, 517.93, 17.22, 3.05, 357.451, 2, 36, DimsMeasure::Mean},
      {"d97.12", "352.95x378.28", 1606.89, -999.31, 106.14, 4.81, 90, 2, 20},
      {"d97.12", "352.95x378.28", 1606.89, -999.31, 106.14, 4.81, 90, 2, 24},
      {"d696.28", "o1030.9x117.89", 908.33, 1236.7, 1846.33, 1, 270, 4, 24, DimsMeasure::Mean},
  };
  for (const Set& s : sets) {
    const GeneralInput in = InputOf(s);
    const std::string where = Describe(in);
    GeneralCalculation g;
    try {
      g = CalculateGeneral(in);
    } catch (const Error& e) {
      ADD_FAILURE() << where << ": " << e.what();
      continue;
    }
    ExpectTrueToTheSurface(g, where);
    ExpectSameTurnedHalfATurn(g, where);
  }
}

// A seam facing a flat side of two rectangles cuts the side's middle.
TEST(GeneralTrustTest, SeamFacingAFlatSideCutsItsMiddle) {
  const GeneralInput in = InputOf({"500x600", "200x150", 80, 100, 300, 0.5, 270});
  const GeneralCalculation g = CalculateGeneral(in);
  const GeneralPiece& p = g.pieces.front();
  // The -B sides: 499.5 at the bottom, 199.5 at the top, mean lines.
  EXPECT_EQ(p.points[p.marks[2].point].name, "н1");
  EXPECT_NEAR(p.marks[2].distance1, 499.5 / 2, 1e-9);
  EXPECT_NEAR(Distance(p.points[0].flat, p.points[1].flat),
              std::hypot(80.0, 100.0 - 149.5 / 2 + 599.5 / 2, 300.0), 1e-9);
}

// Random sets of every pair of kinds, with the seam from a continuous
// range, every piece count and divisions: true to the surface, the same
// turned half a turn, and never refused for the layout's sake.
TEST(GeneralTrustTest, RandomSetsAreTrueToTheirSurface) {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  auto section = [&](int kind) {
    const double A = 100 + 1900 * unit(rng), B = 100 + 1900 * unit(rng);
    Section s{SectionKind::Rectangle, A, B, 0};
    if (kind == 1) s = {SectionKind::Rounded, A, B, std::min(A, B) / 2 * unit(rng)};
    if (kind == 2) s = {SectionKind::Circle, A, A, A / 2};
    if (kind == 3) s = {SectionKind::Oval, std::max(A, B), std::min(A, B), std::min(A, B) / 2};
    return s;
  };
  for (int n = 0; n < 160; ++n) {
    GeneralInput in;
    in.bottom = section(n % 4);
    in.top = section(n / 4 % 4);
    in.dims = DimsMeasure::Mean;
    in.S = 0.5 + 2 * unit(rng);
    in.H = 50 + 2000 * unit(rng);
    in.A3 = (unit(rng) - 0.5) * 3000;
    in.B3 = (unit(rng) - 0.5) * 3000;
    in.seam_deg = 720 * unit(rng) - 360;
    if (n % 5 == 0) in.seam_deg = std::round(in.seam_deg * 2) / 2;  // on the half degree
    in.pieces = std::array{1, 2, 4}[n % 3];
    in.divisions = 8 + 4 * static_cast<int>(unit(rng) * 40);
    const std::string where = Describe(in);
    ASSERT_FALSE(CheckGeneral(in)) << where;
    GeneralCalculation g;
    try {
      g = CalculateGeneral(in);
    } catch (const EOutlineCrosses&) {
      continue;  // a piece that does not lie flat in one: cut into more
    } catch (const Error& e) {
      ADD_FAILURE() << where << ": " << e.what();
      continue;
    }
    ExpectTrueToTheSurface(g, where);
    ExpectSameTurnedHalfATurn(g, where);
  }
}

// A right cone frustum develops to two arcs about one centre: every point
// of the edges lies on them, and every chord of the outline stays within
// 0.01 mm of its arc, the first after a cut included.
TEST(GeneralTrustTest, ConeFrustumEdgesLieOnTheirArcs) {
  std::mt19937_64 rng(1216);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int n = 0; n < 24; ++n) {
    GeneralInput in;
    in.bottom = {SectionKind::Circle, 0, 0, 0};
    const double db = 200 + 2000 * unit(rng), dt = db * (0.1 + 0.8 * unit(rng));
    in.bottom = {SectionKind::Circle, db, db, db / 2};
    in.top = {SectionKind::Circle, dt, dt, dt / 2};
    in.dims = DimsMeasure::Mean;
    in.S = 1;
    in.H = 100 + 1500 * unit(rng);
    in.seam_deg = 360 * unit(rng);
    in.pieces = std::array{1, 2, 4}[n % 3];
    in.divisions = 8 + 4 * static_cast<int>(unit(rng) * 88);
    const std::string where = Describe(in);
    const GeneralCalculation g = CalculateGeneral(in);
    const LD rb = db / 2, rt = dt / 2, ruling = std::hypot(LD(in.H), rb - rt);
    const LD far = ruling * rb / (rb - rt), near = ruling * rt / (rb - rt);
    for (const GeneralPiece& p : g.pieces) {
      // The apex: on the seam's ruling, beyond its top by `near`.
      const Point b0 = p.bottom_edge.front(), t0 = p.top_edge.front();
      const LD ux = (LD(t0.x) - b0.x) / ruling, uy = (LD(t0.y) - b0.y) / ruling;
      const LD ax = b0.x + ux * far, ay = b0.y + uy * far;
      for (const auto& [edge, radius] : {std::pair{&p.bottom_edge, far}, std::pair{&p.top_edge, near}}) {
        for (std::size_t i = 0; i < edge->size(); ++i) {
          const Point& q = (*edge)[i];
          ASSERT_NEAR(std::hypot(q.x - ax, q.y - ay), radius, 1e-6) << where << " point " << i;
          if (i == 0) continue;
          const LD half = Distance((*edge)[i - 1], q) / 2;
          const LD bow = radius - std::sqrt(radius * radius - half * half);
          ASSERT_LE(bow, 0.01) << where << " chord " << i;
        }
      }
    }
  }
}

// The check itself: a piece moved off its surface is refused, naming
// what fails.
TEST(GeneralTrustTest, CheckRefusesAPieceOffItsSurface) {
  const GeneralCalculation g = CalculateGeneral(InputOf({"600x500r50", "d300", 60, -40, 400, 1, 270}));
  ASSERT_NO_THROW(CheckGeneralPiece(g, g.pieces[0], 1));
  struct Fault {
    const char* name;
    void (*spoil)(GeneralPiece&);
    const char* says;
  };
  const Fault faults[] = {
      {"edge", [](GeneralPiece& p) { p.bottom_length += 0.02; }, "the bottom edge develops to"},
      {"top edge", [](GeneralPiece& p) { p.top_length -= 0.02; }, "the top edge develops to"},
      {"ruling", [](GeneralPiece& p) { p.points[p.rulings[3].second].flat.x += 1e-4; }, "mm in space"},
      {"mark", [](GeneralPiece& p) { p.marks[5].distance2 += 1e-4; }, "is marked"},
  };
  for (const Fault& f : faults) {
    GeneralPiece piece = g.pieces[0];
    f.spoil(piece);
    try {
      CheckGeneralPiece(g, piece, 1);
      ADD_FAILURE() << f.name << " not refused";
    } catch (const EPieceCheck& e) {
      EXPECT_NE(std::string(e.what()).find("piece 1 fails its check: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(f.says), std::string::npos) << f.name << ": " << e.what();
    }
  }
}

TEST(GeneralTrustTest, SectionArcCountsHalfASideAtACutFacingIt) {
  const SectionShape s{300, 200, 50};  // sides of 300 facing 0 and 180 degrees, of 500 facing 90 and 270
  const double q = std::numbers::pi / 2;
  const LD quarter_arc = 50 * std::numbers::pi_v<LD> / 2;
  EXPECT_NEAR(SectionArc(s, 0, 0), Perimeter(s), 1e-9);
  EXPECT_NEAR(SectionArc(s, 0, q), 150 + quarter_arc + 250, 1e-9);
  EXPECT_NEAR(SectionArc(s, 0.1, q), quarter_arc - 5 + 250, 1e-9);
  EXPECT_NEAR(SectionArc(s, 3 * q, 0.1), 250 + quarter_arc + 300 + 5, 1e-9);
}

// Sizes far beyond a shop's are refused naming the value, before any walk.
TEST(GeneralTrustTest, SizesHaveUpperBounds) {
  struct Case {
    void (*set)(GeneralInput&);
    const char* says;
  };
  const Case cases[] = {
      {[](GeneralInput& in) { in.bottom = {SectionKind::Circle, 1e15, 1e15, 5e14}; },
       "bottom: every side and diameter is at most 100000 mm"},
      {[](GeneralInput& in) { in.top.A = 100000.5; }, "top: every side and diameter is at most 100000 mm"},
      {[](GeneralInput& in) { in.A3 = 1e15; }, "A3: the shift is at most 100000 mm either way"},
      {[](GeneralInput& in) { in.B3 = -100001; }, "B3: the shift is at most 100000 mm either way"},
      {[](GeneralInput& in) { in.H = 1e12; }, "H: the height is at most 100000 mm"},
      {[](GeneralInput& in) { in.S = 100.5; }, "S: the sheet is at most 100 mm thick"},
      {[](GeneralInput& in) { in.bottom = {SectionKind::Circle, 1e308, 1e308, 5e307}; },
       "bottom: every side and diameter is at most 100000 mm"},
  };
  for (const Case& c : cases) {
    GeneralInput in = InputOf({"600x500", "d300", 60, -40, 400, 1, 270});
    c.set(in);
    EXPECT_EQ(CheckGeneral(in).value_or("accepted"), c.says);
  }
  GeneralInput largest = InputOf({"100000x100000", "d100000", 100000, -100000, 100000, 100, 270});
  EXPECT_FALSE(CheckGeneral(largest));
  EXPECT_NO_THROW(CalculateGeneral(largest));
}

// A radius or a strip under a thousandth of a millimetre is none.
TEST(GeneralTrustTest, TinyRadiiAndStripsAreNone) {
  GeneralInput rounded = InputOf({"500x600r0.6", "300x200r0.500001", 0, 0, 400, 1, 270, 4});
  const GeneralCalculation g = CalculateGeneral(rounded);
  EXPECT_EQ(g.top.r, 0);
  EXPECT_NEAR(g.bottom.r, 0.1, 1e-12);
  EXPECT_EQ(g.pieces.size(), 4u);
  GeneralInput strip = InputOf({"600x500", "d300", 60, -40, 400, 1, 270});
  strip.top_strip = 1e-300;
  const GeneralCalculation h = CalculateGeneral(strip);
  const GeneralCalculation none = CalculateGeneral(InputOf({"600x500", "d300", 60, -40, 400, 1, 270}));
  EXPECT_EQ(h.pieces[0].blank.outline.size(), none.pieces[0].blank.outline.size());
  EXPECT_EQ(h.pieces[0].blank.G1, none.pieces[0].blank.G1);
}

// A row's result is its own: the same rows in another order, once and
// again, with one thread and with two, give the same line for each row.
TEST(GeneralTrustTest, BatchRowsDependOnThemselvesAlone) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> unit(0, 1);
  const char* kinds[] = {"d%.2f", "%.2fx%.2f", "%.2fx%.2fr%.2f", "o%.2fx%.2f"};
  auto section = [&](int kind) {
    char text[64];
    const double A = 150 + 1500 * unit(rng), B = 150 + 1500 * unit(rng);
    std::snprintf(text, sizeof text, kinds[kind], std::max(A, B), std::min(A, B), std::min(A, B) / 2 * unit(rng));
    return std::string(text);
  };
  std::vector<std::string> rows = {"d1840,552x190,-248,173,635,2,200.5,1",
                                   "d1840,552x190,-248,173,635,2,200.5,1",
                                   "d400,d200,0,0,400,1,7.5,2"};
  for (int n = 0; n < 60; ++n) {
    char rest[128];
    std::snprintf(rest, sizeof rest, ",%.2f,%.2f,%.2f,1,%.1f,%d", (unit(rng) - 0.5) * 2000,
                  (unit(rng) - 0.5) * 2000, 100 + 1000 * unit(rng), 720 * unit(rng) - 360, std::array{1, 2, 4}[n % 3]);
    rows.push_back(section(n % 4) + "," + section(n / 4 % 4) + rest);
  }
  auto run = [&](const std::vector<std::string>& order, unsigned jobs) {
    std::string text = "bottom,top,A3,B3,H,S,seam,pieces\n";
    for (const std::string& row : order) text += row + "\n";
    std::istringstream in(text);
    std::ostringstream out;
    RunBatch(in, out, nullptr, nullptr, {}, jobs);
    std::multimap<std::string, std::string> lines;  // by the row's texts
    std::istringstream read(out.str());
    std::string line;
    std::getline(read, line);
    for (std::size_t i = 0; std::getline(read, line); ++i) lines.emplace(order.at(i), line);
    return lines;
  };
  const auto first = run(rows, 1);
  std::vector<std::string> shuffled = rows;
  for (int round = 0; round < 2; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    EXPECT_EQ(run(shuffled, 1), first);
    EXPECT_EQ(run(shuffled, 2), first);
  }
  // The row that once gave a wrong piece and then a failure gives neither.
  const auto [from, to] = first.equal_range(rows[0]);
  ASSERT_EQ(std::distance(from, to), 2);
  EXPECT_EQ(from->second, std::next(from)->second);
  EXPECT_EQ(from->second.back(), ',') << from->second;  // no error
}

}  // namespace
}  // namespace pertrak
