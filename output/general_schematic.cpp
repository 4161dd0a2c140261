#include "output/general_schematic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/top_tilt.h"
#include "input/inch_format.h"
#include "input/number_text.h"
#include "input/say.h"

namespace pertrak {
namespace {

struct Rounded {
  double a = 0, b = 0, r = 0;  // half sides and corner radius
};

Rounded ShapeAsTyped(const Section& s) {
  switch (s.kind) {
    case SectionKind::Circle: return {s.A / 2, s.A / 2, s.A / 2};
    case SectionKind::Oval: return {s.A / 2, s.B / 2, s.B / 2};
    case SectionKind::Rounded: return {s.A / 2, s.B / 2, std::min(s.R, std::min(s.A, s.B) / 2)};
    case SectionKind::Rectangle: break;
  }
  return {s.A / 2, s.B / 2, 0};
}

// The centre of the corner a normal in quarter k turns about.
Point CornerCentre(const Rounded& shape, int k, double cx, double cy) {
  const double sx = (k == 0 || k == 3) ? 1 : -1;
  const double sy = k < 2 ? 1 : -1;
  return {cx + sx * (shape.a - shape.r), cy + sy * (shape.b - shape.r)};
}

// The outline, counter-clockwise from +A, each corner in a few chords.
std::vector<Point> Outline(const Section& section, double cx, double cy) {
  constexpr int kChords = 12;
  const Rounded shape = ShapeAsTyped(section);
  std::vector<Point> points;
  for (int k = 0; k < 4; ++k) {
    const Point c = CornerCentre(shape, k, cx, cy);
    if (shape.r <= 0) {
      points.push_back(c);
      continue;
    }
    for (int j = 0; j <= kChords; ++j) {
      const double t = (k + double(j) / kChords) * std::numbers::pi / 2;
      points.push_back({c.x + shape.r * std::cos(t), c.y + shape.r * std::sin(t)});
    }
  }
  return points;
}

// A typed size as the form shows it: at most two decimals, no trailing
// zeros.
std::string Size(double v) {
  std::string text = FormatFixed(v, 9, 2);
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// A typed size as the sketch shows it: as the form shows it, or in the
// input's inches.
std::string TypedSize(double mm, const GeneralInput& in) {
  if (in.unit == LengthUnit::Inches) return FormatInches(mm, in.rounding);
  return Size(mm);
}

}  // namespace

Point FacingPoint(const Section& section, double cx, double cy, double angle_deg) {
  const double turn = 2 * std::numbers::pi, quarter_turn = std::numbers::pi / 2;
  double phi = std::fmod(angle_deg * std::numbers::pi / 180, turn);
  if (phi < 0) phi += turn;
  const Rounded shape = ShapeAsTyped(section);
  if (std::fabs(std::remainder(phi, quarter_turn)) < 1e-12) {
    // A side faces it: its middle.
    switch (static_cast<int>(std::lround(phi / quarter_turn)) % 4) {
      case 0: return {cx + shape.a, cy};
      case 1: return {cx, cy + shape.b};
      case 2: return {cx - shape.a, cy};
      default: return {cx, cy - shape.b};
    }
  }
  const int k = std::clamp(static_cast<int>(phi / quarter_turn), 0, 3);
  const Point c = CornerCentre(shape, k, cx, cy);
  return {c.x + shape.r * std::cos(phi), c.y + shape.r * std::sin(phi)};
}

PatternScene GeneralSchematicScene(const GeneralInput& in) {
  PatternScene scene;
  const Section& bottom = in.bottom;
  const Section& top = in.top;

  // The plan: x along A, y along B, the bottom's centre at the origin.
  const double min_x = std::min(-bottom.A / 2, in.A3 - top.A / 2);
  const double max_x = std::max(bottom.A / 2, in.A3 + top.A / 2);
  const double min_y = std::min(-bottom.B / 2, in.B3 - top.B / 2);
  const double max_y = std::max(bottom.B / 2, in.B3 + top.B / 2);
  const double size = std::max({max_x - min_x, max_y - min_y, in.H, 1e-9});
  const double over = 0.06 * size;  // how far the centre lines reach past the outlines
  scene.paths.push_back({LineKind::Cut, Outline(bottom, 0, 0), true});
  // A turned top: its outline turned in space, seen from above.
  const bool tilted = Tilted(in);
  const double degree = std::numbers::pi / 180;
  const double ca = std::cos(in.tilt_a_deg * degree), sa = std::sin(in.tilt_a_deg * degree);
  const double cb = std::cos(in.tilt_b_deg * degree), sb = std::sin(in.tilt_b_deg * degree);
  const double ax = cb, ay = -sa * sb, az = ca * sb, by = ca, bz = sa;  // its A and B axes
  auto turned = [&](const Point& p) {  // a point of the top's own plane about its centre
    return std::array<double, 3>{in.A3 + p.x * ax, in.B3 + p.x * ay + p.y * by, in.H + p.x * az + p.y * bz};
  };
  if (tilted) {
    std::vector<Point> plan;
    for (const Point& p : Outline(top, 0, 0)) plan.push_back({turned(p)[0], turned(p)[1]});
    scene.paths.push_back({LineKind::Fold, plan, true});
  } else {
    scene.paths.push_back({LineKind::Fold, Outline(top, in.A3, in.B3), true});
  }
  scene.paths.push_back({LineKind::Roll, {{min_x - over, 0}, {max_x + over, 0}}, false});
  scene.paths.push_back({LineKind::Roll, {{0, min_y - over}, {0, max_y + over}}, false});

  // The elevation, seen along B, right of the plan: x along A, the bottom
  // at z = 0, its height centred on the plan's.
  const double gap = 0.3 * size;
  const double dx = max_x + gap - min_x;
  const double base = (min_y + max_y) / 2 - in.H / 2;
  auto side = [&](double x, double z) { return Point{dx + x, base + z}; };
  if (tilted) {
    // The top's outline seen along B: its points' A and height.
    std::vector<Point> seen;
    for (const Point& p : Outline(top, 0, 0)) seen.push_back(side(turned(p)[0], turned(p)[2]));
    scene.paths.push_back({LineKind::Cut, {side(-bottom.A / 2, 0), side(bottom.A / 2, 0)}, false});
    scene.paths.push_back({LineKind::Fold, seen, true});
  } else {
    scene.paths.push_back({LineKind::Cut,
                           {side(-bottom.A / 2, 0), side(bottom.A / 2, 0), side(in.A3 + top.A / 2, in.H),
                            side(in.A3 - top.A / 2, in.H)},
                           true});
  }
  scene.paths.push_back({LineKind::Roll, {side(0, -over), side(0, in.H + over)}, false});
  scene.paths.push_back({LineKind::Roll, {side(in.A3, in.H - over), side(in.A3, in.H + over)}, false});
  // The height's dimension line, left of the elevation, with its ends.
  const double dim_x = min_x - over;
  const double tick = 0.25 * over;
  scene.paths.push_back({LineKind::Check, {side(dim_x, 0), side(dim_x, in.H)}, false});
  scene.paths.push_back({LineKind::Check, {side(dim_x - tick, 0), side(dim_x + tick, 0)}, false});
  scene.paths.push_back({LineKind::Check, {side(dim_x - tick, in.H), side(dim_x + tick, in.H)}, false});

  // The seam's ruling: from the bottom's point facing the seam to the
  // top's, in plan and in elevation.
  const Point seam_bottom = FacingPoint(bottom, 0, 0, in.seam_deg);
  if (tilted) {
    // Near enough for a sketch: the top's point facing the seam in its
    // own plane, turned.
    const auto at = turned(FacingPoint(top, 0, 0, in.seam_deg));
    scene.seams.push_back({seam_bottom, {at[0], at[1]}});
    scene.seams.push_back({side(seam_bottom.x, 0), side(at[0], at[2])});
  } else {
    const Point seam_top = FacingPoint(top, in.A3, in.B3, in.seam_deg);
    scene.seams.push_back({seam_bottom, seam_top});
    scene.seams.push_back({side(seam_bottom.x, 0), side(seam_top.x, in.H)});
  }

  // Names: the seam outside the bottom where it starts; the height beside
  // its dimension line; the shift above the top's centre; the titles above
  // each view.
  const double seam = in.seam_deg * std::numbers::pi / 180;
  scene.labels.push_back(
      {seam_bottom, {std::cos(seam), std::sin(seam)}, std::string(Say(in.language, "шов")), LabelKind::Point});
  scene.labels.push_back({side(dim_x, in.H / 2), {-1, 0}, "H " + TypedSize(in.H, in), LabelKind::Point});
  scene.labels.push_back({side(in.A3, in.H + over), {0, 1}, "A3 " + TypedSize(in.A3, in), LabelKind::Point});
  const double title_y = std::max(max_y, base + in.H) + over;
  scene.labels.push_back({{(min_x + max_x) / 2, title_y}, {0, 1},
                          std::string(Say(in.language, "План (верх — штрих)")), LabelKind::Caption});
  scene.labels.push_back({{dx + (min_x + max_x) / 2, title_y}, {0, 1}, std::string(Say(in.language, "Вид вдоль B")),
                          LabelKind::Caption});

  std::vector<Point> all;
  for (const ScenePath& path : scene.paths) all.insert(all.end(), path.points.begin(), path.points.end());
  scene.extent = ExtentOfPoints(all);
  return scene;
}

}  // namespace pertrak
