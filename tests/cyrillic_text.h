// Telling whether a message has a line in Russian.
#pragma once

#include <string_view>

namespace pertrak::testing {

// Letters of the Russian alphabet, encoded as UTF-8 (U+0410 to U+044F and
// Ё, ё).
inline bool HasCyrillic(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((lead == 0xD0 && next >= 0x90 && next <= 0xBF) || (lead == 0xD1 && next >= 0x80 && next <= 0x8F) ||
        (lead == 0xD0 && next == 0x81) || (lead == 0xD1 && next == 0x91)) {
      return true;
    }
  }
  return false;
}

}  // namespace pertrak::testing
