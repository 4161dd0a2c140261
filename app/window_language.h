// The window's language, for the whole program: Russian (as the window
// was laid out) or English. English installs the window's own English
// translation (pertrak_en.qm, built from resources/translations); Russian
// installs Qt's own Russian for its buttons and dialogs, and the window's
// texts are their Russian sources. The core's texts follow it through
// ShopOptions::language and Say.
#pragma once

#include <QString>
#include <string_view>

#include "input/language.h"

// Installs the translators for `language` (none changes while it stays).
void SetWindowLanguage(pertrak::Language language);
pertrak::Language WindowLanguage();

// A text of the core, named by its Russian, in the window's language.
QString CoreText(std::string_view russian);
