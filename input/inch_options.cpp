#include "input/inch_options.h"

#include <optional>

#include "input/inch_text.h"

namespace pertrak {
namespace {

std::optional<double> NonNegativeInches(std::string_view text) {
  const InchLength length = ReadInchLength(text);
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
  if (ReadSeamWidths(text, NonNegativeInches, first, second)) return {};
  return "A or A,B: widths in inches, 0 or more, on the first and second edge of a cut, such as 1 or 1,1/4";
}

std::string ParseSheetInches(std::string_view text, SheetSize& out) {
  if (ReadSheetSize(text, NonNegativeInches, out)) return {};
  return "WxH: the sheet's width and height in inches, for example 48x96 or 4'x8'";
}

}  // namespace pertrak
