// The checks every duct of one section makes of its input, whatever the
// fitting: the sheet, a section's sides, the marking divisions and the
// seam; and how far a typed side is from the mean line for what the sizes
// measure. Each refusal names the value as the command line has it and
// its bound, in English and in Russian.
#pragma once

#include <optional>
#include <string>

#include "geometry/general_transition.h"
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

// S from 0.1 to kThickestSheet mm.
std::optional<GeneralProblem> FindSheetProblem(double S);

// Every side and diameter from 4 S to kLargestDuct mm. `name` is the
// value's name ("section", "to"), `russian` how a Russian line names it
// ("Сечение").
std::optional<GeneralProblem> FindSectionProblem(const Section& section, double S, const std::string& name,
                                                 const std::string& russian);

// A multiple of 4 from 8 to 360.
std::optional<GeneralProblem> FindDivisionsProblem(int divisions);

// A finite number of degrees.
std::optional<GeneralProblem> FindSeamProblem(double seam_deg);

// Throws an Error: "<field>: <message>", and the Russian line.
[[noreturn]] void ThrowProblem(const GeneralProblem& problem);

// "4 × S, то есть 2.00 мм": a bound that hangs on S, as the Russian lines
// give it.
std::string TimesS(int factor, double S);

}  // namespace pertrak
