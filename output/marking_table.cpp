/*
 * Turns finished calculations into the table a worker marks the sheet from, and writes that table
 * as CSV. A MakeMarkingTable overload first copies the language, unit and rounding into the table,
 * because the helpers that add texts read them from there. The marks follow piece by piece in the
 * order they are struck, and the totals are added as ready text. AddBenchRows can then add folds
 * and check dimensions, and MarkingCsv comes last, since it writes only what the table holds by
 * then. Mark distances stay in millimetres until they are printed, while totals and bench values
 * are already in the table's unit.
 */
#include "output/marking_table.h"

#include <cmath>

#include "geometry/checked_math.h"
#include "output/bench_report.h"
#include "output/csv_cell.h"
#include "output/pattern_scene.h"
#include "input/float_text.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/measure_text.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

using LD = long double;

// What prints the table's figures: its language, unit and rounding.
ShopOptions PrintedAs(const MarkingTable& t) { return PrintedIn(t.language, t.unit, t.rounding); }

bool Inches(const MarkingTable& t) { return t.unit == LengthUnit::Inches; }

// Two lengths as the blank's size: "971.14 × 889.26" in millimetres as
// `in_mm` prints them, or in inches.
std::string SizeText(const MarkingTable& t, double G1, double G2, std::string (*in_mm)(double)) {
  // The options are rebuilt from the table, so both sizes follow its unit and rounding; `in_mm` is
  // used only when that unit is not inches.
  const ShopOptions o = PrintedAs(t);
  return LengthIn(G1, o, in_mm) + " × " + LengthIn(G2, o, in_mm);
}


// Which side of the line from `a` to `b` the point `p` lies on, as the
// worker sees the drawing.
bool LeftOf(const Point& a, const Point& b, const Point& p) {
  // The sign of the cross product of a→b and a→p gives the side, with y growing upward. For a =
  // (0, 0), b = (10, 0) and p = (3, 5) it is 10·5 − 0·3 = 50, so p is on the left. The factors are
  // widened to long double before subtracting, which keeps digits when the points lie close to one
  // line.
  const LD cross = (LD(b.x) - a.x) * (LD(p.y) - a.y) - (LD(b.y) - a.y) * (LD(p.x) - a.x);
  // A point exactly on the line gives 0 and counts as right.
  return cross > 0;
}

// "засечка дугами из M и 0, слева от M→0": `p` struck by arcs from `a`
// and `b`, on its side of the line from a to b.
std::string ArcsHow(const std::string& a, const std::string& b, bool left, Language language) {
  // The names go in twice because the text has four places: the two centres, then the direction
  // a→b. `left` must have been worked out for that same direction, since swapping a and b turns
  // left into right.
  return SayWith(language, left ? "засечка дугами из {} и {}, слева от {}→{}" : "засечка дугами из {} и {}, справа от {}→{}",
                 {a, b, a, b});
}

std::string StartHow(Language language) { return std::string(Say(language, "начало: любая точка листа")); }

std::string LineHow(const std::string& from, Language language) {
  return SayWith(language, "на прямой из {}", {from});
}

// `what` is "Заготовка", "Заготовки", "Детали" or "Развертка"; `text`
// writes the quantities: QuantityText for the plain pattern, ShownQuantity
// for pieces, as their reports do.
void AddMasses(MarkingTable& t, const char* what, double area_mm2, const Masses& m,
               std::string (*text)(double)) {
  // Adds four rows: the area, then the steel, aluminium and copper masses. The area is brought
  // from square millimetres to square metres first, so 2500000 becomes 2.5, and AreaIn then picks
  // the unit. That is why one `area` text serves both branches below, while the row names, which
  // spell out the unit, differ.
  const Language language = t.language;
  const std::string_view name = Say(language, what);
  const ShopOptions o = PrintedAs(t);
  const std::string area = AreaIn(Store(LD(area_mm2) / 1000000), o, text);
  if (Inches(t)) {
    t.totals.emplace_back(SayWith(language, "{}: площадь, кв. фут", {name}), area);
    t.totals.emplace_back(SayWith(language, "{}: вес стальной, фунт", {name}), MassIn(m.steel, o, text));
    t.totals.emplace_back(SayWith(language, "{}: вес алюминиевой, фунт", {name}), MassIn(m.aluminium, o, text));
    t.totals.emplace_back(SayWith(language, "{}: вес медной, фунт", {name}), MassIn(m.copper, o, text));
    return;
  }
  t.totals.emplace_back(SayWith(language, "{}: площадь, кв. м", {name}), area);
  t.totals.emplace_back(SayWith(language, "{}: вес стальной, кг", {name}), text(m.steel));
  t.totals.emplace_back(SayWith(language, "{}: вес алюминиевой, кг", {name}), text(m.aluminium));
  t.totals.emplace_back(SayWith(language, "{}: вес медной, кг", {name}), text(m.copper));
}

// In inches the name has no unit, because each length in the value carries its own inch mark.
std::string BlankTotalName(int number, const MarkingTable& t) {
  return SayWith(t.language, Inches(t) ? "Заготовка {}" : "Заготовка {}, мм", {std::to_string(number)});
}

// A piece's distance as its report prints it, whatever prints the row.
double Shown(double distance) { return RoundedToDigits(distance, kShownDigits); }

// Lays out the single plain pattern, so every row has piece number 1. Point 0 goes anywhere, M is
// measured from 0 along the axis, and the eight remaining points follow in the order of
// kPlacements. Distances are stored here at full precision, whereas the pieces' distances pass
// through Shown.
void PlainMarks(MarkingTable& t, const Calculation& c) {
  const Language language = t.language;
  const PatternLayout& l = c.layout;
  t.marks.push_back({1, "0", "", 0, "", 0, StartHow(language)});
  t.marks.push_back({1, "M", "0", c.model.lengths.M_0, "", 0,
                     std::string(Say(language, "на прямой из 0 (ось развертки)"))});
  for (int step = 0; step < 8; ++step) {
    const Placement& p = kPlacements[step];
    // `step` picks both the placement and its radii, so the two must stay in the same order:
    // radii[0] is measured from first_centre and radii[1] from second_centre.
    const auto radii = PlacementRadii(step, c.dims, c.model.lengths);
    const std::string a = PointLabel(p.first_centre), b = PointLabel(p.second_centre);
    t.marks.push_back({1, PointLabel(p.apex), a, radii[0], b, radii[1],
                       ArcsHow(a, b, LeftOf(l[p.first_centre], l[p.second_centre], l[p.apex]), language)});
  }
  // The masses come from the same G1 and G2 that are printed as the blank's size, and the
  // pattern's from its developed area.
  const ReportFigures f = ComputeFigures(l.G1, l.G2, c.model.developed_area, c.entered.S);
  t.totals.emplace_back(Say(language, Inches(t) ? "Заготовка" : "Заготовка, мм"), SizeText(t, l.G1, l.G2, LengthText));
  AddMasses(t, "Заготовка", f.blank_area, f.blank, QuantityText);
  AddMasses(t, "Развертка", c.model.developed_area, f.pattern, QuantityText);
}

// Gives each piece its own start point, a second point on a line from it, and then the arcs. The
// start must come first because it fixes the piece on the sheet and has no distances. The totals
// get one blank size per piece, followed by the masses of all the blanks and all the pieces
// together.
void ShopMarks(MarkingTable& t, const ShopCalculation& shop) {
  const Language language = t.language;
  for (std::size_t k = 0; k < shop.pieces.size(); ++k) {
    const ShopPiece& piece = shop.pieces[k];
    const PieceLayout& l = piece.layout;
    // Piece numbers count from 1 and indexes from 0, so pieces[0] is printed as piece 1.
    const int number = static_cast<int>(k) + 1;
    t.marks.push_back({number, l.names[l.anchor_bottom], "", 0, "", 0, StartHow(language)});
    t.marks.push_back({number, l.names[l.anchor_top], l.names[l.anchor_bottom], Shown(l.anchor_length),
                       "", 0, LineHow(l.names[l.anchor_bottom], language)});
    for (const Placement3& p : l.placements) {
      const std::string& a = l.names[p.centre1];
      // centre1 and centre2 index both the names and piece.points, so the two lists must keep the
      // same order, or the side would be told for other points than the row names.
      const std::string& b = l.names[p.centre2];
      t.marks.push_back({number, l.names[p.point], a, Shown(p.radius1), b, Shown(p.radius2),
                         ArcsHow(a, b,
                                 LeftOf(piece.points[p.centre1], piece.points[p.centre2], piece.points[p.point]),
                                 language)});
    }
    t.totals.emplace_back(BlankTotalName(number, t), SizeText(t, piece.G1, piece.G2, ShownLength));
  }
  const ShopReport report = MakeShopReport(shop);
  AddMasses(t, "Заготовки", report.blank_area, report.blank, ShownQuantity);
  AddMasses(t, "Детали", report.piece_area, report.pieces, ShownQuantity);
}

}  // namespace

std::span<const char* const> MarkColumns(Language language) {
  // Any language other than English gets the Russian titles.
  if (language == Language::English) return kMarkColumnsEnglish;
  return kMarkColumns;
}

std::span<const char* const> MarkColumns(Language language, LengthUnit unit) {
  if (unit != LengthUnit::Inches) return MarkColumns(language);
  if (language == Language::English) return kMarkColumnsInchesEnglish;
  return kMarkColumnsInches;
}

MarkingTable MakeMarkingTable(const Calculation& calculation, const ShopCalculation* shop,
                              const ShopOptions& options) {
  // When `shop` is given, its own options decide the language, unit and rounding, and both
  // `calculation` and `options` are ignored.
  if (shop != nullptr) return MakeMarkingTable(*shop);
  MarkingTable table;
  table.language = options.language;
  table.unit = options.unit;
  table.rounding = options.rounding;
  PlainMarks(table, calculation);
  return table;
}

MarkingTable MakeMarkingTable(const ShopCalculation& shop) {
  MarkingTable table;
  table.language = shop.options.language;
  table.unit = shop.options.unit;
  table.rounding = shop.options.rounding;
  ShopMarks(table, shop);
  return table;
}

// Works like ShopMarks, but the kind of each mark is told by its indexes: a negative from1 means
// the start point, a negative from2 means a point on a line, and otherwise two arcs are struck.
// The report must belong to `g`, because the totals mix its figures with g's developed area.
MarkingTable MakeMarkingTable(const GeneralCalculation& g, const GeneralReport& report) {
  MarkingTable t;
  const Language language = t.language = g.input.language;
  t.unit = g.input.unit;
  t.rounding = g.input.rounding;
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece& piece = g.pieces[k];
    const int number = static_cast<int>(k) + 1;
    for (const GeneralMark& m : piece.marks) {
      const GeneralPoint& p = piece.points[m.point];
      // Tested before from1 is used as an index, as is from2 below, because a negative value names
      // no point.
      if (m.from1 < 0) {
        t.marks.push_back({number, p.name, "", 0, "", 0, StartHow(language)});
        continue;
      }
      const GeneralPoint& a = piece.points[m.from1];
      if (m.from2 < 0) {
        t.marks.push_back({number, p.name, a.name, Shown(m.distance1), "", 0, LineHow(a.name, language)});
        continue;
      }
      const GeneralPoint& b = piece.points[m.from2];
      t.marks.push_back({number, p.name, a.name, Shown(m.distance1), b.name, Shown(m.distance2),
                         ArcsHow(a.name, b.name, LeftOf(a.flat, b.flat, p.flat), language)});
    }
    t.totals.emplace_back(BlankTotalName(number, t), SizeText(t, piece.blank.G1, piece.blank.G2, ShownLength));
  }
  AddMasses(t, "Заготовки", report.blank_area, report.blank, ShownQuantity);
  AddMasses(t, "Детали", report.piece_area, report.pieces, ShownQuantity);
  AddMasses(t, "Развертка", g.developed_area, report.pattern, ShownQuantity);
  return t;
}

void AddBenchRows(MarkingTable& table, const ShopCalculation& shop,
                  const std::vector<PieceBench>& bench) {
  // Stops at the shorter of the two lists; bench[k] must describe shop.pieces[k], since its folds
  // and checks are named from that piece's layout.
  for (std::size_t k = 0; k < bench.size() && k < shop.pieces.size(); ++k) {
    const Language language = shop.options.language;
    const PieceLayout& layout = shop.pieces[k].layout;
    const int piece = static_cast<int>(k) + 1;
    for (const FoldAngle& fold : bench[k].folds) {
      table.bench.push_back(
          {piece, std::string(Say(language, "сгиб")), FoldName(layout, fold), FoldText(fold.angle_deg, language)});
    }
    for (const CheckDimension& check : bench[k].checks) {
      // The language comes from the shop's options but the unit from the table, so the two agree
      // when the table was made from this same shop. In inches the value carries its own mark, so
      // no word follows it.
      const std::string length = table.unit == LengthUnit::Inches
                                     ? CheckLength(check, PrintedAs(table))
                                     : CheckLength(check) + " " + std::string(Say(language, "мм"));
      table.bench.push_back({piece, std::string(Say(language, "контроль")), CheckName(layout, check), length});
    }
  }
}

std::string MarkingCsv(const MarkingTable& table, CsvForm form) {
  // The form decides only the separator, the decimal mark and the byte-order mark; the words
  // follow the table's language, so an English table can be written in the Russian form.
  const bool russian = form == CsvForm::Russian;
  const char separator = russian ? ';' : ',';
  // A number's point as the form writes it; texts keep theirs.
  auto number = [&](std::string text) { return russian ? DecimalCommas(std::move(text)) : text; };
  std::string out = russian ? "\xEF\xBB\xBF" : "";
  // The cells are views, so temporary strings such as std::to_string(r.piece) need only last until
  // the call ends, by which time they are copied into `out`.
  auto row = [&](std::initializer_list<std::string_view> cells) {
    bool first = true;
    for (std::string_view cell : cells) {
      if (!first) out += separator;
      first = false;
      AppendCsvCell(out, cell, separator);
    }
    out += "\r\n";
  };
  const Language language = table.language;
  const std::span<const char* const> columns = MarkColumns(language, table.unit);
  // The titles have a length known only at run time, so they cannot go through `row`, which takes
  // a braced list.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += separator;
    AppendCsvCell(out, columns[i], separator);
  }
  out += "\r\n";
  for (const MarkRow& r : table.marks) {
    const ShopOptions printed = PrintedAs(table);
    // A distance with no point to measure from is left as an empty cell, since a 0 would read as a
    // real distance. The row still has seven cells, matching the titles.
    const std::string d1 = r.from1.empty() ? "" : number(LengthIn(r.distance1, printed, LengthText));
    const std::string d2 = r.from2.empty() ? "" : number(LengthIn(r.distance2, printed, LengthText));
    row({std::to_string(r.piece), r.point, r.from1, d1, r.from2, d2, r.how});
  }
  out += "\r\n";
  if (!table.bench.empty()) {
    // The first title, the one over the piece numbers, is reused here, so it must stay first in
    // each title list.
    row({columns[0], Say(language, "Сгиб или контроль"), Say(language, "Точки"), Say(language, "Значение")});
    for (const BenchRow& r : table.bench) row({std::to_string(r.piece), r.kind, r.points, number(r.value)});
    out += "\r\n";
  }
  // Totals were formatted when the table was made, so only their decimal mark can still change.
  for (const auto& [name, value] : table.totals) row({name, number(value)});
  return out;
}

}  // namespace pertrak
