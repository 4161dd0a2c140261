// Texts as a DXF R2000 drawing holds them: ASCII as it is, every other
// character as \U+XXXX, which readers turn back whatever the drawing's code
// page. The native DXF writer and the web page's write the same bytes.
#pragma once

#include <string>

namespace pertrak {

std::string DxfText(const std::string& utf8);

// The height of the drawing's texts, mm.
inline constexpr double kDxfTextHeight = 5.0;

}  // namespace pertrak
