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
  const std::size_t comma = text.find(',');
  const std::optional<double> a = NonNegativeInches(text.substr(0, comma));
  const std::optional<double> b =
      comma == std::string_view::npos ? a : NonNegativeInches(text.substr(comma + 1));
  if (!a || !b) {
    return "A or A,B: widths in inches, 0 or more, on the first and second edge of a cut, such as 1 or 1,1/4";
  }
  first = *a;
  second = *b;
  return {};
}

std::string ParseSheetInches(std::string_view text, SheetSize& out) {
  const std::size_t x = text.find_first_of("xX");
  if (x != std::string_view::npos) {
    const std::optional<double> w = NonNegativeInches(text.substr(0, x));
    const std::optional<double> h = NonNegativeInches(text.substr(x + 1));
    if (w && h && *w >= 1 && *h >= 1) {
      out = {*w, *h};
      return {};
    }
  }
  return "WxH: the sheet's width and height in inches, for example 48x96 or 4'x8'";
}

}  // namespace pertrak
