// The result report: the blank size labels and the eleven lines that give
// every length needed to mark the pattern out, the areas and the masses.
#pragma once

#include <array>
#include <string>

#include "geometry/calculation.h"
#include "input/language.h"
#include "input/shop_options.h"

namespace pertrak {

// Sheet densities in g/mm^3.
inline constexpr long double kSteelDensity = 0.00785L;
inline constexpr long double kAluminiumDensity = 0.00271L;
inline constexpr long double kCopperDensity = 0.0088L;

struct Masses {
  double steel = 0, aluminium = 0, copper = 0;  // kg
};

struct ReportFigures {
  double blank_area = 0;      // G1 x G2, mm^2
  Masses blank, pattern;      // area x S x density / 1000
};

// The masses of `area` mm^2 of sheet S mm thick.
Masses SheetMasses(double area, double S);

// Lengths as the reports give them, two decimals ("498.52"); areas in
// square metres and masses, three ("0.864").
std::string LengthText(double value);
std::string QuantityText(double value);

// Areas and masses; S is the thickness as entered.
ReportFigures ComputeFigures(double G1, double G2, double developed_area,
                             double S);

struct Report {
  std::string g1_label;  // G1 with two decimals, or in inches
  std::string g2_label;  // G2 with two decimals, or in inches
  std::array<std::string, 11> lines;
  ReportFigures figures;
  Language language = Language::Russian;  // of the lines
  // The unit the lines print lengths in and how inches are rounded.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
  // In inches, the line that says the units once (UnitLine), after the
  // eleven lines so that they keep their places; empty in millimetres.
  std::string unit_line;

  // The lines joined by a carriage return, none after the last; the unit
  // line after them when there is one.
  std::string Text() const;
};

// The blank size labels and the report of a calculation, in the options'
// language and unit (the other options are not read).
Report RazvObshee(const Calculation& calculation, const ShopOptions& options);

}  // namespace pertrak
