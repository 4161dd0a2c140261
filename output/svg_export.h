// The pattern at 1:1 as an SVG drawing: width, height and viewBox in
// millimetres, the outline solid, the folds dashed, the point names, and a
// 100 mm scale bar below. Coordinates are written with every digit needed
// to read back the same double, so no point moves, however large the piece.
#pragma once

#include <string>

#include "output/pattern_scene.h"
#include "geometry/pattern_layout.h"
#include "output/file_write.h"
#include "input/length_unit.h"

namespace pertrak {

WriteResult WriteSvg(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch = nullptr);
WriteResult WriteSvg(const std::string& path, const PatternScene& scene,
                     const TemporaryFileWatch* watch = nullptr, LengthUnit unit = LengthUnit::Millimetres);

// The SVG document itself; empty when the piece is too large for finite
// page coordinates.
std::string SvgDocument(const PatternLayout& layout);
std::string SvgDocument(const PatternScene& scene);
// The same in `unit`: in inches every coordinate and size in decimal
// inches (width and height too), with a 4-inch scale bar.
std::string SvgDocument(const PatternScene& scene, LengthUnit unit);

}  // namespace pertrak
