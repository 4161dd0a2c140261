// Texts from outside shown back to the user: never a control character
// that could steer a terminal, never bytes a terminal cannot show.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

// A rejected text: at most its first 40 bytes (cut at a character's
// start) and "..." after them, with control characters but the tab
// written as \xHH.
std::string ShownText(std::string_view text);

// A file's path or any other echoed text, whole: control characters (the
// tab too) and bytes that are not UTF-8 written as \xHH.
std::string ShownPath(std::string_view text);

}  // namespace pertrak
