/*
 * Carries the start-up form's eight sizes between its edits and the texts a calculation runs with.
 * Reading and writing leave the texts as typed; changing units is a separate step, FieldsIn
 * between any two units and FieldsInMillimetres on the way to the checks. FieldEditOf ties each
 * field to its edit, and the functions that touch the edits go through it.
 */
#include "app/rect_fields.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

#include "app/field_edit.h"
#include "app/window_units.h"
#include "output/parameter_text.h"
#include "output/unit_texts.h"
#include "ui_Form1.h"

// The field's position in kFormFields picks the edit, so both lists must keep one order: H is at
// index 6, where EditH stands. The field must be in the list, or the index runs past the array.
QLineEdit* FieldEditOf(const Ui::TForm1& ui, pertrak::Field field) {
  QLineEdit* const edits[] = {ui.EditA1, ui.EditB1, ui.EditA2, ui.EditB2,
                              ui.EditA3, ui.EditB3, ui.EditH,  ui.EditS};  // as kFormFields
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

// The sizes go in as given, with no change of unit, each under its FieldName.
pertrak::ParameterTexts RectTexts(const pertrak::FieldTexts& fields, const pertrak::ShopOptions& options) {
  pertrak::ParameterTexts texts;
  for (pertrak::Field f : kFormFields) texts[std::string(pertrak::FieldName(f))] = pertrak::TextOf(fields, f);
  texts["seam"] = pertrak::CutName(options.seam);
  texts["dims"] = std::string(pertrak::DimsMeasureName(options.dims));
  return texts;
}

// Each field is converted on its own, starting from a copy, so the result can mix converted texts
// with ones left as typed.
pertrak::FieldTexts FieldsIn(const pertrak::FieldTexts& texts, pertrak::LengthUnit from, pertrak::LengthUnit to) {
  pertrak::FittingParameter length;
  length.kind = pertrak::ParameterKind::Length;
  pertrak::FieldTexts out = texts;
  for (pertrak::Field f : kFormFields) {
    if (auto text = pertrak::ParameterTextIn(length, pertrak::TextOf(texts, f), from, to)) pertrak::TextOf(out, f) = *text;
  }
  return out;
}

std::optional<pertrak::ResultFailure> FieldsInMillimetres(pertrak::FieldTexts& texts, pertrak::LengthUnit unit) {
  // Millimetre texts pass unread, so a bad one is not refused here.
  if (unit == pertrak::LengthUnit::Millimetres) return std::nullopt;
  pertrak::FieldTexts mm = texts;
  // In the order the checks read the fields, so that the first refused is
  // the one they would name.
  for (pertrak::Field f : {pertrak::Field::S, pertrak::Field::A2, pertrak::Field::B2, pertrak::Field::A1,
                           pertrak::Field::B1, pertrak::Field::A3, pertrak::Field::B3, pertrak::Field::H}) {
    const std::string name(pertrak::FieldName(f));
    // Results collect in the copy `mm`, and `texts` is replaced only after all eight succeed. If
    // A2 and A1 are both unreadable, A2 is named and the S already converted is dropped.
    if (auto why = pertrak::LengthTextInMillimetres(name, pertrak::TextOf(texts, f), pertrak::TextOf(mm, f))) {
      return why;
    }
  }
  texts = std::move(mm);
  return std::nullopt;
}

void LabelFields(const Ui::TForm1& ui) {
  ui.LabelVvod->setText(WindowUnit() == pertrak::LengthUnit::Inches
                            ? QCoreApplication::translate("TForm1", "Введите размеры перехода в дюймах (12.5, 12-1/2, 5'10 3/16\") :")
                            : QCoreApplication::translate("TForm1", "Введите размеры перехода в мм (десятичный разделитель ТОЧКА) :"));
  // The cast is unchecked, so each of the eight edits must really be a FieldEdit.
  for (pertrak::Field f : kFormFields) static_cast<FieldEdit*>(FieldEditOf(ui, f))->SetDescription(FieldDescription(f));
}
