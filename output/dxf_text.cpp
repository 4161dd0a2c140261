/*
 * Walks the UTF-8 text one lead byte at a time, decoding each longer sequence to its code point
 * before escaping it.
 */
#include "output/dxf_text.h"

#include <cstdio>

namespace pertrak {

std::string DxfText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Bytes D0 90 have length 2: D0 & 1F is 10 hex, then 10 << 6 | 10 gives 410, written as
    // \U+0410.
    unsigned code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\\U+%04X", code);
    out += escaped;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace pertrak
