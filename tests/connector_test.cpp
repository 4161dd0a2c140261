// Connectors by name: the defaults against a table written by hand, and
// each of them on the start-up rectangular piece, a general transition and
// a duct cut at an angle: the strip on every edge measured off the cut
// outline, the outline the same as with the same widths typed, and the fold
// lines where the table puts them.
#include "input/connector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "geometry/mitre_duct.h"
#include "geometry/shop_calculation.h"
#include "input/section.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

// The defaults as a shop reads them off the table: strips and folds in mm.
struct HandRow {
  const char* name;
  ConnectorPlace place;
  double first;
  std::vector<double> first_folds;
  double second;
  std::vector<double> second_folds;
};

const std::vector<HandRow>& HandTable() {
  static const std::vector<HandRow> rows = {
      {"pittsburgh", ConnectorPlace::Seam, 25, {8, 16}, 6, {}},
      {"snap-lock", ConnectorPlace::Seam, 16, {5, 10}, 13, {}},
      {"standing-seam", ConnectorPlace::Seam, 25, {12}, 13, {}},
      {"lap", ConnectorPlace::Seam, 25, {}, 0, {}},
      {"drive", ConnectorPlace::End, 13, {6.5}, 0, {}},
      {"flange", ConnectorPlace::End, 35, {25}, 0, {}},
  };
  return rows;
}

TEST(ConnectorTest, DefaultsAreTheHandTable) {
  const ConnectorTable table = DefaultConnectors();
  ASSERT_EQ(table.size(), HandTable().size());
  EXPECT_EQ(ConnectorTableProblem(table), "");
  for (std::size_t i = 0; i < table.size(); ++i) {
    const HandRow& h = HandTable()[i];
    const Connector& c = table[i];
    SCOPED_TRACE(h.name);
    EXPECT_EQ(c.name, h.name);
    EXPECT_EQ(c.place, h.place);
    EXPECT_FALSE(c.title_ru.empty());
    EXPECT_FALSE(c.title_en.empty());
    EXPECT_EQ(c.first.width, h.first);
    EXPECT_EQ(c.first.folds, h.first_folds);
    EXPECT_EQ(c.second.width, h.second);
    EXPECT_EQ(c.second.folds, h.second_folds);
  }
}

// A name reads for its own place only; anything else is refused naming
// the table's names for that place.
TEST(ConnectorTest, NamesReadForTheirPlaceOnly) {
  const ConnectorTable table = DefaultConnectors();
  for (const HandRow& h : HandTable()) {
    for (ConnectorEdge edge : {ConnectorEdge::Seam, ConnectorEdge::Bottom, ConnectorEdge::Top}) {
      std::optional<Connector> out;
      const std::string why = ParseConnector(h.name, edge, table, out);
      const bool fits = (edge == ConnectorEdge::Seam) == (h.place == ConnectorPlace::Seam);
      EXPECT_EQ(why.empty(), fits) << h.name << " " << ConnectorOptionName(edge) << ": " << why;
      EXPECT_EQ(out.has_value(), fits);
      if (!fits) {
        EXPECT_NE(why.find(edge == ConnectorEdge::Seam ? "pittsburgh, snap-lock, standing-seam, lap" : "drive, flange"),
                  std::string::npos)
            << why;
      }
    }
  }
  std::optional<Connector> out;
  EXPECT_EQ(ParseConnector("Pittsburgh", ConnectorEdge::Seam, table, out),
            "one of pittsburgh, snap-lock, standing-seam, lap: the connectors for seams");
  EXPECT_EQ(ParseConnector("", ConnectorEdge::Top, table, out), "one of drive, flange: the connectors for ends");
  EXPECT_FALSE(out);
}

TEST(ConnectorTest, TableProblemsAreFound) {
  struct Case {
    void (*change)(ConnectorTable&);
    const char* problem;
  };
  const Case cases[] = {
      {[](ConnectorTable& t) { t[1].name = "pittsburgh"; }, "connector \"pittsburgh\" is named twice"},
      {[](ConnectorTable& t) { t[0].name = "Pitt"; }, "connector 1: its name is not lower-case letters"},
      {[](ConnectorTable& t) { t[2].title_ru.clear(); }, "connector \"standing-seam\" lacks a title"},
      {[](ConnectorTable& t) { t[0].first.width = -1; }, "connector \"pittsburgh\", first strip: the width"},
      {[](ConnectorTable& t) { t[0].first.folds = {8, 25}; }, "connector \"pittsburgh\", first strip: fold 25 mm"},
      {[](ConnectorTable& t) { t[1].second.folds = {0}; }, "connector \"snap-lock\", second strip: fold 0 mm"},
      {[](ConnectorTable& t) { t[4].second = {5, {}}; }, "connector \"drive\" goes on ends"},
      {[](ConnectorTable& t) { t[5].first.width = std::numeric_limits<double>::infinity(); },
       "connector \"flange\", first strip: the width"},
  };
  for (const Case& c : cases) {
    ConnectorTable table = DefaultConnectors();
    c.change(table);
    const std::string problem = ConnectorTableProblem(table);
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
  }
}

// The hand table's strip on an edge of `kind`, for a seam row and an end
// row (either may be null: no connector there).
const HandRow* Row(const char* name) {
  for (const HandRow& h : HandTable()) {
    if (std::string(h.name) == name) return &h;
  }
  return nullptr;
}

struct HandStrip {
  double width = 0;
  std::vector<double> folds;
};

HandStrip StripOf(OutlineEdge kind, const HandRow* seam, const HandRow* bottom, const HandRow* top) {
  switch (kind) {
    case OutlineEdge::CutFirst: return seam ? HandStrip{seam->first, seam->first_folds} : HandStrip{};
    case OutlineEdge::CutSecond: return seam ? HandStrip{seam->second, seam->second_folds} : HandStrip{};
    case OutlineEdge::Bottom: return bottom ? HandStrip{bottom->first, bottom->first_folds} : HandStrip{};
    case OutlineEdge::Top: return top ? HandStrip{top->first, top->first_folds} : HandStrip{};
  }
  return {};
}

// Where the ray from `from` along `dir` crosses the segment a-b: its
// distance along the ray, or nothing.
std::optional<double> RayHits(Point from, Point dir, Point a, Point b) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double denominator = dir.x * ey - dir.y * ex;
  if (std::fabs(denominator) < 1e-15) return std::nullopt;
  const double wx = a.x - from.x, wy = a.y - from.y;
  const double t = (wx * ey - wy * ex) / denominator;
  const double u = (wx * dir.y - wy * dir.x) / denominator;
  if (t < -1e-9 || u < -1e-9 || u > 1 + 1e-9) return std::nullopt;
  return t;
}

double SignedAreaOf(const std::vector<Point>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// Checks every outline edge of `piece`: from its midpoint straight out,
// the cut outline at the hand table's width, and the fold lines at its
// folds (none on an edge without a strip).
void CheckStrips(const ShopPiece& piece, const HandRow* seam, const HandRow* bottom, const HandRow* top) {
  const PieceLayout& l = piece.layout;
  std::vector<Point> polygon;
  for (int i : l.outline) polygon.push_back(piece.points[i]);
  const double orientation = SignedAreaOf(polygon) >= 0 ? 1 : -1;
  int checked = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < 1) continue;
    const HandStrip strip = StripOf(l.edge_kinds[i], seam, bottom, top);
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Point out{(b.y - a.y) / length * orientation, -(b.x - a.x) / length * orientation};
    // The outline straight out: the nearest crossing of it.
    double cut = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < piece.outline.size(); ++k) {
      const auto t = RayHits(mid, out, piece.outline[k], piece.outline[(k + 1) % piece.outline.size()]);
      if (t) cut = std::min(cut, *t);
    }
    SCOPED_TRACE("edge " + l.names[l.outline[i]] + " width " + std::to_string(strip.width));
    EXPECT_NEAR(cut, strip.width, 1e-6);
    std::vector<double> folds;
    for (const std::vector<Point>& line : piece.strip_folds) {
      for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const auto t = RayHits(mid, out, line[k], line[k + 1]);
        if (t && *t < strip.width + 1e-6) folds.push_back(*t);
      }
    }
    std::sort(folds.begin(), folds.end());
    folds.erase(std::unique(folds.begin(), folds.end(), [](double x, double y) { return std::fabs(x - y) < 1e-6; }),
                folds.end());
    ASSERT_EQ(folds.size(), strip.folds.size());
    for (std::size_t k = 0; k < folds.size(); ++k) EXPECT_NEAR(folds[k], strip.folds[k], 1e-6);
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

// The options naming the connectors, their strips put in.
ShopOptions Named(const HandRow* seam, const HandRow* bottom, const HandRow* top) {
  ShopOptions o;
  const ConnectorTable table = DefaultConnectors();
  if (seam) EXPECT_EQ(ParseConnector(seam->name, ConnectorEdge::Seam, table, o.connectors.seam), "");
  if (bottom) EXPECT_EQ(ParseConnector(bottom->name, ConnectorEdge::Bottom, table, o.connectors.bottom), "");
  if (top) EXPECT_EQ(ParseConnector(top->name, ConnectorEdge::Top, table, o.connectors.top), "");
  ApplyConnectors(o);
  return o;
}

// The same widths typed as numbers, from the hand table.
ShopOptions Typed(const HandRow* seam, const HandRow* bottom, const HandRow* top) {
  ShopOptions o;
  if (seam) {
    o.seam_first = seam->first;
    o.seam_second = seam->second;
  }
  if (bottom) o.bottom = bottom->first;
  if (top) o.top = top->first;
  return o;
}

// Every seam with every pair of ends (and none), the way each caller
// uses them.
template <typename Check>
void ForEachChoice(Check check) {
  const std::vector<const HandRow*> seams = {nullptr, Row("pittsburgh"), Row("snap-lock"), Row("standing-seam"),
                                             Row("lap")};
  const std::vector<const HandRow*> ends = {nullptr, Row("drive"), Row("flange")};
  for (const HandRow* seam : seams) {
    for (const HandRow* bottom : ends) {
      for (const HandRow* top : ends) {
        if (!seam && !bottom && !top) continue;
        SCOPED_TRACE(std::string(seam ? seam->name : "-") + " / " + (bottom ? bottom->name : "-") + " / " +
                     (top ? top->name : "-"));
        check(seam, bottom, top);
      }
    }
  }
}

TEST(ConnectorTest, StartUpPieceGetsTheHandWidthsNotchesAndFolds) {
  const InputCheck input = CheckInput(FieldTexts{});
  ASSERT_TRUE(input.accepted);
  for (int pieces : {1, 2}) {
    ForEachChoice([&](const HandRow* seam, const HandRow* bottom, const HandRow* top) {
      ShopOptions named = Named(seam, bottom, top), typed = Typed(seam, bottom, top);
      named.pieces = typed.pieces = pieces;
      const ShopCalculation with = CalculateShop(*input.accepted, named);
      const ShopCalculation plain = CalculateShop(*input.accepted, typed);
      ASSERT_EQ(with.pieces.size(), static_cast<std::size_t>(pieces));
      for (std::size_t k = 0; k < with.pieces.size(); ++k) {
        // Today's outline, notches and all, from the same widths.
        EXPECT_EQ(with.pieces[k].outline.size(), plain.pieces[k].outline.size());
        for (std::size_t p = 0; p < with.pieces[k].outline.size() && p < plain.pieces[k].outline.size(); ++p) {
          EXPECT_EQ(with.pieces[k].outline[p].x, plain.pieces[k].outline[p].x);
          EXPECT_EQ(with.pieces[k].outline[p].y, plain.pieces[k].outline[p].y);
        }
        EXPECT_TRUE(plain.pieces[k].strip_folds.empty());
        CheckStrips(with.pieces[k], seam, bottom, top);
      }
    });
  }
}

GeneralInput Transition(double seam_deg) {
  GeneralInput in;
  EXPECT_EQ(ParseSection("600x500", in.bottom), "");
  EXPECT_EQ(ParseSection("d300", in.top), "");
  in.A3 = 60;
  in.B3 = -40;
  in.H = 400;
  in.S = 0.5;
  in.seam_deg = seam_deg;
  return in;
}

TEST(ConnectorTest, GeneralTransitionGetsTheHandWidthsNotchesAndFolds) {
  // Seams anywhere round, not only on the axes.
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> seam_at(0, 360);
  ForEachChoice([&](const HandRow* seam, const HandRow* bottom, const HandRow* top) {
    GeneralInput with = Transition(seam_at(random)), plain = with;
    TakeCutting(with, Named(seam, bottom, top));
    TakeCutting(plain, Typed(seam, bottom, top));
    const GeneralCalculation g = CalculateGeneral(with), p = CalculateGeneral(plain);
    ASSERT_EQ(g.pieces.size(), 1u);
    EXPECT_EQ(g.pieces[0].blank.outline.size(), p.pieces[0].blank.outline.size());
    EXPECT_EQ(g.pieces[0].blank.G1, p.pieces[0].blank.G1);
    EXPECT_EQ(g.pieces[0].blank.G2, p.pieces[0].blank.G2);
    CheckStrips(g.pieces[0].blank, seam, bottom, top);
  });
}

TEST(ConnectorTest, MitreGetsTheHandWidthsNotchesAndFolds) {
  MitreInput in;
  ASSERT_EQ(ParseSection("600x300r75", in.section), "");
  in.H = 812.5;
  in.bottom_deg = -12.25;
  in.top_deg = 33.3;
  in.seam_deg = 200.5;
  in.divisions = 36;
  ForEachChoice([&](const HandRow* seam, const HandRow* bottom, const HandRow* top) {
    const GeneralCalculation g = CalculateMitre(in, Named(seam, bottom, top));
    const GeneralCalculation p = CalculateMitre(in, Typed(seam, bottom, top));
    ASSERT_EQ(g.pieces.size(), 1u);
    EXPECT_EQ(g.pieces[0].blank.outline.size(), p.pieces[0].blank.outline.size());
    EXPECT_EQ(g.pieces[0].blank.area, p.pieces[0].blank.area);
    CheckStrips(g.pieces[0].blank, seam, bottom, top);
  });
}

// The report names each edge's connector and what it put there, one line
// an edge; without connectors it has none of these lines.
TEST(ConnectorTest, ReportNamesEachEdgesConnector) {
  const ShopOptions o = Named(Row("pittsburgh"), Row("drive"), Row("flange"));
  const std::vector<std::string> lines = CuttingLines(o);
  const std::vector<std::string> expected = {
      "Припуски (мм): шов 25.00 и 6.00; низ 13.00; верх 35.00;",
      "Шов, первая копия: замок Питтсбург (pittsburgh), 25.00 мм, сгибы 8.00 и 16.00 мм от кромки;",
      "Шов, вторая копия: замок Питтсбург (pittsburgh), 6.00 мм;",
      "Соединение низа: рейки S и C (drive), 13.00 мм, сгиб 6.50 мм от кромки;",
      "Соединение верха: отбортовка под фланец (flange), 35.00 мм, сгиб 25.00 мм от кромки;",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(CuttingLines(Typed(Row("pittsburgh"), Row("drive"), Row("flange"))),
            std::vector<std::string>{expected.front()});
}

}  // namespace
}  // namespace pertrak
