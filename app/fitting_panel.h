// A catalogue fitting's side of the window, in the place of the form laid
// out by hand: the fitting's parameter form (its fields, its Calculate
// button and its schematic), the New button, and the report of the result
// shown. While a result is shown the fields are locked, so that the result
// is always that of the texts on screen; New opens them again.
#pragma once

#include <QString>
#include <QWidget>

#include "output/fitting.h"

class ParameterForm;
class QPlainTextEdit;
class QPushButton;

class FittingPanel : public QWidget {
  Q_OBJECT

 public:
  explicit FittingPanel(const pertrak::Fitting& fitting, QWidget* parent = nullptr);

  ParameterForm* form() const { return form_; }
  QPushButton* calculate_button() const { return calculate_; }
  QPushButton* new_button() const { return new_; }
  QPlainTextEdit* report() const { return report_; }

  // Locks the fields and Calculate while a result is shown, or opens them.
  void SetCalculated(bool calculated);
  bool calculated() const { return calculated_; }
  // Calculate off for good (no settings file), saying why in `why`.
  void Block(const QString& why);
  // Its texts and its form's said again in the window's language.
  void Relabel();

 private:
  void Apply();

  ParameterForm* form_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPushButton* new_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  bool calculated_ = false;
  bool blocked_ = false;
};
