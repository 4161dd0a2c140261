/*
 * Converts a whole scene from millimetres to the unit of its files by passing coordinates through
 * InUnit, the single place where the division is done.
 */
#include "output/scene_units.h"

#include "input/inch_text.h"

namespace pertrak {
namespace {

Point In(Point p, LengthUnit unit) { return {InUnit(p.x, unit), InUnit(p.y, unit)}; }

Extent In(const Extent& e, LengthUnit unit) {
  return {InUnit(e.min_x, unit), InUnit(e.max_x, unit), InUnit(e.min_y, unit), InUnit(e.max_y, unit)};
}

}  // namespace

double InUnit(double mm, LengthUnit unit) {
  if (unit == LengthUnit::Millimetres) return mm;
  return static_cast<double>(static_cast<long double>(mm) / kMillimetresPerInch);
}

PatternScene SceneIn(const PatternScene& scene, LengthUnit unit) {
  if (unit == LengthUnit::Millimetres) return scene;
  // Works on a copy, so the caller's scene stays in millimetres; whatever is not reassigned below,
  // such as a path's kind and closed flag, carries over as it is.
  PatternScene out = scene;
  for (ScenePath& path : out.paths) {
    for (Point& p : path.points) p = In(p, unit);
  }
  for (SceneLabel& label : out.labels) label.at = In(label.at, unit);
  out.extent = In(scene.extent, unit);
  for (SceneBlank& blank : out.blanks) blank.rect = In(blank.rect, unit);
  for (auto& [from, to] : out.seams) {
    from = In(from, unit);
    to = In(to, unit);
  }
  return out;
}

}  // namespace pertrak
