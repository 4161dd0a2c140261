#include "output/elbow_strip.h"

#include <algorithm>
#include <cmath>

#include "geometry/checked_math.h"
#include "geometry/vector3.h"
#include "input/say.h"
#include "output/general_report.h"
#include "output/measure_text.h"
#include "output/shop_report.h"
#include "output/strip_edge.h"

namespace pertrak {
namespace {

using LD = long double;

// Whether the gores' seams face the throat and the heel in turn.
bool SeamsAlternate(const ElbowFrames& frames) {
  for (std::size_t k = 0; k < frames.gores.size(); ++k) {
    const double wanted = k % 2 == 0 ? 180 : 0;
    if (frames.gores[k].seam_deg != wanted) return false;
  }
  return true;
}

}  // namespace

std::optional<GoreStrip> NestGores(const ElbowCalculation& elbow) {
  const ElbowFrames& frames = elbow.frames;
  if (!frames.strip || !SeamsAlternate(frames)) return std::nullopt;
  GoreStrip out;
  out.strip = *frames.strip;
  const LD width = frames.strip->width;
  for (std::size_t k = 0; k < frames.gores.size(); ++k) {
    const ElbowGore& gore = frames.gores[k];
    const GeneralPiece& piece = elbow.all.pieces[k];
    // The seam's ruling: the first bottom and top points struck.
    const Point& o = piece.bottom_edge.front();
    const Point& t = piece.top_edge.front();
    const LD length = Hypot(LD(t.x) - o.x, LD(t.y) - o.y);
    const LD ux = (LD(t.x) - o.x) / length, uy = (LD(t.y) - o.y) / length;
    // Where the seam's bottom point lies along the strip.
    const Vector3 from_start = Sub(piece.points.front().space, gore.axis_start);
    const LD y0 = LD(gore.strip_at) + Dot(from_start, gore.direction);
    // Turned so that the seam runs along +y; the piece then lies either
    // right of its seam or left of it, and is moved onto the strip.
    auto across = [&](const Point& p) { return uy * (LD(p.x) - o.x) - ux * (LD(p.y) - o.y); };
    const LD x0 = across(piece.bottom_edge.back()) < 0 ? width : 0;
    auto place = [&](const std::vector<Point>& edge) {
      std::vector<Point> moved;
      moved.reserve(edge.size());
      for (const Point& p : edge) {
        const LD along = ux * (LD(p.x) - o.x) + uy * (LD(p.y) - o.y);
        moved.push_back({Store(x0 + across(p)), Store(y0 + along)});
      }
      return moved;
    };
    out.gores.push_back({place(piece.bottom_edge), place(piece.top_edge)});
  }
  return out;
}

namespace {

// The middle of the gore's band on the strip where the band is widest,
// kept a fifth of the strip's width inside its ends, so that the number
// stands inside the strip even where a band is widest at an end.
Point Widest(const StripGore& g, double width) {
  LD best_x = 0, best_height = -1, best_middle = 0;
  const EdgeHeights start(g.start_edge), end(g.end_edge);
  const double inside = width / 5;
  for (const std::vector<Point>* edge : {&g.start_edge, &g.end_edge}) {
    for (const Point& point : *edge) {
      const Point p{std::clamp(point.x, inside, width - inside), point.y};
      const LD low = start.At(p.x), high = end.At(p.x);
      if (high - low > best_height) {
        best_height = high - low;
        best_x = p.x;
        best_middle = (low + high) / 2;
      }
    }
  }
  return {Store(best_x), Store(best_middle)};
}

}  // namespace

void AddStripGroup(PatternScene& scene, const GoreStrip& s, const ShopOptions& options) {
  const bool empty = scene.paths.empty();
  // As far from the pieces as they are from each other.
  const double left = empty ? 0 : scene.extent.max_x + std::max(kPieceGap, s.strip.width / 10);
  const double bottom = empty ? 0 : scene.extent.min_y;
  auto at = [&](const Point& p) { return Point{p.x + left, p.y + bottom}; };
  const double w = s.strip.width, l = s.strip.length;
  scene.paths.push_back({LineKind::Cut, {at({0, 0}), at({w, 0}), at({w, l}), at({0, l})}, true});
  for (std::size_t k = 0; k < s.gores.size(); ++k) {
    const StripGore& g = s.gores[k];
    // Each curve once: the strip's ends are its first and last edges.
    if (k + 1 < s.gores.size()) {
      ScenePath cut{LineKind::Cut, {}, false};
      for (const Point& p : g.end_edge) cut.points.push_back(at(p));
      scene.paths.push_back(std::move(cut));
    }
    // The number goes where the gore is widest along the strip, so that
    // even a half gore's narrow band has room for it.
    const Point best = Widest(g, w);
    scene.labels.push_back({at(best), {0, 1}, "#" + std::to_string(k + 1), LabelKind::Caption});
  }
  const std::string size = LengthIn(w, options, ShownLength) + " × " + LengthIn(l, options, ShownLength);
  scene.blanks.push_back({{left, left + w, bottom, bottom + l}, size});
  scene.labels.push_back(
      {at({w / 2, l}), {0, 1}, SayWith(options.language, "Полоса {}", {size}), LabelKind::Caption});
  std::vector<Point> drawn;
  for (const ScenePath& path : scene.paths) drawn.insert(drawn.end(), path.points.begin(), path.points.end());
  scene.extent = ExtentOfPoints(drawn);
}

PatternScene MakeElbowScene(const ElbowCalculation& elbow, PatternScene* paper) {
  // The gores are long and low: one above the other.
  PatternScene scene = MakeGeneralScene(elbow.all, true);
  if (const std::optional<GoreStrip> strip = NestGores(elbow)) {
    const ShopOptions options = CuttingOptions(elbow.all.input);
    AddStripGroup(scene, *strip, options);
    if (paper) AddStripGroup(*paper, *strip, options);
  }
  return scene;
}

}  // namespace pertrak
