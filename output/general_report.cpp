/*
 * Turns a finished general calculation into report text with totals, and separately into a flat
 * drawing. MakeGeneralReport writes the opening lines of a transition and passes them to
 * PiecesReport, which appends the rest and fills in the areas and masses; a caller with another
 * heading can enter at PiecesReport directly. MakeGeneralScene reads the same pieces but needs no
 * report, so the two may be built in either order. Both take unit and rounding from CuttingOptions
 * of the calculation's input, which keeps blank sizes in the text and on the drawing in the same
 * form.
 */
#include "output/general_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "input/float_text.h"
#include "geometry/checked_math.h"
#include "geometry/top_tilt.h"
#include "input/number_text.h"
#include "input/say.h"
#include "output/general_fitting.h"
#include "output/measure_text.h"

namespace pertrak {
namespace {

using LD = long double;

bool Inches(const ShopOptions& o) { return o.unit == LengthUnit::Inches; }

// A length of the marks and the blanks in the options' unit.
std::string Length(double mm, const ShopOptions& o) { return LengthIn(mm, o, ShownLength); }

}  // namespace

// The wording states how a typed size becomes a mid-line size. With S = 2, an outside side of 500
// and radius of 50 give 498 and 49, while inside sizes give 502 and 51.
std::string SectionMeasureText(DimsMeasure m, Language language) {
  switch (m) {
    case DimsMeasure::Outside:
      return std::string(Say(language, "наружные (средняя линия - сторона минус S, радиус минус S/2)"));
    case DimsMeasure::Inside:
      return std::string(Say(language, "внутренние (средняя линия - сторона плюс S, радиус плюс S/2)"));
    case DimsMeasure::Mean: return std::string(Say(language, "по средней линии"));
    case DimsMeasure::Allowance: return std::string(Say(language, "с припуском на толщину (S × 0.60989842)"));
  }
  // Reached for a value that none of the cases names; the report's line then has nothing between
  // its colon and semicolon.
  return "";
}

GeneralReport MakeGeneralReport(const GeneralCalculation& g) {
  const GeneralInput& in = g.input;
  const Language language = in.language;
  const ShopOptions units = CuttingOptions(in);
  std::vector<std::string> head = {
      SayWith(language, "Переход: низ {}, верх {}; A3 {}; B3 {}; H {}; S {};",
              {TypedSection(in.bottom, units), TypedSection(in.top, units), TypedLength(in.A3, units),
               TypedLength(in.B3, units), TypedLength(in.H, units), TypedThickness(in.S, units)}),
      SayWith(language, "Размеры сечений: {};", {SectionMeasureText(in.dims, language)}),
      SayWith(language, "Делений на полный оборот: {}; шов: {}°;",
              {std::to_string(in.divisions), Short(in.seam_deg)}),
  };
  if (Tilted(in)) {
    // The top's plane turned: after the shift, before the measure.
    std::string line(Say(language, "Наклон верха:"));
    if (in.tilt_a_deg != 0) line += SayWith(language, " вокруг A {}°;", {Short(in.tilt_a_deg)});
    if (in.tilt_b_deg != 0) line += SayWith(language, " вокруг B {}°;", {Short(in.tilt_b_deg)});
    // Position 1 puts the tilt between the sizes and the measure, so the first line must already
    // be in `head`. An axis with zero tilt is left out of the line.
    head.insert(head.begin() + 1, line);
  }
  return PiecesReport(g, std::move(head));
}

GeneralReport PiecesReport(const GeneralCalculation& g, std::vector<std::string> head,
                           const std::vector<std::string>& piece_titles) {
  const GeneralInput& in = g.input;
  const Language language = in.language;
  GeneralReport r;
  r.lines = std::move(head);
  const ShopOptions cutting = CuttingOptions(in);
  // In inches the units are said once, after the fitting's own lines.
  if (std::string units = UnitLine(cutting); !units.empty()) r.lines.push_back(std::move(units));
  for (std::string& line : CuttingLines(cutting)) r.lines.push_back(std::move(line));
  std::vector<ShopPiece> blanks;
  // With both allowances at zero there is no line about seam copies, and the blanks needn't be
  // gathered.
  if (in.seam_first > 0 || in.seam_second > 0) {
    for (const GeneralPiece& piece : g.pieces) blanks.push_back(piece.blank);
    r.lines.push_back(SeamCopiesLine(blanks, cutting));
  }
  r.lines.emplace_back(
      Say(language, "Точки низа н, верха в, от шва; развертка показана с внутренней стороны детали."));
  LD blank_area = 0, piece_area = 0;
  const std::size_t count = g.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const GeneralPiece& piece = g.pieces[k];
    // Titles are matched by index, so a list shorter than the pieces leaves the later ones with
    // the numbered title. A single piece without a title gets no heading.
    if (k < piece_titles.size()) {
      r.lines.push_back(piece_titles[k]);
    } else if (count > 1) {
      r.lines.push_back(SayWith(language, "Деталь {} из {} (от {}° до {}°):",
                                {std::to_string(k + 1), std::to_string(count), Short(piece.from_deg),
                                 Short(piece.to_deg)}));
    }
    for (const GeneralMark& m : piece.marks) {
      const std::string& name = piece.points[m.point].name;
      std::string line = "(" + name + "): ";
      // A negative index means no reference point. Without `from1` the mark is the start of the
      // layout; without `from2` it is placed by one distance instead of two.
      if (m.from1 < 0) {
        line += Say(language, "начало;");
      } else {
        line += name + "_" + piece.points[m.from1].name + "= " + Length(m.distance1, cutting) + ";";
        if (m.from2 >= 0) {
          line += " " + name + "_" + piece.points[m.from2].name + "= " + Length(m.distance2, cutting) + ";";
        }
      }
      r.lines.push_back(line);
    }
    // The blank counts as its full G1 × G2 rectangle, the piece by its own area: a 1000 × 500
    // blank adds 500000 mm² whatever is cut from it. The sums run in long double and are stored
    // once all pieces are in.
    blank_area += Store(LD(piece.blank.G1) * piece.blank.G2);
    piece_area += piece.blank.area;
    AddBlankLines(piece.blank, static_cast<int>(k) + 1, cutting, r);
  }
  r.blank_area = Store(blank_area);
  r.piece_area = Store(piece_area);
  AddTotals(r, in.S, cutting);
  // These masses come from the developed area alone, so they differ from the blank and piece
  // masses when strips are added.
  r.pattern = SheetMasses(g.developed_area, in.S);
  const bool inches = Inches(cutting);
  // Areas are held in mm² and go to AreaIn in m²: 2500000 becomes 2.5. The unit's name is in the
  // sentence template, so the template must be chosen by the same options.
  auto area = [&cutting](double mm2) { return AreaIn(Store(LD(mm2) / 1000000), cutting, ShownQuantity); };
  auto mass = [&cutting](double kg) { return MassIn(kg, cutting, ShownQuantity); };
  r.lines.push_back(SayWith(language,
                            inches ? "Развертка: площадь {} кв. фут; боковая поверхность {} кв. фут;"
                                   : "Развертка: площадь {} кв. м; боковая поверхность {} кв. м;",
                            {area(g.developed_area), area(g.lateral_area)}));
  r.lines.push_back(SayWith(language,
                            inches ? "вес (фунт): стальная - {}; алюминиевая - {};"
                                   : "вес (кг): стальная - {}; алюминиевая - {};",
                            {mass(r.pattern.steel), mass(r.pattern.aluminium)}));
  r.lines.push_back(SayWith(language, "медная - {}.", {mass(r.pattern.copper)}));
  return r;
}

PatternScene MakeGeneralScene(const GeneralCalculation& g, bool upward) {
  PatternScene scene;
  const ShopOptions units = CuttingOptions(g.input);
  double widest = 0;
  for (const GeneralPiece& piece : g.pieces) {
    widest = std::max(widest, piece.blank.extent.max_x - piece.blank.extent.min_x);
  }
  // Upward, the gap is a tenth of the widest blank but at least kPieceGap, so a 1200 mm blank asks
  // for 120 mm. This is why the widths are measured before anything is placed.
  SideBySide side_by_side = upward ? SideBySide(true, std::max(kPieceGap, widest / 10)) : SideBySide();
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece& piece = g.pieces[k];
    const ShopPiece& blank = piece.blank;
    // The placer carries its position from blank to blank: call Next once for each piece, in
    // order, and use that one shift for everything the piece draws.
    const Point shift = side_by_side.Next(blank.extent);
    auto at = [&](const Point& p) { return Point{p.x + shift.x, p.y + shift.y}; };
    ScenePath outline{LineKind::Cut, {}, true};
    for (const Point& p : blank.outline) outline.points.push_back(at(p));
    scene.paths.push_back(std::move(outline));
    for (const auto& [kind, lines] : {std::pair{LineKind::Fold, &blank.folds},
                                      std::pair{LineKind::Roll, &blank.rolls},
                                      std::pair{LineKind::Mark, &blank.marks}}) {
      for (const auto& [a, b] : *lines) scene.paths.push_back({kind, {at(a), at(b)}, false});
    }
    AddStripFolds(scene, blank, shift);
    std::vector<Point> flat;
    for (const GeneralPoint& p : piece.points) flat.push_back(p.flat);
    AddPointNames(scene, flat, [&piece](std::size_t i) { return piece.points[i].name; }, shift);
    const Extent& e = blank.extent;
    // The number matches the piece's default title in the report; a lone piece needs none.
    if (g.pieces.size() > 1) {
      scene.labels.push_back({at({(e.min_x + e.max_x) / 2, e.max_y}), {0, 1}, "#" + std::to_string(k + 1),
                              LabelKind::Caption});
    }
    scene.blanks.push_back({{e.min_x + shift.x, e.max_x + shift.x, e.min_y + shift.y, e.max_y + shift.y},
                            Length(blank.G1, units) + " × " + Length(blank.G2, units)});
    for (const auto& [a, b] : blank.cuts) scene.seams.emplace_back(at(a), at(b));
  }
  // The extent is taken last, from path points only, so names, captions and seams do not widen it.
  // Batch rows report its width and height as G1 and G2, so a path added beyond the outline would
  // change those figures, and with several pieces they include the gaps.
  std::vector<Point> drawn;
  for (const ScenePath& path : scene.paths) drawn.insert(drawn.end(), path.points.begin(), path.points.end());
  scene.extent = ExtentOfPoints(drawn);
  return scene;
}

}  // namespace pertrak
