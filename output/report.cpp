#include "output/report.h"

#include "input/number_text.h"
#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

std::string Len(double v) { return FormatFixed(v, 9, 2); }
std::string Qty(double v) { return FormatFixed(v, 9, 3); }

}  // namespace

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

Report RazvObshee(const Calculation& c) {
  const Dims& d = c.dims;
  const Lengths& L = c.model.lengths;
  Report r;
  r.g1_label = Len(c.layout.G1);
  r.g2_label = Len(c.layout.G2);
  r.figures = ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area,
                             c.entered.S);
  const ReportFigures& f = r.figures;
  const double blank_m2 = Store(LD(f.blank_area) / 1000000);
  const double pattern_m2 = Store(LD(c.model.developed_area) / 1000000);

  r.lines = {
      "(M): M_0= " + Len(L.M_0) + ";",
      "(M1): M_M1= " + Len(d.B2) + "; M1_0= " + Len(L.M1_0) +
          "; (1): _0_1= " + Len(d.B1) + "; M1_1= " + Len(L.M1_1) + ";",
      "(M2): M1_M2= " + Len(d.A2) + "; M2_1= " + Len(L.M2_1) +
          "; (2): _1_2= " + Len(d.A1) + "; M2_2= " + Len(L.M2_2) + ";",
      "(M3): M_M3= " + Len(d.A2) + "; M3_0= " + Len(L.M3_0) +
          "; (3): _0_3= " + Len(d.A1) + "; M3_3= " + Len(L.M3_3) + ";",
      "(M4): M3_M4= " + Len(d.B2) + "; M4_3= " + Len(L.M4_3) +
          "; (4): _3_4= " + Len(d.B1) + "; M4_4= " + Len(L.M2_2) + ";",
      "Заготовка: площадь " + Qty(blank_m2) + " кв. м;",
      "вес (кг): стальная - " + Qty(f.blank.steel) + "; алюминиевая - " +
          Qty(f.blank.aluminium) + ";",
      "медная - " + Qty(f.blank.copper) + ".",
      "Развертка: площадь " + Qty(pattern_m2) + " кв. м;",
      "вес (кг): стальная - " + Qty(f.pattern.steel) + "; алюминиевая - " +
          Qty(f.pattern.aluminium) + ";",
      "медная - " + Qty(f.pattern.copper) + ".",
  };
  return r;
}

}  // namespace pertrak
