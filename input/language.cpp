/*
 * Converts between the two languages and their codes; matching is exact, so "RU" yields nullopt,
 * not Russian.
 */
#include "input/language.h"

namespace pertrak {

std::optional<Language> LanguageNamed(std::string_view code) {
  if (code == "ru") return Language::Russian;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return language == Language::English ? "en" : "ru";
}

}  // namespace pertrak
