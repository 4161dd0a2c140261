// The pattern at 1:1 in millimetres as a DXF drawing for cutting machines:
// the outline as one closed polyline on layer CUT, the fold lines M-0, M1-1
// and M3-3 on layer FOLD, the point names as small texts on layer TEXT.
#pragma once

#include <string>

#include "output/pattern_scene.h"
#include "geometry/pattern_layout.h"
#include "output/file_write.h"
#include "input/length_unit.h"

namespace pertrak {

WriteResult WriteDxf(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch = nullptr);
// Every closed outline as a polyline on CUT, folds on FOLD, marking lines
// on MARK (a layer only a drawing with marks has), names on TEXT.
// In inches every coordinate is in decimal inches and the header's
// $INSUNITS says inches (1), as it says millimetres (4) otherwise.
WriteResult WriteDxf(const std::string& path, const PatternScene& scene,
                     const TemporaryFileWatch* watch = nullptr, LengthUnit unit = LengthUnit::Millimetres);

}  // namespace pertrak
