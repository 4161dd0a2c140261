#include "output/report.h"

#include "input/number_text.h"
#include "input/say.h"
#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

}  // namespace

std::string LengthText(double value) { return FormatFixed(value, 9, 2); }
std::string QuantityText(double value) { return FormatFixed(value, 9, 3); }

Masses SheetMasses(double area, double S) {
  return {Store(LD(area) * S * kSteelDensity / 1000),
          Store(LD(area) * S * kAluminiumDensity / 1000),
          Store(LD(area) * S * kCopperDensity / 1000)};
}

ReportFigures ComputeFigures(double G1, double G2, double developed_area,
                             double S) {
  ReportFigures f;
  f.blank_area = Store(LD(G1) * G2);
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
  return text;
}

Report RazvObshee(const Calculation& c, Language language) {
  const Dims& d = c.dims;
  const Lengths& L = c.model.lengths;
  Report r;
  r.language = language;
  r.g1_label = LengthText(c.layout.G1);
  r.g2_label = LengthText(c.layout.G2);
  r.figures = ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area,
                             c.entered.S);
  const ReportFigures& f = r.figures;
  const double blank_m2 = Store(LD(f.blank_area) / 1000000);
  const double pattern_m2 = Store(LD(c.model.developed_area) / 1000000);

  r.lines = {
      "(M): M_0= " + LengthText(L.M_0) + ";",
      "(M1): M_M1= " + LengthText(d.B2) + "; M1_0= " + LengthText(L.M1_0) +
          "; (1): _0_1= " + LengthText(d.B1) + "; M1_1= " + LengthText(L.M1_1) + ";",
      "(M2): M1_M2= " + LengthText(d.A2) + "; M2_1= " + LengthText(L.M2_1) +
          "; (2): _1_2= " + LengthText(d.A1) + "; M2_2= " + LengthText(L.M2_2) + ";",
      "(M3): M_M3= " + LengthText(d.A2) + "; M3_0= " + LengthText(L.M3_0) +
          "; (3): _0_3= " + LengthText(d.A1) + "; M3_3= " + LengthText(L.M3_3) + ";",
      "(M4): M3_M4= " + LengthText(d.B2) + "; M4_3= " + LengthText(L.M4_3) +
          "; (4): _3_4= " + LengthText(d.B1) + "; M4_4= " + LengthText(L.M2_2) + ";",
      SayWith(language, "Заготовка: площадь {} кв. м;", {QuantityText(blank_m2)}),
      SayWith(language, "вес (кг): стальная - {}; алюминиевая - {};",
              {QuantityText(f.blank.steel), QuantityText(f.blank.aluminium)}),
      SayWith(language, "медная - {}.", {QuantityText(f.blank.copper)}),
      SayWith(language, "Развертка: площадь {} кв. м;", {QuantityText(pattern_m2)}),
      SayWith(language, "вес (кг): стальная - {}; алюминиевая - {};",
              {QuantityText(f.pattern.steel), QuantityText(f.pattern.aluminium)}),
      SayWith(language, "медная - {}.", {QuantityText(f.pattern.copper)}),
  };
  return r;
}

}  // namespace pertrak
