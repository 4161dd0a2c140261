/*
 * Converts floating-point numbers to text and back in two ways: through snprintf, strtod and
 * strtold, and through std::to_chars and std::from_chars. The macro decides which of them the
 * public names use, and both must give the same results. The C library route needs a locale whose
 * decimal point is '.', since the digits are picked apart on that character. RoundedToDigits works
 * on top of whichever route is chosen.
 */
#include "input/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libc++ as emscripten ships it has no floating-point to_chars/from_chars.
#if defined(__EMSCRIPTEN__) || (defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars))
#define PERTRAK_FLOAT_TEXT_BY_C_LIBRARY 1
#endif

namespace pertrak {
namespace {

std::string Printf(const char* format, int precision, double v) {
  // The largest double takes 309 digits before the point; with a sign, the point and the
  // terminator, 400 bytes leave room for 88 decimals. snprintf returns the length the full text
  // needs, so `precision` must keep the text within the buffer.
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, v);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// from_chars's general form takes an optional '-', then digits with an
// optional point, then an optional exponent; or inf, infinity, nan.
bool GeneralNumberShape(std::string_view t) {
  if (t.empty()) return false;
  std::size_t i = t[0] == '-' ? 1 : 0;
  // Only the first letter is judged here. The caller's check that strtod consumed the whole text
  // refuses something like "infx".
  if (i < t.size() && (t[i] == 'i' || t[i] == 'I' || t[i] == 'n' || t[i] == 'N')) return true;
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  }
  // "5." and ".5" have a digit and go on; "." and "-" do not.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const std::size_t start = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    // An 'e' without digits is no exponent: `i` stays on it, and the final test refuses "1e+". The
    // same test stops "0x10" at the 'x'.
    if (j > start) i = j;
  }
  return i == t.size();
}

}  // namespace

std::string ShortestTextByPrintf(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  // The fewest significant digits that read back as v.
  std::string sci;
  // Precision counts digits after the first, so 16 means 17 significant digits, enough to identify
  // any double. For 971.14 the loop stops at precision 4, with "9.7114e+02".
  for (int precision = 0; precision <= 17; ++precision) {
    sci = Printf("%.*e", precision, v);
    if (std::strtod(sci.c_str(), nullptr) == v) break;
  }
  // Its digits and decimal exponent, without trailing zeros.
  const std::size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(sci.c_str() + e + 1);
  // Scientific: d[.ddd]e±XX.
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char tail[16];
  // At least two exponent digits, as to_chars writes them: e+05, e-310.
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;
  // Fixed: the same digits with the point where the exponent puts it.
  std::string fixed;
  // 971.14 has digits "97114" and exponent 2, so the point follows 3 digits. 0.05 has digit "5"
  // and exponent -2, so `point` is -1 and one zero goes between "0." and the 5.
  const int point = exponent + 1;  // digits before the point
  if (point <= 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    // A whole number: all of its digits, as they are.
    fixed = Printf("%.*f", 0, std::fabs(v));
  } else {
    fixed = digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  }
  // Both candidates lack the sign, so it cannot sway the choice. 100000 loses to "1e+05" by one
  // character; 1000 stays fixed.
  const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
  return (negative ? "-" : "") + shorter;
}

std::string FixedTextByPrintf(double v, int decimals) { return Printf("%.*f", decimals, v); }
std::string ScientificTextByPrintf(double v, int precision) { return Printf("%.*e", precision, v); }

bool ReadDoubleByStrtod(std::string_view text, double& value) {
  if (!GeneralNumberShape(text)) return false;
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an older ERANGE would be taken for
  // this call's.
  errno = 0;
  const double v = std::strtod(copy.c_str(), &end);
  // Past the range: what overflows or underflows to zero; a subnormal
  // value is a value.
  if (end != copy.c_str() + copy.size() || (errno == ERANGE && (v == 0 || std::isinf(v)))) return false;
  value = v;
  return true;
}

bool ReadScientificByStrtold(std::string_view text, long double& value, bool& out_of_range) {
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long double v = std::strtold(copy.c_str(), &end);
  out_of_range = errno == ERANGE && (v == 0 || std::isinf(v));
  // Only a text with no number at its start fails. Text after the number is ignored, and an
  // out-of-range number returns true with `value` untouched, so callers must look at
  // `out_of_range` too.
  if (end == copy.c_str()) return false;
  if (!out_of_range) value = v;
  return true;
}

#ifdef PERTRAK_FLOAT_TEXT_BY_C_LIBRARY

std::string ShortestText(double v) { return ShortestTextByPrintf(v); }
std::string FixedText(double v, int decimals) { return FixedTextByPrintf(v, decimals); }
std::string ScientificText(double v, int precision) { return ScientificTextByPrintf(v, precision); }
bool ReadDouble(std::string_view text, double& value) { return ReadDoubleByStrtod(text, value); }
bool ReadScientific(std::string_view text, long double& value, bool& out_of_range) {
  return ReadScientificByStrtold(text, value, out_of_range);
}

#else

std::string ShortestText(double v) {
  char text[64];
  // to_chars writes no terminator; the returned pointer marks the end of the text.
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string FixedText(double v, int decimals) {
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals).ptr);
}

std::string ScientificText(double v, int precision) {
  char text[64];
  return std::string(text,
                     std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, precision).ptr);
}

bool ReadDouble(std::string_view text, double& value) {
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars succeeds on a leading number and stops there, so the end must be compared to refuse
  // "12mm".
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

bool ReadScientific(std::string_view text, long double& value, bool& out_of_range) {
  long double v = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
  out_of_range = error == std::errc::result_out_of_range;
  if (error != std::errc() && !out_of_range) return false;
  if (!out_of_range) value = v;
  return true;
}

#endif

double RoundedToDigits(double v, int digits) {
  if (v == 0 || !std::isfinite(v) || digits < 1 || digits > 17) return v;
  double rounded = v;
  // One digit stands before the point, hence `digits - 1`: 971.14 to 3 digits goes through
  // "9.71e+02" to 971. The largest double to 2 digits would be 1.8e+308, which ReadDouble refuses,
  // so `v` comes back.
  return ReadDouble(ScientificText(v, digits - 1), rounded) ? rounded : v;
}

}  // namespace pertrak
