// The checks every duct of one section makes of its input, whatever the
// fitting: the sheet, a section's sides, the marking divisions and the
// seam; and how far a typed side is from the mean line for what the sizes
// measure. Each refusal names the value as the command line has it and
// its bound, in English and in Russian, the bound in the unit the lengths
// were typed in: millimetres with their word, or inches with their mark.
#pragma once

#include <optional>
#include <string>

#include "geometry/general_transition.h"
#include "input/inch_format.h"
#include "input/length_unit.h"
#include "input/section.h"
#include "input/shop_options.h"

namespace pertrak {

// The largest side, diameter, length or radius, mm: far beyond any shop's
// work, and well inside what a layout holds to a hundredth of a millimetre.
inline constexpr double kLargestDuct = 100000;
// The thickest sheet, mm.
inline constexpr double kThickestSheet = 100;

// What a side or diameter as typed changes by to become the mean line's.
double MeanLineChange(DimsMeasure dims, double S);

// Half the section's outside size along A, mm: the mean line's half side
// and half the sheet.
double OutsideHalfA(const Section& section, DimsMeasure dims, double S);

// A length as a refusal gives it, in both its languages.
struct BoundText {
  std::string english, russian;
};

// A fixed bound (0.1, 100, 100000 mm): `mm_text` with "mm" and "мм", or in
// inches to `inches`, as the general transition's refusals give it (the
// sheet's to three decimals, as the report prints S; the others to the
// input's rounding).
BoundText FixedBound(double mm, const std::string& mm_text, LengthUnit unit, InchRounding inches);

// A bound worked out from the input (the least R, the least H): to two
// decimals of a millimetre, or in inches as `rounding` prints it when that
// is the bound itself, else in decimal inches, so that it is never
// rounded to its wrong side.
BoundText WorkedBound(long double mm, LengthUnit unit, InchRounding rounding);

// S from 0.1 to kThickestSheet mm.
std::optional<GeneralProblem> FindSheetProblem(double S, LengthUnit unit = LengthUnit::Millimetres);

// Every side and diameter from 4 S to kLargestDuct mm. `name` is the
// value's name ("section", "to"), `russian` how a Russian line names it
// ("Сечение").
std::optional<GeneralProblem> FindSectionProblem(const Section& section, double S, const std::string& name,
                                                 const std::string& russian,
                                                 LengthUnit unit = LengthUnit::Millimetres,
                                                 InchRounding rounding = {});

// A multiple of 4 from 8 to 360.
std::optional<GeneralProblem> FindDivisionsProblem(int divisions);

// A finite number of degrees.
std::optional<GeneralProblem> FindSeamProblem(double seam_deg);

// Throws an Error: "<field>: <message>", and the Russian line.
[[noreturn]] void ThrowProblem(const GeneralProblem& problem);

// "4 × S, то есть 2.00 мм": a bound that hangs on S, as the Russian lines
// give it; in inches to three decimals, as S prints ("то есть 0.079\"").
std::string TimesS(int factor, double S, LengthUnit unit = LengthUnit::Millimetres);

}  // namespace pertrak
