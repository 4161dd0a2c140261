/*
 * Reads the shop options from text, names them back, and supplies the Russian line for a refused
 * option. The parsers share one contract: an empty string means `out` was set, and any other
 * result lists what is accepted and leaves `out` alone. ReadSeamWidths and ReadSheetSize split the
 * text and take the number reader as a parameter, so the same splitting serves other units; the
 * parsers here pass NonNegative, which reads plain millimetres. ApplyConnectors then overwrites
 * strip widths, so it has to run after the typed widths are stored.
 */
#include "input/shop_options.h"

#include <cmath>

#include "input/errors.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

// The position in each table is CutPlace::index. ParseSeam and CutName both rely on it, so
// reordering the names changes which cut they mean.
constexpr const char* kEdgeNames[4] = {"0-M", "1-M1", "2-M2", "3-M3"};
constexpr const char* kFaceNames[4] = {"I", "II", "III", "IV"};

// A finite number >= 0 as the fields read numbers, or nothing.
std::optional<double> NonNegative(std::string_view text) {
  try {
    const double value = ParseNumber(text);
    // Negative zero passes the >= 0 test, so it is replaced by plain 0.0 and cannot later print
    // with a minus sign. NaN fails the comparison.
    if (value >= 0 && std::isfinite(value)) return value == 0 ? 0.0 : value;
  } catch (const Error&) {
  }
  return std::nullopt;
}

}  // namespace

// An option added to ShopOptions that affects the pieces needs a term here, or a changed pattern
// would still count as the plain one. CutPlace{} is edge index 2, that is 2-M2. A sheet counts as
// a change even when `rotate` is None.
bool ShopOptions::IsDefault() const {
  return seam == CutPlace{} && pieces == 1 && dims == DimsMeasure::Allowance &&
         seam_first == 0 && seam_second == 0 && bottom == 0 && top == 0 &&
         rotate == BlankTurn::None && !sheet && !connectors.Any();
}

// A table chosen by the user replaces the default one entirely; the two are not merged.
ConnectorTable ShopOptions::Connectors() const {
  return connectors.table ? *connectors.table : DefaultConnectors();
}

// An edge without a connector keeps the width it already has. A seam uses both strips, one for
// each copy of the cut, while the bottom and the top take the width of the first strip.
void ApplyConnectors(ShopOptions& o) {
  if (o.connectors.seam) {
    o.seam_first = o.connectors.seam->first.width;
    o.seam_second = o.connectors.seam->second.width;
  }
  if (o.connectors.bottom) o.bottom = o.connectors.bottom->first.width;
  if (o.connectors.top) o.top = o.connectors.top->first.width;
}

// The match is exact, with no trimming and no change of case. "II" is found in the face table at i
// = 1 and gives {true, 1}; "1-M1" gives {false, 1}.
std::string ParseSeam(std::string_view text, CutPlace& out) {
  for (int i = 0; i < 4; ++i) {
    if (text == kEdgeNames[i]) {
      out = {false, i};
      return {};
    }
    if (text == kFaceNames[i]) {
      out = {true, i};
      return {};
    }
  }
  return "one of 0-M, 1-M1, 2-M2, 3-M3 (an edge) or I, II, III, IV (the middle of a face)";
}

// ReadCount enforces the range 1 to 4, and 3 is then excluded by hand.
std::string ParsePieces(std::string_view text, int& out) {
  // A count, read as every count is ("02" and "2.0" are two).
  if (int count = 0; ReadCount(text, 1, 4, count).empty() && count != 3) {
    out = count;
    return {};
  }
  return "1, 2 or 4";
}

std::string ParseDimsMeasure(std::string_view text, DimsMeasure& out) {
  // Comparing with DimsMeasureName keeps reading and writing on one set of names. A new measure
  // must also join this list, or its name would be refused.
  for (DimsMeasure m : {DimsMeasure::Allowance, DimsMeasure::Outside, DimsMeasure::Inside,
                        DimsMeasure::Mean}) {
    if (text == DimsMeasureName(m)) {
      out = m;
      return {};
    }
  }
  return "allowance, outside, inside or mean";
}

std::string ParseWidth(std::string_view text, double& out) {
  const std::optional<double> value = NonNegative(text);
  if (!value) return "a width in mm, 0 or more";
  out = *value;
  return {};
}

// The first comma always separates the two widths, so "2,5" means 2 and 5, not two and a half.
// With no comma the first substr takes the whole text and the one width serves both edges.
bool ReadSeamWidths(std::string_view text, WidthReader read, double& first, double& second) {
  const std::size_t comma = text.find(',');
  const std::optional<double> a = read(text.substr(0, comma));
  const std::optional<double> b = comma == std::string_view::npos ? a : read(text.substr(comma + 1));
  if (!a || !b) return false;
  // Both widths are stored after both have been read, so a bad second one cannot leave `first`
  // changed.
  first = *a;
  second = *b;
  return true;
}

std::string ParseSeamAllowance(std::string_view text, double& first, double& second) {
  if (ReadSeamWidths(text, NonNegative, first, second)) return {};
  return "A or A,B: widths in mm, 0 or more, on the first and second edge of a cut";
}

std::string ParseBlankTurn(std::string_view text, BlankTurn& out) {
  if (text == "none") {
    out = BlankTurn::None;
  } else if (text == "best") {
    out = BlankTurn::Best;
  } else {
    return "none or best";
  }
  return {};
}

// Splits at the first x of either case: "1250x2500" gives width 1250 and height 2500. The minimum
// of 1 is tested on what `read` returns, so a reader for another unit must return millimetres.
bool ReadSheetSize(std::string_view text, WidthReader read, SheetSize& out) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const std::optional<double> w = read(text.substr(0, x));
  const std::optional<double> h = read(text.substr(x + 1));
  // No sheet is smaller than a millimetre; less would show as 0.00.
  if (!w || !h || *w < 1 || *h < 1) return false;
  out = {*w, *h};
  return true;
}

std::string ParseSheet(std::string_view text, SheetSize& out) {
  if (ReadSheetSize(text, NonNegative, out)) return {};
  return "WxH: the sheet's width and height in mm, each at least 1, for example 1250x2500";
}

std::string OptionRefusalRussian(std::string_view option) {
  struct Line {
    std::string_view option;
    const char* russian;
  };
  // Named as the options dialog names them.
  static constexpr Line kLines[] = {
      {"seam", "Шов: укажите ребро 0-M, 1-M1, 2-M2, 3-M3 или середину грани I, II, III, IV"},
      {"seam_deg", "Шов: укажите направление в градусах (0 — к +A, 90 — к +B)"},
      {"divisions", "Делений на оборот: укажите число, кратное 4, от 8 до 360"},
      {"pieces", "Деталей: укажите 1, 2 или 4"},
      {"dims",
       "Размеры сечений: укажите allowance (с припуском на толщину), outside (наружные), "
       "inside (внутренние) или mean (по средней линии)"},
      {"seam_allowance",
       "Припуск на шов: укажите ширину в мм, 0 или больше, или две через запятую — на первую и "
       "вторую кромку разреза"},
      {"bottom_allowance", "Припуск по низу: укажите ширину в мм, 0 или больше"},
      {"top_allowance", "Припуск по верху: укажите ширину в мм, 0 или больше"},
      {"rotate", "Заготовка: укажите none (как разложена) или best (наименьший прямоугольник)"},
      {"sheet",
       "Лист: укажите ширину и высоту в мм через x, каждую не менее 1, например 1250x2500"},
  };
  // The keys are the option names used in a job, so a renamed option needs its key changed here
  // too, or its Russian line comes back empty.
  for (const Line& line : kLines) {
    if (line.option == option) return line.russian;
  }
  return {};
}

// The inverse of ParseSeam. The index is used unchecked and must be 0 to 3.
std::string CutName(const CutPlace& place) {
  return place.face ? kFaceNames[place.index] : kEdgeNames[place.index];
}

std::string_view DimsMeasureName(DimsMeasure measure) {
  switch (measure) {
    case DimsMeasure::Allowance: return "allowance";
    case DimsMeasure::Outside: return "outside";
    case DimsMeasure::Inside: return "inside";
    case DimsMeasure::Mean: return "mean";
  }
  // Reached just for a value outside the enumerators, since the switch handles each of them.
  return "";
}

}  // namespace pertrak
