// The pattern at 1:1 as SVG: width and height in millimetres with a viewBox
// in millimetres, the cut line solid, fold lines dashed, point labels and a
// 100 mm scale bar.
#pragma once

#include <string>

#include "geometry/pattern_layout.h"
#include "output/file_write.h"

namespace pertrak {

WriteResult WriteSvg(const std::string& path, const PatternLayout& layout);

}  // namespace pertrak
