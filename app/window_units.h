// The unit the window's lengths are typed in, for the whole program:
// millimetres, or inches printed to the rounding chosen. As with the
// language, every run the window makes carries it in its ShopOptions, and
// the forms label their lengths and read their keys by it.
#pragma once

#include <QString>

#include "input/shop_options.h"
#include "output/fitting.h"

void SetWindowUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding);
pertrak::LengthUnit WindowUnit();
pertrak::InchRounding WindowRounding();

// Options with the window's language and unit, for the texts they decide.
pertrak::ShopOptions WindowTextOptions();
// A parameter's label in the window's language and unit: "H, дюйм".
QString WindowParameterLabel(const pertrak::FittingParameter& parameter);

// The key filter of a length field: in millimetres FilterKey's; in inches
// also the foot and inch marks, the slash, the hyphen and the space that
// 5'10 3/16" and 12-1/2 are typed with.
char FilterLengthKey(char typed);

// Every parameter of `info` at its default, its lengths and sections in
// `unit`.
pertrak::ParameterTexts DefaultTextsIn(const pertrak::FittingInfo& info, pertrak::LengthUnit unit);
