/*
 * Carries the eight texts between the form's edits and the calculation's text structures. Reading
 * and writing both find an edit through FieldEditOf(), while RectTexts() works on texts already
 * read and needs no form.
 */
#include "app/rect_fields.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>

#include "ui_Form1.h"

QLineEdit* FieldEditOf(const Ui::TForm1& ui, pertrak::Field field) {
  QLineEdit* const edits[] = {ui.EditA1, ui.EditB1, ui.EditA2, ui.EditB2,
                              ui.EditA3, ui.EditB3, ui.EditH,  ui.EditS};  // as kFormFields
  // A field's index in kFormFields is its index in edits, so both lists must keep one order: H has
  // index 6, which is EditH. The field must be in kFormFields, since a failed search would give 8,
  // past the last edit.
  return edits[std::find(std::begin(kFormFields), std::end(kFormFields), field) - std::begin(kFormFields)];
}

pertrak::FieldTexts ReadFields(const Ui::TForm1& ui) {
  pertrak::FieldTexts texts;
  for (pertrak::Field f : kFormFields) pertrak::TextOf(texts, f) = FieldEditOf(ui, f)->text().toStdString();
  return texts;
}

void WriteFields(const Ui::TForm1& ui, const pertrak::FieldTexts& texts) {
  // In the order a job lists them, so that each field's change is seen
  // with the fields before it already in place.
  for (pertrak::Field f : {pertrak::Field::H, pertrak::Field::S, pertrak::Field::A1, pertrak::Field::B1,
                           pertrak::Field::A2, pertrak::Field::B2, pertrak::Field::A3, pertrak::Field::B3}) {
    FieldEditOf(ui, f)->setText(QString::fromStdString(pertrak::TextOf(texts, f)));
  }
}

pertrak::ParameterTexts RectTexts(const pertrak::FieldTexts& fields, const pertrak::ShopOptions& options) {
  pertrak::ParameterTexts texts;
  for (pertrak::Field f : kFormFields) texts[std::string(pertrak::FieldName(f))] = pertrak::TextOf(fields, f);
  texts["seam"] = pertrak::CutName(options.seam);
  texts["dims"] = std::string(pertrak::DimsMeasureName(options.dims));
  return texts;
}
