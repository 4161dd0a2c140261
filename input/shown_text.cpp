/*
 * Makes outside text and computed numbers fit to print in messages. ShownText shortens and escapes
 * a rejected value, while ShownPath keeps the whole text and uses Utf8Length to decide which bytes
 * to copy and which to escape. ShownFixed rounds to a set number of significant digits before
 * formatting.
 */
#include "input/shown_text.h"

#include <cstddef>

#include "input/float_text.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

// Counts bytes of the input, not characters; escapes and the "..." can make the result longer.
constexpr std::size_t kShownBytes = 40;

// Taking an unsigned char keeps both table indexes within 0 to 15. Byte 0x1b is written as \x1b.
void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

// `at` must be less than the text's size, as the first byte is read unchecked.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(at);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  // The allowed range of the second byte. Narrowing it for four lead bytes shuts out overlong
  // forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the next bytes are read, since a sequence may be cut off by the end of the
  // text.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string ShownText(std::string_view text) {
  std::size_t end = text.size();
  const bool cut = end > kShownBytes;
  if (cut) {
    // text[end] is the first byte left out. If a two-byte character occupies bytes 39 and 40,
    // `end` moves back to 39 and the character is dropped whole.
    end = kShownBytes;
    // Never split a UTF-8 sequence: back up to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      AppendEscaped(shown, c);
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (cut) shown += "...";
  return shown;
}

std::string ShownPath(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    // A bad byte is escaped alone and decoding resumes at the next one, so a valid character after
    // it is still shown.
    if (length == 0 || c < 0x20 || c == 0x7f) {
      AppendEscaped(shown, c);
      ++i;
    } else {
      shown.append(text.substr(i, length));
      i += length;
    }
  }
  return shown;
}

std::string ShownFixed(double value, int decimals) {
  return FormatFixed(RoundedToDigits(value, kShownDigits), 9, decimals);
}

}  // namespace pertrak
