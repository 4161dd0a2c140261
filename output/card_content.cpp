#include "output/card_content.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input/inch_format.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/general_report.h"
#include "output/marking_table.h"
#include "output/measure_text.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

std::string Fixed(double v) { return ShownLength(v); }

// The options the card's texts are printed by: its language, and the unit
// and rounding of its lengths.
ShopOptions Printing(const CardPlan& plan) { return PrintedIn(plan.language, plan.unit, plan.rounding); }

bool Inches(const ShopOptions& o) { return o.unit == LengthUnit::Inches; }

// A length on the card: to 0.01 mm as the report has it, or in inches.
std::string Length(double mm, const ShopOptions& o) { return LengthIn(mm, o, Fixed); }

// The line that says the units, after the job's: once on the card, and
// only in inches (a job line that says it already is kept as it is).
void AddUnitLine(CardPlan& plan) {
  const std::string units = UnitLine(Printing(plan));
  if (units.empty() || plan.job_line.find(units) != std::string::npos) return;
  plan.job_line += (plan.job_line.empty() ? "" : " ") + units;
}

double EnteredValue(const Dims& d, Field f) {
  switch (f) {
    case Field::A1: return d.A1;
    case Field::B1: return d.B1;
    case Field::A2: return d.A2;
    case Field::B2: return d.B2;
    case Field::A3: return d.A3;
    case Field::B3: return d.B3;
    case Field::H: return d.H;
    case Field::S: return d.S;
  }
  return 0;
}

// The next code point of UTF-8 `text` from `i`, moving `i` past it.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  // The lead byte gives the sequence length and the mask strips its length bits. For "ж" (D0 B6)
  // the length is 2, D0 & 1F is 10 hex, and shifting by 6 and adding 36 hex gives U+0436. `i` must
  // be inside the text on entry; after a sequence cut short it may end past the size, so callers
  // must test with `<`.
  const auto c = static_cast<unsigned char>(text[i]);
  const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
  for (int k = 1; k < length && i + k < text.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  i += length;
  return cp;
}

// Advance widths of the regular DejaVu Sans, in ems: each letter's own
// where it is wide or narrow, the widest of its kind otherwise.
double Ems(char32_t c) {
  static const std::map<char32_t, double> own = {
      {U' ', 0.318},  {U'.', 0.318},  {U',', 0.318},  {U'\'', 0.318}, {U':', 0.337},
      {U';', 0.337},  {U'/', 0.337},  {U'i', 0.278},  {U'j', 0.278},  {U'l', 0.278},
      {U'I', 0.295},  {U'J', 0.295},  {U'f', 0.352},  {U't', 0.392},  {U'r', 0.411},
      {U'(', 0.39},   {U')', 0.39},   {U'[', 0.39},   {U']', 0.39},   {U'-', 0.361},
      {U'!', 0.401},  {U'*', 0.5},    {U'?', 0.531},  {U'm', 0.974},  {U'w', 0.818},
      {U'M', 0.863},  {U'W', 0.989},  {U'°', 0.5},    {U'·', 0.318},  {U'–', 0.5},
      {U'—', 1.0},    {U'′', 0.227},  {U'№', 1.04},   {U'×', 0.838},  {U'→', 0.838},
      {U'ж', 0.901},  {U'ш', 0.915},  {U'щ', 0.942},  {U'ф', 0.855},  {U'ю', 0.842},
      {U'ы', 0.79},   {U'м', 0.754},  {U'ъ', 0.707},  {U'д', 0.691},  {U'ц', 0.681},
      {U'Ж', 1.077},  {U'Ш', 1.069},  {U'Щ', 1.094},  {U'Ю', 1.08},   {U'Ы', 0.882},
      {U'Ф', 0.861},  {U'М', 0.863},  {U'Ъ', 0.833},  {U'Д', 0.781},  {U'О', 0.787},
      {U'Ц', 0.776},
  };
  // The letter's own width goes before the ranges below, otherwise "m" would be measured as an
  // ordinary small letter.
  const auto it = own.find(c);
  if (it != own.end()) return it->second;
  if (c >= U'0' && c <= U'9') return 0.636;
  if (c >= U'a' && c <= U'z') return 0.635;
  if (c >= U'A' && c <= U'Z') return 0.787;
  if ((c >= U'а' && c <= U'я') || c == U'ё') return 0.654;
  if ((c >= U'А' && c <= U'Я') || c == U'Ё') return 0.752;
  if (c < 0x80) return 0.838;
  return 1.1;
}

// What the sections' sides measure, in words.
std::string_view MeasureWords(DimsMeasure dims, Language language) {
  switch (dims) {
    case DimsMeasure::Allowance: return Say(language, "с припуском на толщину");
    case DimsMeasure::Outside: return Say(language, "наружные");
    case DimsMeasure::Inside: return Say(language, "внутренние");
    case DimsMeasure::Mean: return Say(language, "по средней линии");
  }
  return "";
}

// The job in one line: the eight dimensions and the options. In
// millimetres the dimensions are the texts as typed; in inches, typed in
// inches and kept in millimetres, they are printed back in inches (the
// thickness as a decimal).
std::string JobLine(const FieldTexts& texts, const Dims& entered, const ShopOptions& o,
                    const std::string& title) {
  std::string parts;
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
    if (!parts.empty()) parts += ", ";
    const double mm = EnteredValue(entered, f);
    parts += std::string(FieldName(f)) + " " +
             (!Inches(o) ? TextOf(texts, f) : f == Field::S ? FormatInches(mm, InchRounding{0, 3})
                                                            : FormatInches(mm, o.rounding));
  }
  return SayWith(o.language,
                 Inches(o) ? "{}. Размеры: {}. Шов {}, деталей {}, размеры сечений: {}; припуски: шов {} и {}, "
                             "низ {}, верх {}."
                           : "{}. Размеры, мм: {}. Шов {}, деталей {}, размеры сечений: {}; припуски: шов {} и {}, "
                             "низ {}, верх {}.",
                 {title, parts, CutName(o.seam), std::to_string(o.pieces), MeasureWords(o.dims, o.language),
                  Length(o.seam_first, o), Length(o.seam_second, o), Length(o.bottom, o), Length(o.top, o)});
}

// A line of the card, and whether it heads a part of it (bold, kept with
// the line after it).
struct CardLine {
  std::string text;
  bool heading = false;
  // FlowLines steps by kCardRow whatever the size, so a larger size must still fit in that row
  // height.
  double size = kCardTextSize;
};

// `scene` as the card draws it: its names numbered in the order they are
// struck, the caption the piece's number, the folds' angles taken out of
// the labels to be written on their folds, no blank.
void NumberDrawing(PatternScene scene, std::size_t k, const std::map<std::string, int>& steps, CardPiece& card) {
  std::vector<SceneLabel> labels;
  for (SceneLabel& label : scene.labels) {
    if (label.kind == LabelKind::Fold) {
      // Reading from the left, or upwards where the fold stands upright.
      Point along = label.along;
      if (along.x < -1e-12 || (std::fabs(along.x) <= 1e-12 && along.y < 0)) along = {-along.x, -along.y};
      card.folds.push_back({label.at, along, label.text});
      continue;
    }
    std::string number;
    if (label.kind == LabelKind::Caption) label.text = "#" + std::to_string(k + 1);
    if (label.kind == LabelKind::Point) {
      const auto step = steps.find(label.text);
      if (step != steps.end()) {
        number = std::to_string(step->second);
        label.text = number + " " + label.text;
      }
    }
    labels.push_back(std::move(label));
    card.numbers.push_back(number);
  }
  scene.labels = std::move(labels);
  scene.blanks.clear();
  card.scene = std::move(scene);
}

// The piece alone as the card draws it.
void MakeDrawing(const ShopCalculation& shop, const std::vector<PieceBench>& all, std::size_t k,
                 const std::map<std::string, int>& steps, CardPiece& card) {
  ShopCalculation one = shop;
  one.pieces = {shop.pieces[k]};
  const std::vector<PieceBench> bench = {all[k]};
  NumberDrawing(MakeShopScene(one, &bench, false), k, steps, card);
}

// The box an angle written along its fold takes, in pattern millimetres.
PlacedLabel FoldBox(const CardFold& fold, double height) {
  const double length = std::hypot(fold.along.x, fold.along.y);
  const double ux = length > 0 ? fold.along.x / length : 1, uy = length > 0 ? fold.along.y / length : 0;
  const double w = CardTextWidth(fold.text, height), h = height * 1.2;
  // The upright box around a tilted rectangle. For a direction of (3, 4), text 10 wide and 2 high
  // takes 0.6·10 + 0.8·2 = 7.6 across and 0.8·10 + 0.6·2 = 9.2 up. A fold of zero length is
  // treated as level.
  return {fold.at, std::fabs(ux) * w + std::fabs(uy) * h, std::fabs(uy) * w + std::fabs(ux) * h};
}

// The rows of a piece's lines, column after column, page after page, from
// `top` on the first page; the pages they take.
struct Flow {
  std::vector<std::vector<CardText>> pages;
};

constexpr double kIndent = 4;       // a broken line's further rows
constexpr double kLineGap = 0.5;    // between two lines
constexpr double kHeadingGap = 1.8; // above a heading
constexpr double kContinuedTop = 22;

// Serves both the trial layouts and the final one, so a height that passed the trial gives the
// same pages again. The result has at least one page, even without lines.
Flow FlowLines(const std::vector<CardLine>& lines, double top) {
  Flow flow;
  flow.pages.emplace_back();
  int column = 0;
  double y = top, page_top = top;
  const double lefts[] = {kPageMargin, kPageMargin + kCardColumnWidth + kCardColumnGap};
  auto rows_of = [](const CardLine& line) {
    return CardRows(line.text, line.size, line.heading, kCardColumnWidth, kCardColumnWidth - kIndent);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const CardLine& line = lines[i];
    const std::vector<std::string> rows = rows_of(line);
    // A line is never split between columns, so all its rows count. A one-row heading with two
    // lines after it asks for 4.1 + 2·(0.5 + 4.1) = 13.3 mm.
    double need = rows.size() * kCardRow;
    // A heading stays with the first rows of the two lines after it.
    for (std::size_t next = i + 1; line.heading && next < lines.size() && next <= i + 2; ++next) {
      need += kLineGap + kCardRow;
    }
    // Exact comparison works here because y is assigned from page_top at a column's start and only
    // grows afterwards.
    const bool at_top = y == page_top;
    double gap = at_top ? 0 : line.heading ? kHeadingGap : kLineGap;
    // A line already at the top stays there whatever its height, so that no column is left empty.
    if (y + gap + need > kCardBottom && !at_top) {
      if (column == 0) {
        column = 1;
      } else {
        column = 0;
        flow.pages.emplace_back();
        // Later pages carry no drawing, so their columns start just below the heading; on the
        // first page both columns start at `top`.
        page_top = kContinuedTop;
      }
      y = page_top;
      gap = 0;
    }
    y += gap;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      flow.pages.back().push_back(
          {lefts[column] + (r > 0 ? kIndent : 0), y, line.size, line.heading, rows[r]});
      y += kCardRow;
    }
  }
  return flow;
}

// Piece k (from 0) of `count`, called `noun` ("деталь", in Russian): its
// heading, and its blank as its first line, since the sheet is cut before
// anything is marked on it.
CardPiece StartPiece(std::size_t k, std::size_t count, const ShopPiece& blank, std::vector<CardLine>& lines,
                     const ShopOptions& o, const std::string& noun = "деталь") {
  const Language language = o.language;
  CardPiece card;
  card.heading = SayWith(language, "Pertrak — карта разметки, {} {} из {}",
                         {Say(language, noun), std::to_string(k + 1), std::to_string(count)});
  lines.push_back({SayWith(language, Inches(o) ? "Заготовка: {} × {}." : "Заготовка: {} × {} мм.",
                           {Length(blank.G1, o), Length(blank.G2, o)}),
                   true, 3.4});
  return card;
}

// The piece's marking steps from `table` (piece k, from 0) under their
// heading; each point's step number by its name.
std::map<std::string, int> AddSteps(const MarkingTable& table, std::size_t k, std::vector<CardLine>& lines,
                                    const ShopOptions& o) {
  const Language language = o.language;
  const bool inches = Inches(o);
  lines.push_back(
      {std::string(Say(language, "Разметка по шагам (номер шага — в рамке у точки на чертеже):")), true});
  std::map<std::string, int> steps;
  int step = 0;
  for (const MarkRow& row : table.marks) {
    if (row.piece != static_cast<int>(k) + 1) continue;
    steps[row.point] = ++step;
    std::string line = std::to_string(step) + ". " + row.point + ": ";
    if (row.from1.empty()) {
      line += row.how;
    } else if (row.from2.empty()) {
      line += SayWith(language, inches ? "{} от {}, {}" : "{} мм от {}, {}",
                      {Length(row.distance1, o), row.from1, row.how});
    } else {
      line += SayWith(language, inches ? "{} от {} и {} от {} ({})" : "{} мм от {} и {} мм от {} ({})",
                      {Length(row.distance1, o), row.from1, Length(row.distance2, o), row.from2, row.how});
    }
    lines.push_back({line});
  }
  return steps;
}

// The piece's card put on its pages after those of `plan`: its drawing as
// large as lets the lines fit on the first page (where none does, the
// largest, and the lines go on), the names placed at the drawing's scale,
// the lines flowing in two columns.
void AddCardPages(CardPlan& plan, CardPiece card, const std::vector<CardLine>& lines, std::size_t k) {
  const Language language = plan.language;
  const double width = kA4Short - 2 * kPageMargin;
  const std::vector<std::string> job_rows = CardRows(plan.job_line, kCardJobSize, false, width, width);
  const double job_row = kCardJobSize * 1.4;
  const double drawing_top = std::max(kCardDrawingTop, 19 + job_rows.size() * job_row);
  for (const CardLine& line : lines) card.lines.push_back(line.text);
  double height = kCardDrawingHeight;
  for (double h = kCardDrawingHeight; h >= kCardLeastDrawing - 1e-9; h -= 5) {
    if (FlowLines(lines, drawing_top + h + 6).pages.size() == 1) {
      height = h;
      break;
    }
  }
  const Flow flow = FlowLines(lines, drawing_top + height + 6);
  card.frame_left = kPageMargin + 8;
  card.frame_top = drawing_top;
  card.frame_width = width - 16;
  card.frame_height = height;
  const Extent& e = card.scene.extent;
  card.scale = std::min(card.frame_width / std::max(e.max_x - e.min_x, 1e-9),
                        card.frame_height / std::max(e.max_y - e.min_y, 1e-9));
  const double name = kCardNameSize / card.scale;
  std::vector<PlacedLabel> keep_clear;
  for (const CardFold& fold : card.folds) keep_clear.push_back(FoldBox(fold, name));
  card.placed = PlaceLabels(card.scene, name, keep_clear);

  for (std::size_t p = 0; p < flow.pages.size(); ++p) {
    CardPage page;
    page.piece = k;
    page.drawing = p == 0;
    page.texts.push_back({kPageMargin, 6, kCardHeadingSize, true,
                          p == 0 ? card.heading
                                 : SayWith(language, "{}, лист {}", {card.heading, std::to_string(p + 1)})});
    if (p == 0) {
      for (std::size_t r = 0; r < job_rows.size(); ++r) {
        page.texts.push_back({kPageMargin, 17 + r * job_row, kCardJobSize, false, job_rows[r]});
      }
    }
    page.texts.insert(page.texts.end(), flow.pages[p].begin(), flow.pages[p].end());
    plan.pages.push_back(std::move(page));
  }
  plan.pieces.push_back(std::move(card));
}

}  // namespace

// The width is proportional to `size` and comes out in the same unit, which lets FoldBox pass a
// height in pattern millimetres. "мм" at size 3 gives 2·0.754·3·1.01, about 4.57.
double CardTextWidth(const std::string& text, double size, bool bold) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size();) ems += Ems(NextCodePoint(text, i));
  // The bold face is at most a fifth wider; a little room for rounding.
  return ems * size * (bold ? 1.22 : 1.0) * 1.01;
}

std::vector<std::string> CardRows(const std::string& text, double size, bool bold, double width,
                                  double rest) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t from = 0;
  // `<=` lets an empty text through once, and `from` passes the size after the last word, which
  // ends the loop.
  while (from <= text.size()) {
    std::size_t space = text.find(' ', from);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(from, space - from);
    const std::string longer = row.empty() ? word : row + " " + word;
    // While no row is finished the limit is `width`, afterwards `rest`. The test for an empty row
    // lets a word that is too wide stand alone instead of pushing an empty row before it.
    if (!row.empty() && CardTextWidth(longer, size, bold) > (rows.empty() ? width : rest)) {
      rows.push_back(row);
      row = word;
    } else {
      row = longer;
    }
    from = space + 1;
  }
  // Even an empty text yields one row, so it still takes up its height in the flow.
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

CardPlan MakeCardPlan(const FieldTexts& texts, const ShopCalculation& shop,
                      const std::vector<PieceBench>& bench, const std::string& title) {
  CardPlan plan;
  const Language language = shop.options.language;
  plan.language = language;
  plan.unit = shop.options.unit;
  plan.rounding = shop.options.rounding;
  const ShopOptions o = Printing(plan);
  plan.job_line = JobLine(texts, shop.entered, shop.options, title);
  AddUnitLine(plan);
  const MarkingTable table = MakeMarkingTable(shop);
  const std::size_t count = shop.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& piece = shop.pieces[k];
    std::vector<CardLine> lines;
    CardPiece card = StartPiece(k, count, piece, lines, o);
    const std::map<std::string, int> steps = AddSteps(table, k, lines, o);
    const PieceLayout& layout = piece.layout;
    lines.push_back({std::string(Say(language, "Сгибы:")), true});
    if (bench[k].folds.empty()) lines.push_back({std::string(Say(language, "сгибов нет."))});
    for (const FoldAngle& fold : bench[k].folds) {
      lines.push_back({FoldName(layout, fold) + ": " + FoldText(fold.angle_deg, language)});
    }
    if (!bench[k].folds.empty()) lines.push_back({std::string(Say(language, kFoldNote))});
    lines.push_back({std::string(Say(language, Inches(o) ? "Контрольные размеры до резки:"
                                                         : "Контрольные размеры до резки, мм:")),
                     true});
    for (const CheckDimension& check : bench[k].checks) {
      lines.push_back({CheckName(layout, check) + " = " +
                       (Inches(o) ? FormatInches(check.length, o.rounding) : CheckLength(check))});
    }
    if (!bench[k].narrow.empty()) {
      lines.push_back(
          {SayWith(language, "Проверить особо тщательно (контрольные размеры расходятся меньше чем на {}°):",
                   {ShownFixed(kCheckPromise, 0)}),
           true});
      for (const NarrowCorner& corner : bench[k].narrow) lines.push_back({NarrowCornerText(layout, corner, language) + "."});
    }
    MakeDrawing(shop, bench, k, steps, card);
    AddCardPages(plan, std::move(card), lines, k);
  }
  return plan;
}

CardPlan MakeGeneralCardPlan(const GeneralCalculation& g, const MarkingTable& table, std::string job_line,
                             const std::string& noun) {
  CardPlan plan;
  const Language language = g.input.language;
  plan.language = language;
  plan.unit = g.input.unit;
  plan.rounding = g.input.rounding;
  const ShopOptions o = Printing(plan);
  plan.job_line = std::move(job_line);
  AddUnitLine(plan);
  const std::size_t count = g.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const GeneralPiece& piece = g.pieces[k];
    std::vector<CardLine> lines;
    CardPiece card = StartPiece(k, count, piece.blank, lines, o, noun);
    const std::map<std::string, int> steps = AddSteps(table, k, lines, o);
    auto named = [&piece, language](const std::vector<std::pair<int, int>>& lines_of, const char* heading,
                                    const char* none, std::vector<CardLine>& out) {
      out.push_back({std::string(Say(language, heading)), true});
      std::string all;
      for (const auto& [b, t] : lines_of) {
        all += (all.empty() ? "" : ", ") + piece.points[b].name + "–" + piece.points[t].name;
      }
      out.push_back({all.empty() ? std::string(Say(language, none)) : all + "."});
    };
    named(piece.folds, "Сгибы:", "сгибов нет.", lines);
    named(piece.rolls, "Линии вальцовки:", "вальцовки нет.", lines);
    // The drawing needs the piece alone, not the whole walk.
    GeneralCalculation one;
    one.pieces = {piece};
    NumberDrawing(MakeGeneralScene(one), k, steps, card);
    AddCardPages(plan, std::move(card), lines, k);
  }
  return plan;
}

}  // namespace pertrak
