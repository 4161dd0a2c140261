#include "output/csv_cell.h"

#include <cmath>
#include <cstring>

#include "input/float_text.h"

namespace pertrak {

void AppendCsvCell(std::string& out, std::string_view cell, char separator) {
  bool quote = !cell.empty() && (cell.front() == ' ' || cell.back() == ' ');
  for (const char c : cell) {
    if (c == separator || c == '"' || c == '\r' || c == '\n') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out.append(cell);
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// `value` with `decimals` digits after the point (0 to 6). Where the scaled
// value fits a 64-bit integer, rounded half away from zero on the value
// times 10^decimals; beyond that (no real piece gets there) the exact
// decimal expansion of the double, rounded to the same places.
void AppendFixed(std::string& out, double value, int decimals) {
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const double scaled_value = value * kScale[decimals];
  if (!(std::fabs(scaled_value) < 9.2e18)) {
    out += FixedText(value, decimals);
    return;
  }
  const long long scaled = std::llround(scaled_value);
  const unsigned long long magnitude =
      scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                 : static_cast<unsigned long long>(scaled);
  // The digits of value x 10^decimals, written from the right two at a
  // time, at least decimals + 1 of them; then the point put in.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  unsigned long long rest = magnitude;
  while (rest >= 100) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * (rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * rest, 2);
  } else {
    *--first = static_cast<char>('0' + rest);
  }
  while (end - first < decimals + 1) *--first = '0';
  char text[32];
  char* at = text;
  if (scaled < 0) *at++ = '-';
  const std::ptrdiff_t whole = (end - first) - decimals;
  std::memcpy(at, first, static_cast<std::size_t>(whole));
  at += whole;
  if (decimals > 0) {
    *at++ = '.';
    std::memcpy(at, first + whole, static_cast<std::size_t>(decimals));
    at += decimals;
  }
  out.append(text, static_cast<std::size_t>(at - text));
}

std::string DecimalCommas(std::string text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '.' && digit(text[i - 1]) && digit(text[i + 1])) text[i] = ',';
  }
  return text;
}

// The message as one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return message;
}

}  // namespace pertrak
