#include "output/general_report.h"

#include <charconv>
#include <cmath>

#include "geometry/checked_math.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

using LD = long double;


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
  LD blank_area = 0;
  const std::size_t count = g.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const GeneralPiece& piece = g.pieces[k];
    if (count > 1) {
      r.lines.push_back("Деталь " + std::to_string(k + 1) + " из " + std::to_string(count) +
                        " (от " + Short(piece.from_deg) + "° до " + Short(piece.to_deg) + "°):");
    }
    for (const GeneralMark& m : piece.marks) {
      const std::string& name = piece.points[m.point].name;
      std::string line = "(" + name + "): ";
      if (m.from1 < 0) {
        line += "начало;";
      } else {
        line += name + "_" + piece.points[m.from1].name + "= " + LengthText(m.distance1) + ";";
        if (m.from2 >= 0) {
          line += " " + name + "_" + piece.points[m.from2].name + "= " + LengthText(m.distance2) + ";";
        }
      }
      r.lines.push_back(line);
    }
    const double blank = Store(LD(piece.G1) * piece.G2);
    blank_area += blank;
    r.lines.push_back("Заготовка: " + LengthText(piece.G1) + " × " + LengthText(piece.G2) + " мм, площадь " +
                      QuantityText(Store(LD(blank) / 1000000)) + " кв. м;");
  }
  r.blank_area = Store(blank_area);
  r.blank = SheetMasses(r.blank_area, in.S);
  r.pattern = SheetMasses(g.developed_area, in.S);
  if (count > 1) {
    r.lines.push_back("Заготовки: площадь " + QuantityText(Store(LD(r.blank_area) / 1000000)) + " кв. м;");
  }
  r.lines.push_back("вес (кг): стальная - " + QuantityText(r.blank.steel) + "; алюминиевая - " +
                    QuantityText(r.blank.aluminium) + ";");
  r.lines.push_back("медная - " + QuantityText(r.blank.copper) + ".");
  r.lines.push_back("Развертка: площадь " + QuantityText(Store(LD(g.developed_area) / 1000000)) +
                    " кв. м; боковая поверхность " + QuantityText(Store(LD(g.lateral_area) / 1000000)) +
                    " кв. м;");
  r.lines.push_back("вес (кг): стальная - " + QuantityText(r.pattern.steel) + "; алюминиевая - " +
                    QuantityText(r.pattern.aluminium) + ";");
  r.lines.push_back("медная - " + QuantityText(r.pattern.copper) + ".");
  return r;
}

PatternScene MakeGeneralScene(const GeneralCalculation& g) {
  PatternScene scene;
  // The pieces side by side, kPieceGap apart, their blanks' bottoms level.
  SideBySide side_by_side;
  std::vector<Point> drawn;
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece& piece = g.pieces[k];
    const Point shift = side_by_side.Next(piece.extent);
    auto at = [&](const Point& p) { return Point{p.x + shift.x, p.y + shift.y}; };
    ScenePath outline{LineKind::Cut, {}, true};
    for (const Point& p : piece.outline) outline.points.push_back(at(p));
    drawn.insert(drawn.end(), outline.points.begin(), outline.points.end());
    scene.paths.push_back(std::move(outline));
    for (const auto& [b, t] : piece.folds) {
      scene.paths.push_back({LineKind::Fold, {at(piece.points[b].flat), at(piece.points[t].flat)}, false});
    }
    for (const auto& [b, t] : piece.rolls) {
      scene.paths.push_back({LineKind::Roll, {at(piece.points[b].flat), at(piece.points[t].flat)}, false});
    }
    std::vector<Point> flat;
    for (const GeneralPoint& p : piece.points) flat.push_back(p.flat);
    AddPointNames(scene, flat, [&piece](std::size_t i) { return piece.points[i].name; }, shift);
    const Point middle{(piece.extent.min_x + piece.extent.max_x) / 2, piece.extent.max_y};
    if (g.pieces.size() > 1) {
      scene.labels.push_back({at(middle), {0, 1}, "#" + std::to_string(k + 1),
                              LabelKind::Caption});
    }
    const Extent& e = piece.extent;
    scene.blanks.push_back({{e.min_x + shift.x, e.max_x + shift.x, e.min_y + shift.y, e.max_y + shift.y},
                            LengthText(piece.G1) + " × " + LengthText(piece.G2)});
    const auto& pts = piece.points;
    scene.seams.emplace_back(at(pts.front().flat), at(pts[1].flat));
    scene.seams.emplace_back(at(pts[pts.size() - 2].flat), at(pts.back().flat));
  }
  scene.extent = ExtentOfPoints(drawn);
  return scene;
}

}  // namespace pertrak
