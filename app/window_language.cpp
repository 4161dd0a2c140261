/*
 * Keeps one language for the whole program and swaps the application's Qt translators to match it.
 * SetWindowLanguage takes out the other language's translator and installs the chosen one; Loaded
 * makes each when first needed and then reuses it. CoreText does not go through Qt's translators
 * but hands the same current language to Say.
 */
#include "app/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "input/say.h"

namespace {

pertrak::Language current = pertrak::Language::Russian;
bool installed = false;
// Owned by the application, so that they outlive every window.
QPointer<QTranslator> qt_russian;
QPointer<QTranslator> window_english;

QTranslator* Loaded(QPointer<QTranslator>& kept, bool english) {
  if (kept == nullptr) {
    kept = new QTranslator(QCoreApplication::instance());
    const bool loaded =
        english ? kept->load(QStringLiteral(":/pertrak/translations/pertrak_en.qm"))
                : kept->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The object name records a failed load, so later calls return null at once instead of trying
    // the file again.
    if (!loaded) kept->setObjectName(QStringLiteral("unloaded"));
  }
  return kept->objectName() == QLatin1String("unloaded") ? nullptr : kept.data();
}

}  // namespace

void SetWindowLanguage(pertrak::Language language) {
  // current starts as Russian, so without installed a first call for Russian would return here and
  // Qt's Russian texts would not be installed.
  if (installed && language == current) return;
  current = language;
  installed = true;
  const bool english = language == pertrak::Language::English;
  QTranslator* drop = Loaded(english ? qt_russian : window_english, !english);
  if (drop != nullptr) QCoreApplication::removeTranslator(drop);
  if (QTranslator* take = Loaded(english ? window_english : qt_russian, english)) {
    QCoreApplication::installTranslator(take);
  }
}

pertrak::Language WindowLanguage() { return current; }

QString CoreText(std::string_view russian) {
  const std::string_view said = pertrak::Say(current, russian);
  return QString::fromUtf8(said.data(), static_cast<qsizetype>(said.size()));
}
