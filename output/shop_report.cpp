/*
 * Builds the text report of a fitting cut into pieces with shop options. MakeShopReport sets the
 * order: the option lines, the bench notes when bench results are given, then for each piece its
 * marking lengths, bench lines and blank, and last the totals. AddBlankLines and AddTotals append
 * to the same ShopReport, and the totals read the area sums stored in it just before. Lengths stay
 * in millimetres until they become text. MakeShopReport inserts extra lines among the option lines
 * by index, so their order matters.
 */
#include "output/shop_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/checked_math.h"
#include "input/float_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/measure_text.h"

namespace pertrak {
namespace {

using LD = long double;

bool Inches(const ShopOptions& o) { return o.unit == LengthUnit::Inches; }

// A length of the report in the options' unit.
std::string Length(double mm, const ShopOptions& o) { return LengthIn(mm, o, ShownLength); }

// A length that may be far below the inches' rounding (a miss, a gap):
// in inches with decimals enough for two significant digits, at least
// three, as the thickness prints.
std::string FineLength(double mm, int decimals, const ShopOptions& o) {
  if (!Inches(o)) return ShownFixed(mm, decimals);
  // Example: 0.01 mm is about 0.00039 in, the floor of its logarithm is -4, and 1 + 4 gives five
  // places, enough for the 3 and the 9. The logarithm needs a positive value, so zero and below
  // keep three places; nine is the ceiling. The decimals argument plays no part in inches.
  const double inches = mm / 25.4;
  int places = 3;
  if (inches > 0) places = std::clamp(1 - static_cast<int>(std::floor(std::log10(inches))), 3, 9);
  return FormatInches(mm, InchRounding{0, places});
}


std::string_view MeasureText(DimsMeasure m, Language language) {
  switch (m) {
    case DimsMeasure::Allowance: return Say(language, "с припуском на толщину (S × 0.60989842)");
    case DimsMeasure::Outside: return Say(language, "наружные (средняя линия - сторона минус S)");
    case DimsMeasure::Inside: return Say(language, "внутренние (средняя линия - сторона плюс S)");
    case DimsMeasure::Mean: return Say(language, "по средней линии");
  }
  return "";
}

// "2-M2", or "середина грани I".
std::string CutDescription(int ring_position, Language language) {
  static const char* const kNames[8] = {"0-M",          "середина грани I",  "1-M1",
                                        "середина грани II", "2-M2",    "середина грани IV",
                                        "3-M3",         "середина грани III"};
  // The remainder of a negative number is negative or zero in C++, so 8 is added and the remainder
  // taken again: -1 gives 7, the middle of face III, and 8 comes round to 0.
  return std::string(Say(language, kNames[((ring_position % 8) + 8) % 8]));
}

// The order here is relied on: the seam is at index 0, the measure at 1, and what CuttingLines
// returns starts at 2, where MakeShopReport expects the allowances.
std::vector<std::string> OptionLines(const ShopOptions& o) {
  const Language language = o.language;
  std::vector<std::string> lines = {SayWith(language, "Шов: {}; деталей: {};",
                                            {CutDescription(RingPosition(o.seam), language),
                                             std::to_string(o.pieces)})};
  lines.push_back(SayWith(language, "Размеры сечений: {};", {MeasureText(o.dims, language)}));
  for (std::string& line : CuttingLines(o)) lines.push_back(std::move(line));
  lines.emplace_back(Say(language, "Развертка показана с внутренней стороны детали;"));
  lines.emplace_back(Say(language, "наружная сторона - обратная сторона чертежа."));
  return lines;
}

// By how much a blank that fits no turn of the sheet is wider or higher
// than the sheet, with two significant digits at least, so that a miss
// of a few microns does not read as two equal sizes: ": заготовка шире
// листа на 0.0046 мм". In inches a fraction, or decimals for a miss the
// fraction would round away. Empty when, as printed, it is neither.
std::string SheetMiss(const ShopPiece& piece, const ShopOptions& options) {
  if (!options.sheet) return "";
  const Language language = options.language;
  const auto over = [&options](double blank, double sheet) {
    // Both sizes are rounded to the printed digits before subtracting, so a difference the reader
    // could not see does not count as a miss. The negated test also turns away a NaN.
    const double d = RoundedToDigits(blank, kShownDigits) - RoundedToDigits(sheet, kShownDigits);
    if (!(d > 0)) return std::string();
    // Keeps one digit after the leading one: the logarithm of 0.0046 has the floor -3, so 1 + 3
    // gives four decimals, while 12.3 would give none and is raised to two.
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(d))), 2, 18);
    // In inches a fraction, unless the miss is below what the fraction
    // shows.
    if (Inches(options) && options.rounding.denominator > 0 && d * options.rounding.denominator >= 25.4 / 2) {
      // The miss is at least half of the smallest fraction: with sixteenths that is 25.4 / 2 / 16,
      // about 0.79 mm. A smaller one would round to zero as a fraction and goes to FineLength.
      return FormatInches(d, options.rounding);
    }
    return FineLength(d, decimals, options);
  };
  const std::string wider = over(piece.G1, options.sheet->width);
  const std::string higher = over(piece.G2, options.sheet->height);
  // Both are empty when rounding hides the miss; the sentence in AddBlankLines then ends without a
  // reason.
  if (wider.empty() && higher.empty()) return "";
  if (Inches(options)) {
    if (higher.empty()) return SayWith(language, ": заготовка шире листа на {}", {wider});
    if (wider.empty()) return SayWith(language, ": заготовка выше листа на {}", {higher});
    return SayWith(language, ": заготовка шире листа на {} и выше на {}", {wider, higher});
  }
  if (higher.empty()) return SayWith(language, ": заготовка шире листа на {} мм", {wider});
  if (wider.empty()) return SayWith(language, ": заготовка выше листа на {} мм", {higher});
  return SayWith(language, ": заготовка шире листа на {} мм и выше на {} мм", {wider, higher});
}

// "8.00 и 16.00": a strip's fold lines, from its edge.
std::string FoldDistances(const std::vector<double>& folds, const ShopOptions& o) {
  std::string text;
  const std::string_view last = Say(o.language, " и ");
  for (std::size_t i = 0; i < folds.size(); ++i) {
    // The test for the first fold comes before the one for the last, so a single fold gets no
    // separator; three read "8.00, 16.00 и 24.00".
    text += (i == 0 ? "" : i + 1 == folds.size() ? last : ", ");
    text += Length(folds[i], o);
  }
  return text;
}

// "25.00 мм, сгибы 8.00 и 16.00 мм от кромки": a strip as a connector puts
// it; in inches "1\", сгибы 5/16\" и 5/8\" от кромки".
std::string StripText(const ConnectorStrip& strip, const ShopOptions& o) {
  const Language language = o.language;
  const bool inches = Inches(o);
  std::string text = Length(strip.width, o);
  if (!inches) text += " " + std::string(Say(language, "мм"));
  if (strip.folds.size() == 1) {
    text += SayWith(language, inches ? ", сгиб {} от кромки" : ", сгиб {} мм от кромки", {FoldDistances(strip.folds, o)});
  } else if (!strip.folds.empty()) {
    text += SayWith(language, inches ? ", сгибы {} от кромки" : ", сгибы {} мм от кромки",
                    {FoldDistances(strip.folds, o)});
  }
  return text;
}

// "рейки S и C (drive), 13.00 мм, сгиб 6.50 мм от кромки".
std::string ConnectorText(const Connector& c, const ConnectorStrip& strip, const ShopOptions& o) {
  return ConnectorTitle(c, o.language) + " (" + c.name + "), " + StripText(strip, o);
}

// One line per edge with a connector, each copy of a cut an edge of its
// own: the connector and the strip it put on. (Short enough for a page of
// the template.)
void AddConnectorLines(const ShopOptions& o, std::vector<std::string>& lines) {
  const ConnectorChoice& c = o.connectors;
  const Language language = o.language;
  if (c.seam) {
    lines.push_back(SayWith(language, "Шов, первая копия: {};", {ConnectorText(*c.seam, c.seam->first, o)}));
    lines.push_back(SayWith(language, "Шов, вторая копия: {};", {ConnectorText(*c.seam, c.seam->second, o)}));
  }
  // The seam has two edges and prints both strips of its connector; for the bottom and the top
  // just the first strip is read.
  if (c.bottom) {
    lines.push_back(SayWith(language, "Соединение низа: {};", {ConnectorText(*c.bottom, c.bottom->first, o)}));
  }
  if (c.top) lines.push_back(SayWith(language, "Соединение верха: {};", {ConnectorText(*c.top, c.top->first, o)}));
}

}  // namespace

std::string ShownLength(double value) { return ShownFixed(value, 2); }
std::string ShownQuantity(double value) { return ShownFixed(value, 3); }

std::vector<std::string> CuttingLines(const ShopOptions& o) {
  const Language language = o.language;
  std::vector<std::string> lines;
  // One allowance above zero brings out all four, zeros included. MakeShopReport relies on this
  // line being the first one here whenever there is a seam strip.
  if (o.seam_first > 0 || o.seam_second > 0 || o.bottom > 0 || o.top > 0) {
    lines.push_back(SayWith(language,
                            Inches(o) ? "Припуски: шов {} и {}; низ {}; верх {};"
                                      : "Припуски (мм): шов {} и {}; низ {}; верх {};",
                            {Length(o.seam_first, o), Length(o.seam_second, o), Length(o.bottom, o),
                             Length(o.top, o)}));
  }
  // Under Best the text speaks of all the blanks as turned, and a sheet adds the condition that
  // the rectangle fits it; with a sheet alone it speaks of turning just those that do not fit as
  // developed.
  if (o.rotate == BlankTurn::Best) {
    lines.emplace_back(o.sheet ? Say(language, "Заготовки повернуты к наименьшему прямоугольнику, "
                                               "помещающемуся на листе;")
                               : Say(language, "Заготовки повернуты к наименьшему прямоугольнику;"));
  } else if (o.sheet) {
    lines.emplace_back(Say(language, "Заготовки, не помещающиеся на листе как развернуты, повернуты к "
                                     "наименьшему помещающемуся прямоугольнику;"));
  }
  if (o.sheet) {
    lines.push_back(SayWith(language, Inches(o) ? "Лист: {} × {};" : "Лист: {} × {} мм;",
                            {Length(o.sheet->width, o), Length(o.sheet->height, o)}));
  }
  AddConnectorLines(o, lines);
  return lines;
}

// Which copy of each cut gets which seam strip, by the points that name it
// in the piece blocks: "Шов: 25.00 на 2-M2, 10.00 на 4-M4;".
std::string SeamCopiesLine(const std::vector<ShopPiece>& pieces, const ShopOptions& options) {
  const Language language = options.language;
  const std::size_t count = pieces.size();
  std::string line(Say(language, "Шов:"));
  for (std::size_t k = 0; k < count; ++k) {
    // The first seam strip is reported on the last cut of a piece and the second on its first cut,
    // so cuts must not be empty here. Two pieces give four entries, each followed by its piece
    // number; a single piece gives two without a number.
    const PieceLayout& l = pieces[k].layout;
    auto name = [&l](std::pair<int, int> cut) {
      return l.names[cut.first] + "-" + l.names[cut.second];
    };
    const std::string of = count > 1 ? SayWith(language, " детали {}", {std::to_string(k + 1)}) : "";
    line += k == 0 ? " " : ", ";
    line += SayWith(language, "{} на {}", {Length(options.seam_first, options), name(l.cuts.back())}) + of + ", " +
            SayWith(language, "{} на {}", {Length(options.seam_second, options), name(l.cuts.front())}) + of;
  }
  return line + ";";
}

ShopReport MakeShopReport(const ShopCalculation& shop, const std::vector<PieceBench>* bench) {
  ShopReport r;
  r.lines = OptionLines(shop.options);
  // Index 3 is right because a seam strip makes CuttingLines begin with the allowances, at index
  // 2. The unit line goes in afterwards at index 1: put in earlier, it would push the allowances
  // to 3 and this line would land before them.
  if (shop.options.seam_first > 0 || shop.options.seam_second > 0) {
    // After the allowances' line.
    r.lines.insert(r.lines.begin() + 3, SeamCopiesLine(shop.pieces, shop.options));
  }
  // In inches, what the figures are in, after the first line.
  if (std::string units = UnitLine(shop.options); !units.empty()) r.lines.insert(r.lines.begin() + 1, std::move(units));
  const ShopOptions& o = shop.options;
  const Language language = o.language;
  if (bench != nullptr) {
    for (std::string& line : BenchNotes(language)) r.lines.push_back(std::move(line));
  }
  const std::size_t count = shop.pieces.size();
  // The sums run in extended precision and are rounded after the loop. A blank's area is rounded
  // before it is added, giving the same value that AddBlankLines works from.
  LD blank_area = 0, piece_area = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& piece = shop.pieces[k];
    const PieceLayout& l = piece.layout;
    r.lines.push_back(SayWith(language, "Деталь {} из {} (от {} до {}):",
                              {std::to_string(k + 1), std::to_string(count),
                               CutDescription(l.rungs.front(), language), CutDescription(l.rungs.back(), language)}));
    // Marking starts from one known length between the two anchor points; each placement after it
    // fixes a point by its distances from two others.
    r.lines.push_back("(" + l.names[l.anchor_top] + "): " + l.names[l.anchor_top] + "_" +
                      l.names[l.anchor_bottom] + "= " + Length(l.anchor_length, o) + ";");
    for (const Placement3& p : l.placements) {
      const std::string& name = l.names[p.point];
      r.lines.push_back("(" + name + "): " + name + "_" + l.names[p.centre1] + "= " + Length(p.radius1, o) +
                        "; " + name + "_" + l.names[p.centre2] + "= " + Length(p.radius2, o) + ";");
    }
    // A bench list shorter than the pieces is accepted: pieces past its end go without these
    // lines.
    if (bench != nullptr && k < bench->size()) {
      for (std::string& line : PieceBenchLines(l, (*bench)[k], static_cast<int>(k) + 1, o)) {
        r.lines.push_back(std::move(line));
      }
    }
    blank_area += Store(LD(piece.G1) * piece.G2);
    piece_area += piece.area;
    AddBlankLines(piece, static_cast<int>(k) + 1, shop.options, r);
  }
  r.blank_area = Store(blank_area);
  r.piece_area = Store(piece_area);
  // Has to follow the two assignments above, since AddTotals takes the areas from r.
  AddTotals(r, shop.entered.S, o);
  return r;
}

// Appends to the lines and warnings of r and leaves its area sums alone, so the caller adds those
// up. The number is the one printed for the piece, counted from 1 by MakeShopReport.
void AddBlankLines(const ShopPiece& piece, int number, const ShopOptions& options, ShopReport& r) {
  const Language language = options.language;
  const PieceLayout& l = piece.layout;
  const double blank = Store(LD(piece.G1) * piece.G2);
  const bool inches = Inches(options);
  std::string blank_line = SayWith(language,
                                   inches ? "Заготовка: {} × {}, площадь {} кв. фут;"
                                          : "Заготовка: {} × {} мм, площадь {} кв. м;",
                                   {Length(piece.G1, options), Length(piece.G2, options),
                                    AreaIn(Store(LD(blank) / 1000000), options, ShownQuantity)});
  // The turn is held in radians and printed in degrees, so a quarter turn reads 90.00; a turn of
  // exactly zero adds nothing to the line.
  if (piece.turn != 0) {
    blank_line += SayWith(language, " повернута на {}°;",
                          {ShownLength(Store(LD(piece.turn) * 180 / std::numbers::pi_v<LD>))});
  }
  r.lines.push_back(blank_line);
  r.lines.push_back(SayWith(language, inches ? "Деталь: площадь {} кв. фут." : "Деталь: площадь {} кв. м.",
                            {AreaIn(Store(LD(piece.area) / 1000000), options, ShownQuantity)}));
  // This tests whether there is an answer at all, and the dereference below reads the answer
  // itself; without one nothing is printed about the sheet. The share of the sheet is a fraction,
  // so 0.864 prints as 86.40 %.
  if (piece.fits_sheet) {
    r.lines.push_back(*piece.fits_sheet
                          ? SayWith(language, "На листе помещается, занимает {} %.",
                                    {ShownFixed(Store(LD(piece.sheet_use) * 100), 2)})
                          : SayWith(language, "На листе не помещается ни при каком повороте{}.",
                                    {SheetMiss(piece, options)}));
  }
  // A warning goes into both lists, so it can be shown apart while the report keeps it beside its
  // piece.
  for (const ShopPiece::WideStrip& strip : piece.wide_strips) {
    const std::string warning =
        SayWith(language,
                inches ? "Внимание: припуск {} на кромке {} детали {} шире ее длины ({}): он выйдет за концы кромки."
                       : "Внимание: припуск {} мм на кромке {} детали {} шире ее длины ({} мм): он выйдет за концы кромки.",
                {Length(strip.width, options), l.names[strip.from] + "-" + l.names[strip.to], std::to_string(number),
                 Length(strip.length, options)});
    r.warnings.push_back(warning);
    r.lines.push_back(warning);
  }
  // The gap goes through FineLength because a tiny one could vanish in the rounding set for
  // inches; in millimetres it gets two decimals.
  if (piece.kerf_warning) {
    const std::string warning =
        SayWith(language,
                inches ? "Внимание: части контура детали {} сходятся на {}, меньше толщины листа: рез захватит обе."
                       : "Внимание: части контура детали {} сходятся на {} мм, меньше толщины листа: рез захватит обе.",
                {std::to_string(number), FineLength(piece.least_gap, 2, options)});
    r.warnings.push_back(warning);
    r.lines.push_back(warning);
  }
}

// Needs the blank and piece areas already set in r, in square millimetres, and fills both sets of
// masses from them before printing. The masses stay in kilograms in r; the lambda converts them
// for the text alone.
void AddTotals(ShopReport& r, double S, const ShopOptions& o) {
  const Language language = o.language;
  const bool inches = Inches(o);
  auto area = [&o](double mm2) { return AreaIn(Store(LD(mm2) / 1000000), o, ShownQuantity); };
  auto mass = [&o](double kg) { return MassIn(kg, o, ShownQuantity); };
  const char* const masses = inches ? "вес (фунт): стальная - {}; алюминиевая - {};"
                                    : "вес (кг): стальная - {}; алюминиевая - {};";
  r.blank = SheetMasses(r.blank_area, S);
  r.pieces = SheetMasses(r.piece_area, S);
  r.lines.push_back(SayWith(language, inches ? "Заготовки: площадь {} кв. фут;" : "Заготовки: площадь {} кв. м;",
                            {area(r.blank_area)}));
  r.lines.push_back(SayWith(language, masses, {mass(r.blank.steel), mass(r.blank.aluminium)}));
  r.lines.push_back(SayWith(language, "медная - {}.", {mass(r.blank.copper)}));
  r.lines.push_back(SayWith(language, inches ? "Детали: площадь {} кв. фут;" : "Детали: площадь {} кв. м;",
                            {area(r.piece_area)}));
  r.lines.push_back(SayWith(language, masses, {mass(r.pieces.steel), mass(r.pieces.aluminium)}));
  r.lines.push_back(SayWith(language, "медная - {}.", {mass(r.pieces.copper)}));
}

}  // namespace pertrak
