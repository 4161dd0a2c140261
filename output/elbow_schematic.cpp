/*
 * Draws two side views as scenes of paths and labels: the segmented elbow, whose outlines come
 * from the frames PlaceElbow returns, and the duct cut at an angle, worked out here from tangents.
 * Both add their paths first, then call Close to measure them, and only then place the caption,
 * which stands above the measured extent. A path added after Close would be left out of the extent
 * and could run through the caption.
 */
#include "output/elbow_schematic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "input/number_text.h"
#include "input/say.h"
#include "output/measure_text.h"

namespace pertrak {
namespace {

// A typed size or angle as the form shows it: at most two decimals, no
// trailing zeros.
std::string Shown(double v) {
  std::string text = FormatFixed(v, 9, 2);
  // Zeros are stripped only behind a decimal point: "12.50" becomes "12.5" and "400.00" becomes
  // "400", but a plain "400" must not shrink to "4". A text with an exponent is left alone, since
  // its last zeros may belong to the exponent.
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The cut's edge in the plane of the bend: +1 at the throat, -1 at the heel.
Point Edge(const PlacedSection& s, int side) {
  // The half size along A is multiplied by the cut's stretch, because a slanting cut through the
  // duct is longer than its square section. Space x and z become the drawing's x and y.
  const long double reach = side * s.stretch_a * s.shape.a;
  return {static_cast<double>(s.centre.x + reach * s.a_axis.x),
          static_cast<double>(s.centre.z + reach * s.a_axis.z)};
}

// Points of the circle about `centre` of radius `r`, from the turn `from`
// to `to` (radians, 0 pointing to -x, turning toward +y).
std::vector<Point> Arc(Point centre, double r, double from, double to) {
  // An even number, so that one point falls exactly halfway: 49 points, with number 24 at half the
  // turn, where the angle's label is hung.
  constexpr int kChords = 48;
  std::vector<Point> points;
  for (int k = 0; k <= kChords; ++k) {
    const double t = from + (to - from) * k / kChords;
    // At turn 0 the point is r to the left of the centre, at 90° it is r above it, so the arc
    // starts upward and bends right.
    points.push_back({centre.x - r * std::cos(t), centre.y + r * std::sin(t)});
  }
  return points;
}

// A typed size as the sketch shows it: as the form shows it, or in inches.
std::string ShownSize(double mm, const ShopOptions& options) { return LengthIn(mm, options, Shown); }

// Labels are not counted, and any earlier extent is replaced.
void Close(PatternScene& scene) {
  std::vector<Point> all;
  for (const ScenePath& path : scene.paths) all.insert(all.end(), path.points.begin(), path.points.end());
  scene.extent = ExtentOfPoints(all);
}

}  // namespace

PatternScene ElbowSchematicScene(const ElbowInput& in, const ShopOptions& options) {
  const Language language = options.language;
  const SectionShape from = ShapeOf(in.section, 0);
  const SectionShape to = in.to ? ShapeOf(*in.to, 0) : from;
  const ElbowFrames e = PlaceElbow(from, to, in.angle_deg, in.gores, in.radius, in.seam_deg);
  PatternScene scene;
  std::vector<Point> axes;
  for (const ElbowGore& g : e.gores) {
    // The corners go round the gore: heel and throat of its start, then throat and heel of its
    // end. Listing the end heel first would cross the outline over itself.
    scene.paths.push_back(
        {LineKind::Cut, {Edge(g.start, -1), Edge(g.start, 1), Edge(g.end, 1), Edge(g.end, -1)}, true});
    // Each gore gives its axis start and the last one also its end, so 5 gores make a line of 6
    // points.
    axes.push_back({g.axis_start.x, g.axis_start.z});
  }
  axes.push_back({e.gores.back().axis_end.x, e.gores.back().axis_end.z});
  scene.paths.push_back({LineKind::Fold, axes, false});

  const double angle = in.angle_deg * std::numbers::pi / 180;
  const Point centre{e.centre.x, e.centre.z};
  const std::vector<Point> arc = Arc(centre, in.radius, 0, angle);
  scene.paths.push_back({LineKind::Roll, arc, false});
  scene.paths.push_back({LineKind::Check, {centre, arc.front()}, false});
  scene.paths.push_back({LineKind::Check, {centre, arc.back()}, false});
  const double mark = 0.3 * in.radius;
  const std::vector<Point> angle_arc = Arc(centre, mark, 0, angle);
  scene.paths.push_back({LineKind::Check, angle_arc, false});

  // R beneath the first radius, the angle outside its arc's middle, the
  // title above everything.
  scene.labels.push_back(
      {{(centre.x + arc.front().x) / 2, centre.y}, {0, -1}, "R " + ShownSize(in.radius, options), LabelKind::Point});
  const Point middle = angle_arc[angle_arc.size() / 2];
  // The direction points from the bend's centre outward at half the turn, using Arc's convention:
  // for 90° it is about (-0.71, 0.71), up and to the left.
  scene.labels.push_back(
      {middle, {-std::cos(angle / 2), std::sin(angle / 2)}, Shown(in.angle_deg) + "°", LabelKind::Point});
  Close(scene);
  const Extent& x = scene.extent;
  // Six hundredths of the larger side; the tiny floor keeps the gap above zero.
  const double over = 0.06 * std::max({x.max_x - x.min_x, x.max_y - x.min_y, 1e-9});
  scene.labels.push_back({{(x.min_x + x.max_x) / 2, x.max_y + over},
                          {0, 1},
                          SayWith(language, "Отвод: звеньев {}, β = {}°", {std::to_string(in.gores), Shown(e.beta_deg)}),
                          LabelKind::Caption});
  return scene;
}

PatternScene MitreSchematicScene(const MitreInput& in, const ShopOptions& options) {
  const Language language = options.language;
  PatternScene scene;
  const double half = in.section.A / 2;
  const double radians = std::numbers::pi / 180;
  // How far the cut rises or falls at the duct's side: A of 400 at 30° gives 200 × 0.577, about
  // 115 mm, so the bottom runs from +115 at -A to -115 at +A.
  const double bottom = half * std::tan(in.bottom_deg * radians);
  const double top = half * std::tan(in.top_deg * radians);
  // The bottom plane falls toward +A for a positive angle, the top one rises.
  const Point bottom_minus{-half, bottom}, bottom_plus{half, -bottom};
  const Point top_minus{-half, in.H - top}, top_plus{half, in.H + top};
  scene.paths.push_back({LineKind::Cut, {bottom_minus, bottom_plus, top_plus, top_minus}, true});
  // Either end may be the lower or the higher one, depending on the angle's sign.
  const double low = std::min(bottom_minus.y, bottom_plus.y), high = std::max(top_minus.y, top_plus.y);
  const double size = std::max({2 * half, high - low, 1e-9});
  const double over = 0.06 * size;
  scene.paths.push_back({LineKind::Roll, {{0, low - over}, {0, high + over}}, false});
  scene.paths.push_back({LineKind::Roll, {{-half - over, 0}, {half + over, 0}}, false});
  scene.paths.push_back({LineKind::Roll, {{-half - over, in.H}, {half + over, in.H}}, false});
  // The square lines reach one `over` past the outline, so at two the dimension line and its short
  // ticks stand clear of them.
  const double dim_x = -half - 2 * over, tick = 0.25 * over;
  scene.paths.push_back({LineKind::Check, {{dim_x, 0}, {dim_x, in.H}}, false});
  scene.paths.push_back({LineKind::Check, {{dim_x - tick, 0}, {dim_x + tick, 0}}, false});
  scene.paths.push_back({LineKind::Check, {{dim_x - tick, in.H}, {dim_x + tick, in.H}}, false});

  scene.labels.push_back({{dim_x, in.H / 2}, {-1, 0}, "H " + ShownSize(in.H, options), LabelKind::Point});
  scene.labels.push_back({bottom_plus, {1, 0}, SayWith(language, "низ {}°", {Shown(in.bottom_deg)}), LabelKind::Point});
  scene.labels.push_back({top_plus, {1, 0}, SayWith(language, "верх {}°", {Shown(in.top_deg)}), LabelKind::Point});
  Close(scene);
  // The extent includes the dimension line on the left, so the caption is centred on the whole
  // drawing, not on the duct.
  scene.labels.push_back({{(scene.extent.min_x + scene.extent.max_x) / 2, scene.extent.max_y + over},
                          {0, 1},
                          std::string(Say(language, "Вид вдоль B")),
                          LabelKind::Caption});
  return scene;
}

}  // namespace pertrak
