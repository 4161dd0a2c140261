// The start-up form's eight fields: which edit holds which dimension,
// their texts as typed, and the texts the rectangular fitting runs with.
#pragma once

#include <optional>

#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/fitting.h"

namespace Ui {
class TForm1;
}
class QLineEdit;

// The eight fields in the form's own order.
inline constexpr pertrak::Field kFormFields[] = {
    pertrak::Field::A1, pertrak::Field::B1, pertrak::Field::A2, pertrak::Field::B2,
    pertrak::Field::A3, pertrak::Field::B3, pertrak::Field::H,  pertrak::Field::S};

QLineEdit* FieldEditOf(const Ui::TForm1& ui, pertrak::Field field);
pertrak::FieldTexts ReadFields(const Ui::TForm1& ui);
// Puts every field's text of `texts` in its edit.
void WriteFields(const Ui::TForm1& ui, const pertrak::FieldTexts& texts);
// The rectangular fitting's parameters: the fields' texts, with the seam
// and what the sizes measure as the shop options say.
pertrak::ParameterTexts RectTexts(const pertrak::FieldTexts& fields, const pertrak::ShopOptions& options);

// The texts typed in `from` written in `to` (ParameterTextIn); a text that
// does not read in `from` stays as typed.
pertrak::FieldTexts FieldsIn(const pertrak::FieldTexts& texts, pertrak::LengthUnit from, pertrak::LengthUnit to);
// The texts typed in `unit` as the millimetres the checks read; in inches
// a text that is no length is refused naming its field, with `texts` left
// as they were.
std::optional<pertrak::ResultFailure> FieldsInMillimetres(pertrak::FieldTexts& texts, pertrak::LengthUnit unit);
// The line above the fields and each field's tooltip in the window's
// language and unit.
void LabelFields(const Ui::TForm1& ui);
