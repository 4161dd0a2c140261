/*
 * Chooses, for each kind of quantity, between the caller's own metric formatter and the shared
 * inch, square foot or pound one. Values come in metric units whichever is printed, and the metric
 * formatter is not called at all in inches.
 */
#include "output/measure_text.h"

#include "input/inch_format.h"
#include "input/say.h"

namespace pertrak {
namespace {

bool Inches(const ShopOptions& o) { return o.unit == LengthUnit::Inches; }

}  // namespace

ShopOptions PrintedIn(Language language, LengthUnit unit, InchRounding rounding) {
  ShopOptions o;
  o.language = language;
  o.unit = unit;
  o.rounding = rounding;
  return o;
}

std::string LengthIn(double mm, const ShopOptions& o, std::string (*in_mm)(double)) {
  return Inches(o) ? FormatInches(mm, o.rounding) : in_mm(mm);
}

std::string AreaIn(double square_metres, const ShopOptions& o, std::string (*in_m2)(double)) {
  return Inches(o) ? FormatSquareFeet(square_metres, 3) : in_m2(square_metres);
}

std::string MassIn(double kilograms, const ShopOptions& o, std::string (*in_kg)(double)) {
  return Inches(o) ? FormatPounds(kilograms, 3) : in_kg(kilograms);
}

std::string_view LengthWord(const ShopOptions& o) { return Inches(o) ? "" : Say(o.language, "мм"); }


std::string UnitLine(const ShopOptions& o) {
  if (!Inches(o)) return {};
  // A denominator of 0 stands for decimal inches, so it is handled before the text that prints
  // 1/denominator; 16 gives 1/16".
  if (o.rounding.denominator == 0) {
    return std::string(Say(o.language, "Длины в десятичных дюймах; площади в кв. футах, массы в фунтах."));
  }
  return SayWith(o.language, "Длины в дюймах, с точностью до 1/{}\"; площади в кв. футах, массы в фунтах.",
                 {std::to_string(o.rounding.denominator)});
}

}  // namespace pertrak
