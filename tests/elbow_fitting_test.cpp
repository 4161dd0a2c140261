// The segmented elbow in the catalogue: its parameters and options, its
// run against the calculation it stands for, its gores nested on their
// strip, its assembled solid, and its refusals by the parameter's name.
#include "output/elbow_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/elbow_duct.h"
#include "output/elbow_strip.h"
#include "output/piece_solid.h"
#include "output/template_content.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

TEST(ElbowFittingTest, CatalogueListsItWithItsParametersAndOptions) {
  const std::optional<Fitting> f = FindFitting("elbow");
  ASSERT_TRUE(f);
  std::vector<std::string> names;
  for (const FittingParameter& p : f->info.parameters) {
    names.push_back(p.name);
    EXPECT_FALSE(p.label.empty()) << p.name;
    EXPECT_FALSE(p.measures.empty()) << p.name;
    EXPECT_FALSE(p.bounds.empty()) << p.name;
  }
  const std::vector<std::string> expected = {"section", "to",   "angle",     "gores", "radius",
                                             "S",       "seam", "divisions", "dims"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(f->info.options, (std::vector<std::string>{"strips", "turn", "sheet"}));
  ResultFailure why;
  const std::optional<PatternScene> drawn = f->schematic({{"angle", "62.5"}, {"gores", "4"}}, ShopOptions{}, why);
  ASSERT_TRUE(drawn) << why.message;
  EXPECT_FALSE(drawn->paths.empty());
  EXPECT_FALSE(f->schematic({{"gores", "1"}}, ShopOptions{}, why));
  EXPECT_EQ(why.field, "gores");
}

// The run gives what the calculation of the same input gives: the report
// after the elbow's own lines and each gore's title, the figures, a piece
// a gore, the solid of every gore, the marking table and the template.
TEST(ElbowFittingTest, RunIsTheCalculation) {
  const Fitting f = *FindFitting("elbow");
  const ParameterTexts texts = {{"section", "600x300r75"}, {"to", "500x250r60"}, {"angle", "67,5"},  {"gores", "4"},
                                {"radius", "812.5"},       {"seam", "200.5"},    {"divisions", "36"}};
  const FittingResult r = f.run(texts, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.fitting, "elbow");
  EXPECT_EQ(r.name, "600x300r75-500x250r60x67.5x4x812.5x0.5");
  ElbowInput in;
  in.section = Section{SectionKind::Rounded, 600, 300, 75};
  in.to = Section{SectionKind::Rounded, 500, 250, 60};
  in.angle_deg = 67.5;
  in.gores = 4;
  in.radius = 812.5;
  in.seam_deg = 200.5;
  in.divisions = 36;
  const ElbowCalculation e = CalculateElbow(in, ShopOptions{});
  ASSERT_TRUE(r.transition);
  ASSERT_TRUE(r.transition->report.elbow);
  EXPECT_FALSE(r.transition->report.elbow->nested);
  EXPECT_EQ(r.transition->calculation.developed_area, e.all.developed_area);
  EXPECT_EQ(r.figures.developed_area, e.all.developed_area);
  ASSERT_EQ(r.transition->calculation.pieces.size(), 4u);
  const std::vector<std::string> head = ElbowHead(in, e.frames, false, ShopOptions{});
  ASSERT_GT(r.lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(r.lines.begin(), r.lines.begin() + head.size()), head);
  for (const std::string& title : GoreTitles(e.frames, ShopOptions{})) {
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), title), r.lines.end()) << title;
  }
  // The solid: every gore's faces, in place along the bend.
  std::size_t faces = 0;
  for (const GeneralCalculation& g : e.gores) faces += PieceSolid(GeneralSolid(g)).faces.size();
  EXPECT_EQ(r.solid.faces.size(), faces);
  double far_x = 0;
  for (const auto& face : r.solid.faces) {
    for (const Point3& p : face) far_x = std::max(far_x, p.x);
  }
  // Only the seams are named: each gore's two seam ends, with its number.
  ASSERT_EQ(r.solid.names.size(), 2 * e.gores.size());
  for (std::size_t k = 0; k < e.gores.size(); ++k) {
    const SurfaceRuling& seam = e.gores[k].rulings[e.gores[k].cuts.front()];
    const std::string number = "#" + std::to_string(k + 1) + " ";
    EXPECT_EQ(r.solid.names[2 * k].second, number + "н0");
    EXPECT_TRUE(SamePoint(r.solid.names[2 * k].first, seam.bottom));
    EXPECT_EQ(r.solid.names[2 * k + 1].second, number + "в0");
    EXPECT_TRUE(SamePoint(r.solid.names[2 * k + 1].first, seam.top));
  }
  // The end's centre lies R (1 - cos angle) toward +A.
  EXPECT_GT(far_x, 812.5 * (1 - std::cos(67.5 * kDegree)));
  EXPECT_EQ(r.table.marks.front().piece, 1);
  EXPECT_EQ(r.table.marks.back().piece, 4);
  EXPECT_EQ(r.template_content().title, "Отвод 600x300r75-500x250r60, 67.5°, 4 зв., R 812.5");
}

// Round and oval gores of one section, seams at the throat and the heel
// in turn, nest on a strip as wide as the mean line is long and as long as
// the axes together: each gore's end edge is the next one's start edge,
// the strip's ends are straight, and the gores cover it exactly. With one
// seam for every gore, or a rectangle, there is no strip.
TEST(ElbowFittingTest, RoundAndOvalGoresNestOnTheirStrip) {
  struct Case {
    Section section;
    double angle, radius;
    int gores;
  };
  const Case cases[] = {
      {{SectionKind::Circle, 400, 400, 200}, 90, 400, 5},
      {{SectionKind::Circle, 315, 315, 157.5}, 152.3, 240.5, 6},
      {{SectionKind::Oval, 600, 300, 150}, 47.5, 500, 3},
      {{SectionKind::Oval, 420, 250, 125}, 90, 1250, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SectionText(c.section));
    ElbowInput in;
    in.section = c.section;
    in.angle_deg = c.angle;
    in.radius = c.radius;
    in.gores = c.gores;
    const ElbowCalculation e = CalculateElbow(in, ShopOptions{});
    const std::optional<GoreStrip> strip = NestGores(e);
    ASSERT_TRUE(strip);
    const double w = strip->strip.width, l = strip->strip.length;
    const double beta = c.angle / (c.gores - 1) * kDegree;
    EXPECT_NEAR(l, 2 * (c.gores - 1) * c.radius * std::tan(beta / 2), 1e-9 * l);
    EXPECT_NEAR(w * l, e.all.developed_area, 1e-9 * w * l);
    ASSERT_EQ(strip->gores.size(), static_cast<std::size_t>(c.gores));
    for (const Point& p : strip->gores.front().start_edge) EXPECT_NEAR(p.y, 0, 1e-6);
    for (const Point& p : strip->gores.back().end_edge) EXPECT_NEAR(p.y, l, 1e-6);
    for (std::size_t k = 0; k < strip->gores.size(); ++k) {
      const StripGore& g = strip->gores[k];
      for (const auto* edge : {&g.start_edge, &g.end_edge}) {
        // From the seam on one side of the strip to its copy on the other.
        EXPECT_NEAR(std::fabs(edge->back().x - edge->front().x), w, 1e-6);
        EXPECT_NEAR(std::min(edge->front().x, edge->back().x), 0, 1e-6);
        for (const Point& p : *edge) {
          EXPECT_GE(p.x, -1e-6);
          EXPECT_LE(p.x, w + 1e-6);
          EXPECT_GE(p.y, -1e-6);
          EXPECT_LE(p.y, l + 1e-6);
        }
      }
      if (k + 1 == strip->gores.size()) continue;
      // The same cut: the points of the one on the curve of the other.
      const std::vector<Point>& end = g.end_edge;
      const std::vector<Point>& next = strip->gores[k + 1].start_edge;
      for (const Point& p : next) {
        double best = INFINITY;
        for (std::size_t i = 0; i + 1 < end.size(); ++i) {
          const Point& a = end[i];
          const Point& b = end[i + 1];
          const double dx = b.x - a.x, dy = b.y - a.y;
          const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
          best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        EXPECT_LT(best, 0.01) << "gore " << k + 2 << " at " << p.x;
      }
    }
    // Drawn beside the pieces, as a blank of its own.
    const PatternScene scene = MakeElbowScene(e);
    ASSERT_EQ(scene.blanks.size(), static_cast<std::size_t>(c.gores) + 1);
    const Extent& drawn = scene.blanks.back().rect;
    // Each gore's number on the strip where its band is widest a fifth of
    // the strip's width or more inside its ends, so that it stands inside
    // the strip: a half gore's band is narrow in the strip's middle, a
    // full one's may be widest at an end.
    for (std::size_t k = 0; k < strip->gores.size(); ++k) {
      const std::string number = "#" + std::to_string(k + 1);
      const auto caption = std::find_if(scene.labels.begin(), scene.labels.end(), [&](const SceneLabel& l) {
        return l.text == number && l.at.x >= drawn.min_x;
      });
      ASSERT_NE(caption, scene.labels.end()) << number;
      auto band = [&](double x) {
        // The edge's height at x, between the two points around it.
        auto at = [x](const std::vector<Point>& edge) {
          for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
            const Point &a = edge[i], &b = edge[i + 1];
            if ((a.x - x) * (b.x - x) <= 0 && a.x != b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
          }
          return std::fabs(edge.front().x - x) < std::fabs(edge.back().x - x) ? edge.front().y : edge.back().y;
        };
        return at(strip->gores[k].end_edge) - at(strip->gores[k].start_edge);
      };
      const double x = caption->at.x - drawn.min_x;
      EXPECT_GE(x, w / 5 - 1e-9) << number;
      EXPECT_LE(x, w - w / 5 + 1e-9) << number;
      for (double other = w / 5; other <= w - w / 5; other += w / 32) EXPECT_GE(band(x), band(other) - 1) << number;
    }
    EXPECT_NEAR(drawn.max_x - drawn.min_x, w, 1e-6);
    EXPECT_NEAR(drawn.max_y - drawn.min_y, l, 1e-6);
    for (std::size_t k = 0; k + 1 < scene.blanks.size(); ++k) EXPECT_GT(drawn.min_x, scene.blanks[k].rect.max_x);
    // The gores one above the other, their left edges level, none overlapping.
    for (std::size_t k = 1; k + 1 < scene.blanks.size(); ++k) {
      const Extent& below = scene.blanks[k - 1].rect;
      const Extent& above = scene.blanks[k].rect;
      EXPECT_GT(above.min_y, below.max_y) << "gore " << k + 1;
      EXPECT_NEAR(above.min_x, below.min_x, 1e-9) << "gore " << k + 1;
    }
    in.seam_deg = 180;
    const ElbowCalculation one_seam = CalculateElbow(in, ShopOptions{});
    EXPECT_FALSE(NestGores(one_seam));
    // One seam along the throat: where a gore's seam ends the next one's
    // starts, and the 3D view names the point once.
    const PieceSolid solid = ElbowSolid(one_seam);
    ASSERT_EQ(solid.names.size(), static_cast<std::size_t>(c.gores) + 1);
    EXPECT_EQ(solid.names[1].second, "#1 в0/#2 н0");
  }
  ElbowInput square;
  square.section = Section{SectionKind::Rectangle, 400, 400, 0};
  square.radius = 400;
  const ElbowCalculation e = CalculateElbow(square, ShopOptions{});
  EXPECT_FALSE(NestGores(e));
  EXPECT_EQ(MakeElbowScene(e).blanks.size(), 5u);
}

// Where the gores nest, the 1:1 template prints their strip alone: its
// curves are every gore's edges, and the gores beside it doubled the
// sheets. Gores that do not nest are printed as they are drawn.
TEST(ElbowFittingTest, TemplatePrintsTheStripWhereGoresNest) {
  const Fitting elbow = *FindFitting("elbow");
  const FittingResult r = elbow.run({}, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(r.failure) << r.failure->message;
  ASSERT_EQ(r.scene.blanks.size(), 6u);
  const PdfContent paper = r.template_content();
  ASSERT_EQ(paper.scene.blanks.size(), 1u);
  const SceneBlank& strip = r.scene.blanks.back();
  EXPECT_EQ(paper.scene.blanks[0].size, strip.size);
  EXPECT_NEAR(paper.scene.extent.max_x - paper.scene.extent.min_x, strip.rect.max_x - strip.rect.min_x, 1e-9);
  // The strip's outline and the four cuts between the five gores.
  EXPECT_EQ(paper.scene.paths.size(), 5u);
  EXPECT_LT(PlanTemplate(paper, 500).pages * 2, PlanTemplate(PdfContent{r.scene, "", {}, ""}, 500).pages);
  const FittingResult one_seam = elbow.run({{"seam", "90"}}, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(one_seam.failure) << one_seam.failure->message;
  EXPECT_EQ(one_seam.template_content().scene.blanks.size(), one_seam.scene.blanks.size());
}

TEST(ElbowFittingTest, RefusalsNameTheParameter) {
  const Fitting f = *FindFitting("elbow");
  struct Case {
    ParameterTexts texts;
    const char* field;
  };
  const Case cases[] = {
      {{{"angle", "4.9"}}, "angle"},
      {{{"angle", "180.5"}}, "angle"},
      {{{"angle", "north"}}, "angle"},
      {{{"gores", "1"}}, "gores"},
      {{{"gores", "41"}}, "gores"},
      {{{"gores", "2.5"}}, "gores"},
      {{{"angle", "120"}, {"gores", "2"}}, "gores"},
      {{{"radius", "199.75"}}, "radius"},
      {{{"radius", "100001"}}, "radius"},
      {{{"radius", "abc"}}, "radius"},
      {{{"section", "d"}}, "section"},
      {{{"to", "d1"}}, "to"},
      {{{"to", "600x"}}, "to"},
      {{{"section", "d400"}, {"to", "d1200"}, {"radius", "500"}}, "radius"},
      {{{"S", "0.01"}}, "S"},
      {{{"seam", "north"}}, "seam"},
      {{{"divisions", "26"}}, "divisions"},
      {{{"dims", "x"}}, "dims"},
      {{{"H", "3"}}, "H"},
  };
  for (const Case& c : cases) {
    const FittingResult r = f.run(c.texts, ShopOptions{}, RunFlags{});
    ASSERT_TRUE(r.failure) << c.field;
    EXPECT_EQ(r.failure->field, c.field) << r.failure->message;
    EXPECT_FALSE(r.failure->detail.empty()) << c.field;
    EXPECT_EQ(r.failure->detail.back(), '.') << r.failure->detail;
  }
  // R is more than half the outside A (d400: 200), which the refusal names.
  const FittingResult at = f.run({{"radius", "200"}}, ShopOptions{}, RunFlags{});
  ASSERT_TRUE(at.failure);
  EXPECT_NE(at.failure->message.find("200.00"), std::string::npos) << at.failure->message;
  EXPECT_FALSE(f.run({{"radius", "200.5"}}, ShopOptions{}, RunFlags{}).failure);
  // Left empty, R is the section's A.
  const FittingResult plain = f.run({{"section", "d315"}}, ShopOptions{}, RunFlags{});
  ASSERT_FALSE(plain.failure);
  EXPECT_EQ(plain.transition->report.elbow->input.radius, 315);
  EXPECT_EQ(plain.name, "d315x90x5x315x0.5");
  const FittingResult bench = f.run({}, ShopOptions{}, RunFlags{true, false});
  ASSERT_TRUE(bench.failure);
  EXPECT_EQ(bench.failure->field, "--bench");
}

}  // namespace
}  // namespace pertrak
