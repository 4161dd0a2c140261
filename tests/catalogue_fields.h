// The window tests' way to the catalogue's forms: the «Деталь» menu's
// action of a fitting, and a catalogue form's fields by parameter name.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "output/fitting_catalogue.h"

namespace pertrak::testing {

// The «Деталь» menu's action of the catalogue's fitting `id`.
inline QAction* FittingAction(const TForm1& window, std::string_view id) {
  const std::vector<pertrak::Fitting> catalogue = pertrak::FittingCatalogue();
  for (std::size_t k = 0; k < catalogue.size(); ++k) {
    if (catalogue[k].info.id == id) return window.actions().fittings.at(k);
  }
  ADD_FAILURE() << "no fitting " << id;
  return window.actions().fittings.at(0);
}

// A field of a catalogue form, by its parameter's name.
inline QLineEdit* Param(const QWidget* panel, const char* name) {
  QLineEdit* field = panel->findChild<QLineEdit*>(QStringLiteral("Param_%1").arg(QLatin1String(name)));
  if (field == nullptr) ADD_FAILURE() << "no field " << name;
  return field;
}
inline QComboBox* Choice(const QWidget* panel, const char* name) {
  QComboBox* box = panel->findChild<QComboBox*>(QStringLiteral("Param_%1").arg(QLatin1String(name)));
  if (box == nullptr) ADD_FAILURE() << "no choice " << name;
  return box;
}

}  // namespace pertrak::testing
