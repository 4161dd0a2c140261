// The languages the program speaks. Russian is its own: every text is
// written in the code in Russian, as the program first printed it, and the
// English comes from one catalogue (say.h).
#pragma once

#include <optional>
#include <string_view>

namespace pertrak {

enum class Language { Russian, English };

// "ru" or "en", as typed after --lang and as jobs and settings keep it.
std::optional<Language> LanguageNamed(std::string_view code);
std::string_view LanguageCode(Language language);

}  // namespace pertrak
