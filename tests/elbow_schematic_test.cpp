// The elbow's and the mitre's side views: their outlines against the
// lengths the bend and the planes give, worked out another way, and their
// names.
#include "output/elbow_schematic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>

namespace pertrak {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

double Apart(const Point& p, const Point& q) { return std::hypot(p.x - q.x, p.y - q.y); }

const SceneLabel* Named(const PatternScene& scene, const std::string& text) {
  for (const SceneLabel& label : scene.labels) {
    if (label.text == text) return &label;
  }
  return nullptr;
}

bool Inside(const Extent& e, const Point& p) {
  return p.x >= e.min_x && p.x <= e.max_x && p.y >= e.min_y && p.y <= e.max_y;
}

// Each gore's outline in the side view: its throat and heel edges are
// 2 (R -+ A/2) tan(beta / 2) long (half that on the end gores), its
// corners lie on the cut lines through the bend's centre; the arc is the
// centreline; R and the angle are named.
TEST(ElbowSchematicTest, GoresOutlineTheBend) {
  std::mt19937 rng(1218);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    ElbowInput in;
    const double A = 100 + 800 * unit(rng);
    in.section = trial % 2 == 0 ? Section{SectionKind::Circle, A, A, A / 2}
                                : Section{SectionKind::Rectangle, A, 200 + 400 * unit(rng), 0};
    in.angle_deg = 5.3 + (180 - 5.3) * unit(rng);
    const int least = static_cast<int>(std::ceil(in.angle_deg / 90)) + 1;
    in.gores = std::min(40, least + static_cast<int>((41 - least) * unit(rng)));
    in.radius = A / 2 * (1.001 + 3 * unit(rng));
    SCOPED_TRACE(SectionText(in.section) + " " + std::to_string(in.angle_deg) + " deg " +
                 std::to_string(in.gores) + " gores R " + std::to_string(in.radius));
    const PatternScene scene = ElbowSchematicScene(in, ShopOptions{});
    const int n = in.gores;
    ASSERT_GE(scene.paths.size(), static_cast<std::size_t>(n + 2));
    const double beta = in.angle_deg / (n - 1) * kDegree, tan_half = std::tan(beta / 2);
    const double R = in.radius, tol = 1e-9 * (R + A);
    const Point centre{R, 0};
    for (int i = 0; i < n; ++i) {
      const ScenePath& outline = scene.paths[i];
      EXPECT_EQ(outline.kind, LineKind::Cut);
      ASSERT_EQ(outline.points.size(), 4u);
      const double share = i == 0 || i == n - 1 ? 1 : 2;
      const Point& heel_start = outline.points[0];
      const Point& throat_start = outline.points[1];
      const Point& throat_end = outline.points[2];
      const Point& heel_end = outline.points[3];
      EXPECT_NEAR(Apart(throat_start, throat_end), share * (R - A / 2) * tan_half, tol) << i;
      EXPECT_NEAR(Apart(heel_start, heel_end), share * (R + A / 2) * tan_half, tol) << i;
      // The cut at the turn phi: both corners on the line from the centre
      // pointing back to -x turned by phi.
      for (const auto& [heel, throat, cut] :
           {std::tuple{heel_start, throat_start, i}, std::tuple{heel_end, throat_end, i + 1}}) {
        const double phi = cut == 0 ? 0 : cut == n ? in.angle_deg * kDegree : (cut - 0.5) * beta;
        const Point ray{-std::cos(phi), std::sin(phi)};
        for (const Point& p : {heel, throat}) {
          EXPECT_NEAR(ray.x * (p.y - centre.y) - ray.y * (p.x - centre.x), 0, tol) << i;
        }
        EXPECT_NEAR(Apart(heel, throat), A / (cut == 0 || cut == n ? 1 : std::cos(beta / 2)), tol) << i;
      }
    }
    const ScenePath& axes = scene.paths[n];
    EXPECT_EQ(axes.kind, LineKind::Fold);
    EXPECT_EQ(axes.points.size(), static_cast<std::size_t>(n + 1));
    const ScenePath& arc = scene.paths[n + 1];
    EXPECT_EQ(arc.kind, LineKind::Roll);
    for (const Point& p : arc.points) EXPECT_NEAR(Apart(p, centre), R, tol);
    EXPECT_NEAR(Apart(arc.points.front(), {0, 0}), 0, tol);
    EXPECT_NEAR(arc.points.back().x, R - R * std::cos(in.angle_deg * kDegree), tol);
    EXPECT_NEAR(arc.points.back().y, R * std::sin(in.angle_deg * kDegree), tol);
    for (const ScenePath& path : scene.paths) {
      for (const Point& p : path.points) EXPECT_TRUE(Inside(scene.extent, p));
    }
    int captions = 0;
    for (const SceneLabel& label : scene.labels) captions += label.kind == LabelKind::Caption;
    EXPECT_EQ(captions, 1);
  }
}

TEST(ElbowSchematicTest, NamesRadiusAngleAndGores) {
  ElbowInput in;
  in.section = Section{SectionKind::Circle, 400, 400, 200};
  in.angle_deg = 67.5;
  in.gores = 4;
  in.radius = 612.25;
  const PatternScene scene = ElbowSchematicScene(in, ShopOptions{});
  const SceneLabel* radius = Named(scene, "R 612.25");
  ASSERT_NE(radius, nullptr);
  // Beneath the first radius, halfway from the centre to the arc's start.
  EXPECT_NEAR(radius->at.x, 612.25 / 2, 1e-9);
  EXPECT_NEAR(radius->at.y, 0, 1e-9);
  const SceneLabel* angle = Named(scene, "67.5°");
  ASSERT_NE(angle, nullptr);
  EXPECT_NEAR(Apart(angle->at, {612.25, 0}), 0.3 * 612.25, 1e-6);
  bool title = false;
  for (const SceneLabel& label : scene.labels) {
    title = title || (label.kind == LabelKind::Caption && label.text.find("звеньев 4") != std::string::npos &&
                      label.text.find("β = 22.5°") != std::string::npos);
  }
  EXPECT_TRUE(title);
}

// The mitre's outline: its +A and -A sides are H +- A/2 (tan bottom +
// tan top) long and its ends A / cos(angle); H and both angles are named.
TEST(ElbowSchematicTest, MitreOutlineAndNames) {
  std::mt19937 rng(1219);
  std::uniform_real_distribution<double> unit(0, 1), tilt(-70, 70);
  for (int trial = 0; trial < 24; ++trial) {
    MitreInput in;
    const double A = 100 + 800 * unit(rng);
    in.section = Section{SectionKind::Rectangle, A, 300, 0};
    in.bottom_deg = tilt(rng);
    in.top_deg = tilt(rng);
    const double tb = std::tan(in.bottom_deg * kDegree), tt = std::tan(in.top_deg * kDegree);
    in.H = A / 2 * std::fabs(tb + tt) + 10 + 1000 * unit(rng);
    const PatternScene scene = MitreSchematicScene(in, ShopOptions{});
    ASSERT_FALSE(scene.paths.empty());
    const ScenePath& outline = scene.paths.front();
    ASSERT_EQ(outline.points.size(), 4u);
    const double tol = 1e-9 * (in.H + 10 * A);
    const Point &bottom_minus = outline.points[0], &bottom_plus = outline.points[1];
    const Point &top_plus = outline.points[2], &top_minus = outline.points[3];
    EXPECT_NEAR(Apart(bottom_plus, top_plus), in.H + A / 2 * (tb + tt), tol);
    EXPECT_NEAR(Apart(bottom_minus, top_minus), in.H - A / 2 * (tb + tt), tol);
    EXPECT_NEAR(Apart(bottom_minus, bottom_plus), A / std::cos(in.bottom_deg * kDegree), tol);
    EXPECT_NEAR(Apart(top_minus, top_plus), A / std::cos(in.top_deg * kDegree), tol);
    EXPECT_NEAR(bottom_plus.x - bottom_minus.x, A, tol);
    for (const ScenePath& path : scene.paths) {
      for (const Point& p : path.points) EXPECT_TRUE(Inside(scene.extent, p));
    }
  }
  MitreInput in;
  in.section = Section{SectionKind::Circle, 315, 315, 157.5};
  in.H = 420.5;
  in.bottom_deg = 22.5;
  in.top_deg = -7.25;
  const PatternScene scene = MitreSchematicScene(in, ShopOptions{});
  EXPECT_NE(Named(scene, "H 420.5"), nullptr);
  EXPECT_NE(Named(scene, "низ 22.5°"), nullptr);
  EXPECT_NE(Named(scene, "верх -7.25°"), nullptr);
}

}  // namespace
}  // namespace pertrak
