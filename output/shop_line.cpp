/*
 * Sums up the shop options in one line for display beside the form. ShopOptionsLine first decides
 * whether anything differs from the defaults, then joins the parts that apply, with the small
 * helpers wording each.
 */
#include "output/shop_line.h"

#include <vector>

#include "input/number_text.h"

namespace pertrak {

namespace {

// A width or a sheet side as a worker writes it: at most two decimals, no
// trailing zeros.
std::string Millimetres(double value) {
  std::string text = FormatFixed(value, 15, 2);
  // Zeros are stripped only after a decimal point, or "100" would become "1", and not from
  // exponent form, where they may belong to the exponent.
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    // "12.50" ends as "12.5", while "10.00" first becomes "10." and then "10".
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The plural is the Russian form for 2 to 4.
std::string PiecesText(int pieces) {
  return std::to_string(pieces) + (pieces == 1 ? " деталь" : " детали");
}

std::string DimsText(DimsMeasure dims) {
  switch (dims) {
    case DimsMeasure::Allowance: return "размеры с припуском на толщину";
    case DimsMeasure::Outside: return "размеры наружные";
    case DimsMeasure::Inside: return "размеры внутренние";
    case DimsMeasure::Mean: return "размеры по средней линии";
  }
  return {};
}

std::string StripsText(const ShopOptions& o) {
  std::vector<std::string> strips;
  // One nonzero side is enough. Equal widths are named once, and different ones both, so 0 and 5
  // give "на шов 0 и 5".
  if (o.seam_first != 0 || o.seam_second != 0) {
    std::string seam = "на шов " + Millimetres(o.seam_first);
    if (o.seam_second != o.seam_first) seam += " и " + Millimetres(o.seam_second);
    strips.push_back(seam);
  }
  if (o.bottom != 0) strips.push_back("по низу " + Millimetres(o.bottom));
  if (o.top != 0) strips.push_back("по верху " + Millimetres(o.top));
  if (strips.empty()) return {};
  std::string text = "припуски: ";
  for (std::size_t k = 0; k < strips.size(); ++k) text += (k == 0 ? "" : ", ") + strips[k];
  return text + " мм";
}

}  // namespace

std::string ShopOptionsLine(const ShopOptions& o, bool general_transition) {
  std::vector<std::string> parts;
  const std::string strips = StripsText(o);
  // These options count for both fittings; the seam and the measure count only for the rectangular
  // one.
  const bool cut = o.pieces != 1 || !strips.empty() || o.rotate != BlankTurn::None || o.sheet;
  const bool rectangular_own = !general_transition && (o.seam != CutPlace{} || o.dims != DimsMeasure::Allowance);
  if (!cut && !rectangular_own) return "Параметры цеха: нет";
  parts.push_back(PiecesText(o.pieces));
  // Once any option is set, the seam is named even at its default, while the measure appears only
  // when it differs.
  if (!general_transition) {
    parts.push_back("шов " + CutName(o.seam));
    if (o.dims != DimsMeasure::Allowance) parts.push_back(DimsText(o.dims));
  }
  if (!strips.empty()) parts.push_back(strips);
  if (o.rotate == BlankTurn::Best) parts.push_back("заготовки в наименьшем прямоугольнике");
  if (o.sheet) {
    parts.push_back("лист " + Millimetres(o.sheet->width) + " × " + Millimetres(o.sheet->height));
  }
  std::string line = "Параметры цеха: ";
  // The parts apart by semicolons: the allowances list their own with commas.
  for (std::size_t k = 0; k < parts.size(); ++k) line += (k == 0 ? "" : "; ") + parts[k];
  return line;
}

}  // namespace pertrak
