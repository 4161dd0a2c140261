// The form of a fitting made from its parameters: one labelled field for
// each, in the fitting's order (a number field for a length, an angle or a
// count; a line for a section; a list for a choice), each with a tooltip
// saying what it measures and its bounds; the Calculate button under them;
// and, to their right, the fitting's schematic drawn from the texts as
// they are typed. Enter in any field asks for the calculation, as the
// button does.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "output/fitting.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FittingSchematic;

class ParameterForm : public QWidget {
  Q_OBJECT

 public:
  explicit ParameterForm(const pertrak::Fitting& fitting, QWidget* parent = nullptr);

  const pertrak::FittingInfo& Info() const;
  // Every parameter, as typed, commas made points; a choice's value.
  pertrak::ParameterTexts Texts() const;
  // Fills every field; a parameter left out gets its default text, and a
  // choice is selected by its value.
  void SetTexts(const pertrak::ParameterTexts& texts);
  // Focuses the field of the parameter `name` and marks it as refused;
  // "" clears the mark.
  void MarkRefused(const std::string& name);
  // Disables the Calculate button (and Enter) while a calculation runs.
  void SetBusy(bool busy);
  // The title, the labels, the tooltips, the choices and the button in the
  // window's language.
  void Relabel();

 signals:
  void TextsChanged();        // any field edited (by the user or SetTexts)
  void CalculateRequested();  // Enter in any field, or the Calculate button

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    const pertrak::FittingParameter* parameter = nullptr;
    QLabel* label = nullptr;
    QLineEdit* line = nullptr;   // a number or a section
    QComboBox* choice = nullptr;
    QWidget* field() const;
  };

  void Edited();
  void AskCalculate();
  // Shows `text` in a choice's list, selecting its value, or an item of
  // its own for a value the list does not hold.
  static void SelectChoice(const Row& row, const std::string& text);

  pertrak::FittingInfo info_;
  QLabel* title_ = nullptr;
  std::vector<Row> rows_;
  QPushButton* calculate_ = nullptr;
  FittingSchematic* schematic_ = nullptr;
  QWidget* refused_ = nullptr;
  bool filling_ = false;
  bool busy_ = false;
};
