// A drawing in the unit of its files: the script, the DXF and the SVG are
// full size in millimetres, or in decimal inches when the lengths were
// typed in inches.
#pragma once

#include "input/length_unit.h"
#include "output/pattern_scene.h"

namespace pertrak {

// A length of `mm` millimetres in `unit`: itself, or mm / 25.4 worked in
// extended precision and rounded once.
double InUnit(double mm, LengthUnit unit);

// `scene` with every point, extent and blank in `unit` (directions as they
// are).
PatternScene SceneIn(const PatternScene& scene, LengthUnit unit);

}  // namespace pertrak
