#include "output/general_report.h"

#include <charconv>

#include "geometry/checked_math.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;

std::string Len(double v) { return FormatFixed(v, 9, 2); }
std::string Qty(double v) { return FormatFixed(v, 9, 3); }

std::string Short(double v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Measure(DimsMeasure m) {
  switch (m) {
    case DimsMeasure::Outside: return "наружные (средняя линия - сторона минус S, радиус минус S/2)";
    case DimsMeasure::Inside: return "внутренние (средняя линия - сторона плюс S, радиус плюс S/2)";
    case DimsMeasure::Mean: return "по средней линии";
    case DimsMeasure::Allowance: return "с припуском на толщину (S × 0.60989842)";
  }
  return "";
}

}  // namespace

GeneralReport MakeGeneralReport(const GeneralCalculation& g) {
  const GeneralInput& in = g.input;
  GeneralReport r;
  r.lines = {
      "Переход: низ " + SectionText(in.bottom) + ", верх " + SectionText(in.top) + "; A3 " +
          Short(in.A3) + "; B3 " + Short(in.B3) + "; H " + Short(in.H) + "; S " + Short(in.S) + ";",
      "Размеры сечений: " + Measure(in.dims) + ";",
      "Делений на полный оборот: " + std::to_string(in.divisions) + "; шов: " + Short(in.seam_deg) +
          "°;",
      "Точки низа Н, верха В, от шва; развертка показана с внутренней стороны детали.",
  };
  for (const GeneralMark& m : g.marks) {
    const std::string& name = g.points[m.point].name;
    std::string line = "(" + name + "): ";
    if (m.from1 < 0) {
      line += "начало;";
    } else {
      line += name + "_" + g.points[m.from1].name + "= " + Len(m.distance1) + ";";
      if (m.from2 >= 0) line += " " + name + "_" + g.points[m.from2].name + "= " + Len(m.distance2) + ";";
    }
    r.lines.push_back(line);
  }
  r.blank_area = Store(LD(g.G1) * g.G2);
  r.blank = SheetMasses(r.blank_area, in.S);
  r.pattern = SheetMasses(g.developed_area, in.S);
  r.lines.push_back("Заготовка: " + Len(g.G1) + " × " + Len(g.G2) + " мм, площадь " +
                    Qty(Store(LD(r.blank_area) / 1000000)) + " кв. м;");
  r.lines.push_back("вес (кг): стальная - " + Qty(r.blank.steel) + "; алюминиевая - " +
                    Qty(r.blank.aluminium) + ";");
  r.lines.push_back("медная - " + Qty(r.blank.copper) + ".");
  r.lines.push_back("Развертка: площадь " + Qty(Store(LD(g.developed_area) / 1000000)) +
                    " кв. м; боковая поверхность " + Qty(Store(LD(g.lateral_area) / 1000000)) +
                    " кв. м;");
  r.lines.push_back("вес (кг): стальная - " + Qty(r.pattern.steel) + "; алюминиевая - " +
                    Qty(r.pattern.aluminium) + ";");
  r.lines.push_back("медная - " + Qty(r.pattern.copper) + ".");
  return r;
}

PatternScene MakeGeneralScene(const GeneralCalculation& g) {
  PatternScene scene;
  scene.paths.push_back({LineKind::Cut, g.outline, true});
  for (const auto& [b, t] : g.folds) {
    scene.paths.push_back({LineKind::Fold, {g.points[b].flat, g.points[t].flat}, false});
  }
  for (const auto& [b, t] : g.rolls) {
    scene.paths.push_back({LineKind::Roll, {g.points[b].flat, g.points[t].flat}, false});
  }
  // Names beside their points, away from the middle of the pattern.
  const Point middle{(g.extent.min_x + g.extent.max_x) / 2, (g.extent.min_y + g.extent.max_y) / 2};
  for (const GeneralPoint& p : g.points) {
    Point away{p.flat.x - middle.x, p.flat.y - middle.y};
    const double length = std::hypot(away.x, away.y);
    if (length > 0) away = {away.x / length, away.y / length};
    scene.labels.push_back({p.flat, away, p.name});
  }
  scene.extent = g.extent;
  scene.blanks.push_back({g.extent, Len(g.G1) + " × " + Len(g.G2)});
  scene.seams = {{g.points.front().flat, g.points[1].flat},
                 {g.points[g.points.size() - 2].flat, g.points.back().flat}};
  return scene;
}

}  // namespace pertrak
