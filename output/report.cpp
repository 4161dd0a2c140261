/*
 * Turns a finished calculation into the report of a rectangular fitting: two blank labels, eleven
 * lines, and the area and mass figures behind them. RazvObshee has ComputeFigures work the figures
 * out first and then prints from them, so the text and the stored numbers share one source.
 * ReportFigures holds square millimetres and kilograms whatever unit is asked for; inches come in
 * when a number becomes text. Report::Text joins the finished lines and computes nothing.
 */
#include "output/report.h"

#include "input/number_text.h"
#include "input/say.h"
#include "geometry/checked_math.h"
#include "output/measure_text.h"

namespace pertrak {
namespace {

using LD = long double;

}  // namespace

std::string LengthText(double value) { return FormatFixed(value, 9, 2); }
std::string QuantityText(double value) { return FormatFixed(value, 9, 3); }

// Square millimetres times millimetres times g/mm^3 gives grams, and the division by 1000 makes
// kilograms: 1000000 mm^2 of steel 1 mm thick weighs 7850 g, so 7.85. The cast of the first factor
// keeps the whole product in extended precision.
Masses SheetMasses(double area, double S) {
  return {Store(LD(area) * S * kSteelDensity / 1000),
          Store(LD(area) * S * kAluminiumDensity / 1000),
          Store(LD(area) * S * kCopperDensity / 1000)};
}

ReportFigures ComputeFigures(double G1, double G2, double developed_area,
                             double S) {
  ReportFigures f;
  f.blank_area = Store(LD(G1) * G2);
  // Starts from the area already stored as a double, not from the raw product, so the mass agrees
  // with the area the report holds.
  f.blank = SheetMasses(f.blank_area, S);
  f.pattern = SheetMasses(developed_area, S);
  return f;
}

std::string Report::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\r';
    text += lines[i];
  }
  if (!unit_line.empty()) text += '\r' + unit_line;
  return text;
}

Report RazvObshee(const Calculation& c, const ShopOptions& options) {
  const Dims& d = c.dims;
  const Lengths& L = c.model.lengths;
  const Language language = options.language;
  const bool inches = options.unit == LengthUnit::Inches;
  auto length = [&options](double mm) { return LengthIn(mm, options, LengthText); };
  auto area = [&options](double m2) { return AreaIn(m2, options, QuantityText); };
  auto mass = [&options](double kg) { return MassIn(kg, options, QuantityText); };
  Report r;
  r.language = language;
  r.unit = options.unit;
  r.rounding = options.rounding;
  r.unit_line = UnitLine(options);
  r.g1_label = length(c.layout.G1);
  r.g2_label = length(c.layout.G2);
  r.figures = ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area,
                             c.entered.S);
  const ReportFigures& f = r.figures;
  const double blank_m2 = Store(LD(f.blank_area) / 1000000);
  const double pattern_m2 = Store(LD(c.model.developed_area) / 1000000);

  const char* const blank_area = inches ? "Заготовка: площадь {} кв. фут;" : "Заготовка: площадь {} кв. м;";
  const char* const pattern_area = inches ? "Развертка: площадь {} кв. фут;" : "Развертка: площадь {} кв. м;";
  const char* const masses = inches ? "вес (фунт): стальная - {}; алюминиевая - {};"
                                    : "вес (кг): стальная - {}; алюминиевая - {};";
  // The order is the order of marking out. After M, the point in brackets lies where two arcs from
  // points already placed cross: M1 from M and 0, then 1 from 0 and M1. These five lines and the
  // six of areas and masses fill the array's eleven places.
  r.lines = {
      "(M): M_0= " + length(L.M_0) + ";",
      "(M1): M_M1= " + length(d.B2) + "; M1_0= " + length(L.M1_0) +
          "; (1): _0_1= " + length(d.B1) + "; M1_1= " + length(L.M1_1) + ";",
      "(M2): M1_M2= " + length(d.A2) + "; M2_1= " + length(L.M2_1) +
          "; (2): _1_2= " + length(d.A1) + "; M2_2= " + length(L.M2_2) + ";",
      "(M3): M_M3= " + length(d.A2) + "; M3_0= " + length(L.M3_0) +
          "; (3): _0_3= " + length(d.A1) + "; M3_3= " + length(L.M3_3) + ";",
      "(M4): M3_M4= " + length(d.B2) + "; M4_3= " + length(L.M4_3) +
          "; (4): _3_4= " + length(d.B1) + "; M4_4= " + length(L.M2_2) + ";",
      SayWith(language, blank_area, {area(blank_m2)}),
      SayWith(language, masses, {mass(f.blank.steel), mass(f.blank.aluminium)}),
      SayWith(language, "медная - {}.", {mass(f.blank.copper)}),
      SayWith(language, pattern_area, {area(pattern_m2)}),
      SayWith(language, masses, {mass(f.pattern.steel), mass(f.pattern.aluminium)}),
      SayWith(language, "медная - {}.", {mass(f.pattern.copper)}),
  };
  return r;
}

}  // namespace pertrak
