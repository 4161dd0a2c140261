// The core's texts in the language asked for. A text is named by its
// Russian, exactly as the Russian output prints it, so that Russian output
// never goes through a table; the English is looked up in the catalogue
// (input/english/*.inc), sorted once at compile time.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "input/language.h"

namespace pertrak {

// `russian` itself in Russian; its English in English, or `russian` again
// when the catalogue lacks it (which the English tests look for).
std::string_view Say(Language language, std::string_view russian);

// A sentence with values in it. The Russian template has a "{}" for each
// value, in order; the English one may take them in its own order, as
// "{1}", "{2}", ... (1 is the first value), or in order as "{}".
std::string SayWith(Language language, std::string_view russian_template,
                    std::initializer_list<std::string_view> values);

// Whether the catalogue has `russian`.
bool HasEnglish(std::string_view russian);

}  // namespace pertrak
