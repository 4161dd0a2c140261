/*
 * Turns strip widths and sheet sizes typed in inches into millimetres, and words the refusals for
 * those that do not read. A single reader of one length serves the width directly and is handed to
 * ReadSeamWidths and ReadSheetSize for the texts that hold two. The functions that take a unit
 * pick between these readers and the millimetre ones.
 */
#include "input/inch_options.h"

#include <optional>

#include "input/inch_text.h"

namespace pertrak {
namespace {

std::optional<double> NonNegativeInches(std::string_view text) {
  const InchLength length = ReadInchLength(text);
  // Written as a negated comparison so that NaN would be refused too; zero passes. The reason in
  // `why` is dropped here, since each caller answers with its own list of forms.
  if (!length.why.empty() || !(length.mm >= 0)) return std::nullopt;
  return length.mm;
}

}  // namespace

std::string ParseWidthInches(std::string_view text, double& out) {
  const std::optional<double> value = NonNegativeInches(text);
  if (!value) return std::string("a width in inches, 0 or more: ") + kInchForms;
  out = *value;
  return {};
}

std::string ParseSeamAllowanceInches(std::string_view text, double& first, double& second) {
  // The text "1,1/4" gives 25.4 and 6.35 mm.
  if (ReadSeamWidths(text, NonNegativeInches, first, second)) return {};
  return "A or A,B: widths in inches, 0 or more, on the first and second edge of a cut, such as 1 or 1,1/4";
}

std::string ParseSheetInches(std::string_view text, SheetSize& out) {
  // The reader lets a zero through, so the least sheet size is not checked here. 4'x8' is 1219.2
  // by 2438.4 mm.
  if (ReadSheetSize(text, NonNegativeInches, out)) return {};
  return "WxH: the sheet's width and height in inches, for example 48x96 or 4'x8'";
}

std::string OptionRefusalRussianInches(std::string_view option) {
  // The names are matched exactly; one that is not listed falls through to the millimetre wording
  // at the end.
  if (option == "seam_allowance") {
    return "Припуск на шов: укажите ширину в дюймах, 0 или больше, или две через запятую — на первую и "
           "вторую кромку разреза, например 1 или 1,1/4";
  }
  if (option == "bottom_allowance") return "Припуск по низу: укажите ширину в дюймах, 0 или больше, например 1/2";
  if (option == "top_allowance") return "Припуск по верху: укажите ширину в дюймах, 0 или больше, например 1/2";
  if (option == "sheet") return "Лист: укажите ширину и высоту в дюймах через x, например 48x96 или 4'x8'";
  return OptionRefusalRussian(option);
}

std::string ParseWidthIn(LengthUnit unit, std::string_view text, double& out) {
  // `out` is in millimetres for either unit, so callers need not convert.
  return unit == LengthUnit::Inches ? ParseWidthInches(text, out) : ParseWidth(text, out);
}

std::string ParseSeamAllowanceIn(LengthUnit unit, std::string_view text, double& first, double& second) {
  return unit == LengthUnit::Inches ? ParseSeamAllowanceInches(text, first, second)
                                    : ParseSeamAllowance(text, first, second);
}

std::string ParseSheetIn(LengthUnit unit, std::string_view text, SheetSize& out) {
  return unit == LengthUnit::Inches ? ParseSheetInches(text, out) : ParseSheet(text, out);
}

std::string OptionRefusalRussianIn(LengthUnit unit, std::string_view option) {
  return unit == LengthUnit::Inches ? OptionRefusalRussianInches(option) : OptionRefusalRussian(option);
}

}  // namespace pertrak
