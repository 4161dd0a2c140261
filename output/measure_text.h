// Lengths, areas and masses as the reports, the drawings and the paper
// print them, in the unit the lengths were typed in: millimetres, square
// metres and kilograms as each text has always printed them, or inches
// (fractions to the options' rounding, or decimal inches), square feet and
// pounds. The thickness and the angles are decimals in either unit.
#pragma once

#include <string>
#include <string_view>

#include "input/language.h"
#include "input/shop_options.h"

namespace pertrak {

// Options that print as a text kept apart from its run says: its
// language, and the unit and rounding of its lengths.
ShopOptions PrintedIn(Language language, LengthUnit unit, InchRounding rounding);

// `mm` as `in_mm` prints it, or in inches with its inch mark: 12-1/2".
std::string LengthIn(double mm, const ShopOptions& options, std::string (*in_mm)(double));
// An area in square metres as `in_m2` prints it, or in square feet with
// three places.
std::string AreaIn(double square_metres, const ShopOptions& options, std::string (*in_m2)(double));
// A mass in kilograms as `in_kg` prints it, or in pounds with three places.
std::string MassIn(double kilograms, const ShopOptions& options, std::string (*in_kg)(double));

// The length's word after a value: "мм" / "mm", or empty in inches, whose
// values carry their mark.
std::string_view LengthWord(const ShopOptions& options);

// The line the report says once in inches: "Длины в дюймах, с точностью
// до 1/16"; площади в кв. футах, массы в фунтах." Empty in millimetres.
std::string UnitLine(const ShopOptions& options);

}  // namespace pertrak
