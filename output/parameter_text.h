// A fitting's parameters as the front ends show them in the unit the
// lengths are typed in: the label with its unit, and the texts of lengths
// and sections written again in the other unit, so that a form switched
// from millimetres to inches (or back) keeps the same piece.
#pragma once

#include <optional>
#include <string>

#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak {

// The parameter's label in the options' language, a length's unit the
// options' unit: "H, мм" / "H, mm" in millimetres, "H, дюйм" / "H, in" in
// inches. Every other label (a section, an angle, a choice) as the
// language says it.
std::string ParameterLabel(const FittingParameter& parameter, const ShopOptions& options);

// The parameter's bounds in the options' language and unit: in inches
// the few sizes the bounds name in millimetres (the largest duct's
// 100000, the sheet's 0.1 and 100) and the sections' examples are said in
// inches ("at most 3937\"", "20x24 (rectangle)").
std::string ParameterBounds(const FittingParameter& parameter, const ShopOptions& options);

// A length of `mm` as it is typed in `unit`: millimetres as the shortest
// decimal that reads back as the same double ("299.5"); inches as a
// fraction when the length is a whole number of 1/64" ("11-13/16", "12",
// "-3-1/2"), otherwise as decimal inches rounded to four places, without
// the zeros that end them ("11.811"). No inch mark: a form's text.
std::string LengthTyped(double mm, LengthUnit unit);

// The text of `parameter` typed in `from`, written in `to`: a length as
// LengthTyped writes it, a section with each size so ("d11-13/16",
// "23.622x19.685r2"). Any other kind, a blank text, or the same unit
// comes back as it is; nothing when the text does not read in `from`.
std::optional<std::string> ParameterTextIn(const FittingParameter& parameter, const std::string& text,
                                           LengthUnit from, LengthUnit to);

// Every text of `texts` that names a parameter of `info` written in `to`;
// a text that does not read in `from` stays as it was typed.
void ParameterTextsIn(const FittingInfo& info, ParameterTexts& texts, LengthUnit from, LengthUnit to);

}  // namespace pertrak
