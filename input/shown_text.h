// Texts from outside shown back to the user: never a control character
// that could steer a terminal, never bytes a terminal cannot show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pertrak {

// A rejected text: at most its first 40 bytes (cut at a character's
// start) and "..." after them, with control characters but the tab
// written as \xHH.
std::string ShownText(std::string_view text);

// The length of the UTF-8 character at `at`, or 0 when the bytes there
// are not one (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text, std::size_t at);

// A file's path or any other echoed text, whole: control characters (the
// tab too) and bytes that are not UTF-8 written as \xHH.
std::string ShownPath(std::string_view text);

// The significant digits a computed value keeps before it is printed in
// the lines the shop options, the bench figures and the general
// transition add. Its last bits depend on the platform's extended
// precision (the x87's 64-bit significand, or IEEE quad in WebAssembly).
// Twelve digits are far more than a shop measures and fewer than the two
// platforms agree on, so the printed digits part only for a value that
// lies within that disagreement of a twelve-digit rounding edge.
inline constexpr int kShownDigits = 12;

// A computed value in such a line: the stored double rounded to
// kShownDigits significant digits (the double nearest that decimal), then
// written as FormatFixed(v, 9, decimals) writes it.
std::string ShownFixed(double value, int decimals);

}  // namespace pertrak
