// The start-up form's eight fields: which edit holds which dimension,
// their texts as typed, and the texts the rectangular fitting runs with.
#pragma once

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
