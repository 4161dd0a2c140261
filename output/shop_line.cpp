/*
 * Sums up the shop options in one line of text. ShopOptionsLine first decides whether anything
 * differs from the defaults, then gathers the phrases that apply and joins them; StripsText does
 * the same one level down for the allowances. Phrases are worded in the options' language through
 * Say and SayWith, and widths go through Width, which follows the options' unit.
 */
#include "output/shop_line.h"

#include <vector>

#include "input/number_text.h"
#include "input/say.h"
#include "output/measure_text.h"

namespace pertrak {

namespace {

// A width or a sheet side as a worker writes it: at most two decimals, no
// trailing zeros.
std::string Millimetres(double value) {
  std::string text = FormatFixed(value, 15, 2);
  // Zeros are stripped from a decimal fraction alone: 12.50 becomes 12.5 and 10.00 becomes 10.
  // Without these tests 100 would shrink to 1, and a text with an exponent could lose digits of
  // that exponent.
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string PiecesText(int pieces, Language language) {
  return SayWith(language, pieces == 1 ? "{} деталь" : "{} детали", {std::to_string(pieces)});
}

std::string_view DimsText(DimsMeasure dims, Language language) {
  switch (dims) {
    case DimsMeasure::Allowance: return Say(language, "размеры с припуском на толщину");
    case DimsMeasure::Outside: return Say(language, "размеры наружные");
    case DimsMeasure::Inside: return Say(language, "размеры внутренние");
    case DimsMeasure::Mean: return Say(language, "размеры по средней линии");
  }
  return {};
}

// A width or a sheet side in the options' unit: as Millimetres writes it,
// or in inches.
std::string Width(double value, const ShopOptions& o) { return LengthIn(value, o, Millimetres); }

std::string StripsText(const ShopOptions& o) {
  const Language language = o.language;
  std::vector<std::string> strips;
  // One nonzero strip is enough to mention the seam. Unequal strips are both given, so 10 and 0
  // read "10 и 0", while equal ones are written once.
  if (o.seam_first != 0 || o.seam_second != 0) {
    strips.push_back(o.seam_second != o.seam_first
                         ? SayWith(language, "на шов {} и {}", {Width(o.seam_first, o), Width(o.seam_second, o)})
                         : SayWith(language, "на шов {}", {Width(o.seam_first, o)}));
  }
  if (o.bottom != 0) strips.push_back(SayWith(language, "по низу {}", {Width(o.bottom, o)}));
  if (o.top != 0) strips.push_back(SayWith(language, "по верху {}", {Width(o.top, o)}));
  if (strips.empty()) return {};
  std::string list;
  for (std::size_t k = 0; k < strips.size(); ++k) list += (k == 0 ? "" : ", ") + strips[k];
  // Inches carry their mark.
  if (o.unit == LengthUnit::Inches) return SayWith(language, "припуски: {}", {list});
  return SayWith(language, "припуски: {} мм", {list});
}

}  // namespace

std::string ShopOptionsLine(const ShopOptions& o, bool general_transition) {
  std::vector<std::string> parts;
  const std::string strips = StripsText(o);
  // StripsText is empty exactly when all four widths are zero, so its result doubles as the test
  // for allowances.
  const bool cut = o.pieces != 1 || !strips.empty() || o.rotate != BlankTurn::None || o.sheet;
  const bool rectangular_own = !general_transition && (o.seam != CutPlace{} || o.dims != DimsMeasure::Allowance);
  const Language language = o.language;
  if (!cut && !rectangular_own) return std::string(Say(language, "Параметры цеха: нет"));
  parts.push_back(PiecesText(o.pieces, language));
  // Once the line lists anything, the seam is named even at its default, while the measure appears
  // when it is not Allowance.
  if (!general_transition) {
    parts.push_back(SayWith(language, "шов {}", {CutName(o.seam)}));
    if (o.dims != DimsMeasure::Allowance) parts.emplace_back(DimsText(o.dims, language));
  }
  if (!strips.empty()) parts.push_back(strips);
  if (o.rotate == BlankTurn::Best) parts.emplace_back(Say(language, "заготовки в наименьшем прямоугольнике"));
  if (o.sheet) {
    parts.push_back(SayWith(language, "лист {} × {}", {Width(o.sheet->width, o), Width(o.sheet->height, o)}));
  }
  // The parts apart by semicolons: the allowances list their own with commas.
  std::string list;
  for (std::size_t k = 0; k < parts.size(); ++k) list += (k == 0 ? "" : "; ") + parts[k];
  return SayWith(language, "Параметры цеха: {}", {list});
}

}  // namespace pertrak
