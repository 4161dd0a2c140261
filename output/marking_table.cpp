/*
 * Turns a calculated pattern into the rows by which it is marked out on sheet metal, and writes
 * them as CSV. Each mark row names a point and the one or two points it is measured from, with the
 * distances and how to strike it; totals give the blanks' sizes, areas and masses. The three
 * MakeMarkingTable overloads fill marks and totals, AddBenchRows then appends folds and checks to
 * the finished table, and MarkingCsv only reads it, so bench rows have to be added before it runs.
 */
#include "output/marking_table.h"

#include <cmath>

#include "geometry/checked_math.h"
#include "output/bench_report.h"
#include "output/csv_cell.h"
#include "output/pattern_scene.h"
#include "input/float_text.h"
#include "input/number_text.h"
#include "input/shown_text.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

using LD = long double;


// Which side of the line from `a` to `b` the point `p` lies on, as the
// worker sees the drawing.
std::string SideOf(const Point& a, const Point& b, const Point& p) {
  // The sign of the cross product gives the side with Y up: for a (0, 0), b (10, 0) and p (3, 4)
  // it is 10·4 − 0·3 = 40, so p is on the left. A coordinate is widened before each subtraction,
  // so the differences are taken in long double too. Zero, a point on the line itself, counts as
  // right.
  const LD cross = (LD(b.x) - a.x) * (LD(p.y) - a.y) - (LD(b.y) - a.y) * (LD(p.x) - a.x);
  return cross > 0 ? "слева от " : "справа от ";
}

// `side` already ends in "от ", so the direction a→b follows it directly. It must come from SideOf
// with the points in this same order; swapping one pair alone would send the worker to the other
// side of the line.
std::string ArcsHow(const std::string& a, const std::string& b, const std::string& side) {
  return "засечка дугами из " + a + " и " + b + ", " + side + a + "→" + b;
}

// `text` writes the quantities: QuantityText for the plain pattern,
// ShownQuantity for pieces, as their reports do.
void AddMasses(MarkingTable& t, const std::string& what, double area_mm2, const Masses& m,
               std::string (*text)(double)) {
  // Square millimetres to square metres: 2 500 000 becomes 2.5.
  t.totals.emplace_back(what + ": площадь, кв. м", text(Store(LD(area_mm2) / 1000000)));
  t.totals.emplace_back(what + ": вес стальной, кг", text(m.steel));
  t.totals.emplace_back(what + ": вес алюминиевой, кг", text(m.aluminium));
  t.totals.emplace_back(what + ": вес медной, кг", text(m.copper));
}

// A piece's distance as its report prints it, whatever prints the row.
double Shown(double distance) { return RoundedToDigits(distance, kShownDigits); }

// The distances go in unrounded here, unlike the pieces' rows, which pass through Shown.
void PlainMarks(MarkingTable& t, const Calculation& c) {
  const PatternLayout& l = c.layout;
  // An empty from-name, not a zero distance, is what tells MarkingCsv that there is no measurement
  // to print.
  t.marks.push_back({1, "0", "", 0, "", 0, "начало: любая точка листа"});
  t.marks.push_back({1, "M", "0", c.model.lengths.M_0, "", 0,
                     "на прямой из 0 (ось развертки)"});
  for (int step = 0; step < 8; ++step) {
    const Placement& p = kPlacements[step];
    // Radii and centres go together by `step`: radii[0] is struck from first_centre and radii[1]
    // from second_centre.
    const auto radii = PlacementRadii(step, c.dims, c.model.lengths);
    const std::string a = PointLabel(p.first_centre), b = PointLabel(p.second_centre);
    t.marks.push_back({1, PointLabel(p.apex), a, radii[0], b, radii[1],
                       ArcsHow(a, b, SideOf(l[p.first_centre], l[p.second_centre], l[p.apex]))});
  }
  const ReportFigures f = ComputeFigures(l.G1, l.G2, c.model.developed_area, c.entered.S);
  t.totals.emplace_back("Заготовка, мм", LengthText(l.G1) + " × " + LengthText(l.G2));
  AddMasses(t, "Заготовка", f.blank_area, f.blank, QuantityText);
  AddMasses(t, "Развертка", c.model.developed_area, f.pattern, QuantityText);
}

// Piece numbers count from 1 while the vector counts from 0. The anchor pair comes first because
// it fixes the piece on the sheet; the other points follow in the order of `placements`.
void ShopMarks(MarkingTable& t, const ShopCalculation& shop) {
  for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
    const ShopPiece& piece = shop.pieces[k];
    const PieceLayout& l = piece.layout;
    const int number = static_cast<int>(k) + 1;
    t.marks.push_back({number, l.names[l.anchor_bottom], "", 0, "", 0, "начало: любая точка листа"});
    t.marks.push_back({number, l.names[l.anchor_top], l.names[l.anchor_bottom], Shown(l.anchor_length),
                       "", 0, "на прямой из " + l.names[l.anchor_bottom]});
    for (const Placement3& p : l.placements) {
      const std::string& a = l.names[p.centre1];
      const std::string& b = l.names[p.centre2];
      // The flat coordinates serve only to tell the side; the distances are the placement's own
      // radii.
      t.marks.push_back({number, l.names[p.point], a, Shown(p.radius1), b, Shown(p.radius2),
                         ArcsHow(a, b, SideOf(piece.points[p.centre1], piece.points[p.centre2],
                                              piece.points[p.point]))});
    }
    t.totals.emplace_back("Заготовка " + std::to_string(number) + ", мм",
                          ShownLength(piece.G1) + " × " + ShownLength(piece.G2));
  }
  const ShopReport report = MakeShopReport(shop);
  AddMasses(t, "Заготовки", report.blank_area, report.blank, ShownQuantity);
  AddMasses(t, "Детали", report.piece_area, report.pieces, ShownQuantity);
}

}  // namespace

// A given `shop` replaces the plain pattern entirely: `calculation` is then not read.
MarkingTable MakeMarkingTable(const Calculation& calculation, const ShopCalculation* shop) {
  MarkingTable table;
  if (shop != nullptr) {
    ShopMarks(table, *shop);
  } else {
    PlainMarks(table, calculation);
  }
  return table;
}

MarkingTable MakeMarkingTable(const ShopCalculation& shop) {
  MarkingTable table;
  ShopMarks(table, shop);
  return table;
}

// The report comes from the caller, so it must have been made from this same `g`; otherwise masses
// and marks would describe different patterns.
MarkingTable MakeMarkingTable(const GeneralCalculation& g, const GeneralReport& report) {
  MarkingTable t;
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece& piece = g.pieces[k];
    const int number = static_cast<int>(k) + 1;
    for (const GeneralMark& m : piece.marks) {
      const GeneralPoint& p = piece.points[m.point];
      // A negative from1 marks the piece's starting point. It has to be tested before from1 is
      // used as an index below.
      if (m.from1 < 0) {
        t.marks.push_back({number, p.name, "", 0, "", 0, "начало: любая точка листа"});
        continue;
      }
      const GeneralPoint& a = piece.points[m.from1];
      // With only from1 set, the point lies on a line from it at distance1; a negative from2 must
      // not reach the indexing below either.
      if (m.from2 < 0) {
        t.marks.push_back({number, p.name, a.name, Shown(m.distance1), "", 0, "на прямой из " + a.name});
        continue;
      }
      const GeneralPoint& b = piece.points[m.from2];
      t.marks.push_back({number, p.name, a.name, Shown(m.distance1), b.name, Shown(m.distance2),
                         ArcsHow(a.name, b.name, SideOf(a.flat, b.flat, p.flat))});
    }
    t.totals.emplace_back("Заготовка " + std::to_string(number) + ", мм",
                          ShownLength(piece.blank.G1) + " × " + ShownLength(piece.blank.G2));
  }
  AddMasses(t, "Заготовки", report.blank_area, report.blank, ShownQuantity);
  AddMasses(t, "Детали", report.piece_area, report.pieces, ShownQuantity);
  AddMasses(t, "Развертка", g.developed_area, report.pattern, ShownQuantity);
  return t;
}

// bench[k] belongs to shop.pieces[k], and the shorter list ends the loop. Rows are appended, so a
// second call on the same table repeats them.
void AddBenchRows(MarkingTable& table, const ShopCalculation& shop,
                  const std::vector<PieceBench>& bench) {
  for (std::size_t k = 0; k < bench.size() && k < shop.pieces.size(); ++k) {
    const PieceLayout& layout = shop.pieces[k].layout;
    const int piece = static_cast<int>(k) + 1;
    for (const FoldAngle& fold : bench[k].folds) {
      table.bench.push_back({piece, "сгиб", FoldName(layout, fold), FoldText(fold.angle_deg)});
    }
    for (const CheckDimension& check : bench[k].checks) {
      table.bench.push_back(
          {piece, "контроль", CheckName(layout, check), CheckLength(check) + " мм"});
    }
  }
}

std::string MarkingCsv(const MarkingTable& table, CsvForm form) {
  const bool russian = form == CsvForm::Russian;
  // The Russian form writes decimal commas, so a comma could not also part the cells.
  const char separator = russian ? ';' : ',';
  // A number's point as the form writes it; texts keep theirs.
  auto number = [&](std::string text) { return russian ? DecimalCommas(std::move(text)) : text; };
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
  // Cyrillic text.
  std::string out = russian ? "\xEF\xBB\xBF" : "";
  // The cells may view temporary strings, which live until the end of the calling statement, so
  // `row` must copy them into `out` and keep none.
  auto row = [&](std::initializer_list<std::string_view> cells) {
    bool first = true;
    for (std::string_view cell : cells) {
      if (!first) out += separator;
      first = false;
      AppendCsvCell(out, cell, separator);
    }
    out += "\r\n";
  };
  // Written by its own loop because `row` takes a braced list, not an array. The cells of each
  // mark row below must keep the order of kMarkColumns.
  for (std::size_t i = 0; i < std::size(kMarkColumns); ++i) {
    if (i > 0) out += separator;
    AppendCsvCell(out, kMarkColumns[i], separator);
  }
  out += "\r\n";
  for (const MarkRow& r : table.marks) {
    const std::string d1 = r.from1.empty() ? "" : number(LengthText(r.distance1));
    const std::string d2 = r.from2.empty() ? "" : number(LengthText(r.distance2));
    row({std::to_string(r.piece), r.point, r.from1, d1, r.from2, d2, r.how});
  }
  out += "\r\n";
  // The bench section brings its own header and closing empty line, so without bench rows just one
  // empty line stands between marks and totals.
  if (!table.bench.empty()) {
    row({"Деталь", "Сгиб или контроль", "Точки", "Значение"});
    for (const BenchRow& r : table.bench) row({std::to_string(r.piece), r.kind, r.points, number(r.value)});
    out += "\r\n";
  }
  for (const auto& [name, value] : table.totals) row({name, number(value)});
  return out;
}

}  // namespace pertrak
