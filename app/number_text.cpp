#include "app/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/errors.h"

namespace pertrak {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Orders of magnitude beyond which the extended format certainly overflows
// or underflows; values in between are left to the correctly rounded
// conversion, which reports the exact boundary.
constexpr long long kExtendedMaxOrder = 4934;
constexpr long long kExtendedMinOrder = -4960;

// Magnitude of digits x 10^exponent, rounded once to the extended format.
// Returns false when it lies beyond the extended range.
bool DecimalToExtended(std::string_view digits, long long exponent,
                       long double& out) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    out = 0.0L;
    return true;
  }
  digits.remove_prefix(first);
  std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long long>(digits.size() - 1 - last);
  digits = digits.substr(0, last + 1);

  // Up to 19 digits make an integer that the 64-bit significand holds
  // exactly, and 10^27 is exact too, so one multiplication or division
  // gives the correctly rounded extended value directly.
  if (digits.size() <= 19 && exponent >= -27 && exponent <= 27) {
    std::uint64_t integer = 0;
    for (char c : digits) integer = integer * 10 + static_cast<unsigned>(c - '0');
    long double scale = 1.0L;
    for (long long e = exponent < 0 ? -exponent : exponent; e > 0; --e) scale *= 10.0L;
    out = exponent < 0 ? static_cast<long double>(integer) / scale
                       : static_cast<long double>(integer) * scale;
    return true;
  }

  const long long order = static_cast<long long>(digits.size()) + exponent;
  if (order > kExtendedMaxOrder) return false;
  if (order < kExtendedMinOrder) {
    out = 0.0L;
    return true;
  }
  std::string text(digits);
  text += 'e';
  text += std::to_string(exponent);
  long double value = 0.0L;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(),
                                   value, std::chars_format::scientific);
  if (ec == std::errc::result_out_of_range) {
    if (order > 0) return false;
    value = 0.0L;
  }
  out = value;
  return true;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  std::string digits;
  long long fraction_digits = 0;
  bool mantissa_seen = false;
  while (i < n && IsDigit(text[i])) {
    digits += text[i++];
    mantissa_seen = true;
  }
  if (i < n && text[i] == '.') {
    ++i;
    mantissa_seen = true;
    while (i < n && IsDigit(text[i])) {
      digits += text[i++];
      ++fraction_digits;
    }
  }
  if (!mantissa_seen) throw EConvertError(std::string(text));

  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw EConvertError(std::string(text));

  long double magnitude = 0.0L;
  if (!DecimalToExtended(digits, exponent - fraction_digits, magnitude)) {
    throw EConvertError(std::string(text));
  }
  const double value = static_cast<double>(magnitude);
  if (std::isinf(value)) throw EOverflow();
  return negative ? -value : value;
}

std::string FormatFixed(double value, int precision, int decimals) {
  const int p = std::clamp(precision, 2, 18);
  const int d = std::clamp(decimals, 0, 18);

  // The value's first 18 significant digits and its decimal exponent k:
  // 10^(k-1) <= |value| < 10^k.
  std::string digits;
  int k = 0;
  const bool negative = std::signbit(value);
  if (value != 0.0) {
    char buffer[64];
    // The double's exact value, correctly rounded to 18 digits.
    auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                std::fabs(value),
                                std::chars_format::scientific, 17);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits += text[0];
    digits += text.substr(2, e - 2);
    k = std::stoi(std::string(text.substr(e + 1))) + 1;
  }

  // Keep as many digits as the decimals need, at most p, rounding half away
  // from zero on the next digit.
  if (!digits.empty()) {
    int keep = k + d;
    if (keep < 0) {
      digits.clear();
    } else {
      keep = std::min(keep, p);
      const bool round_up =
          keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
      digits.resize(static_cast<std::size_t>(keep));
      if (round_up) {
        int j = keep - 1;
        while (j >= 0 && digits[j] == '9') digits[j--] = '0';
        if (j >= 0) {
          ++digits[j];
        } else {
          digits = "1";
          ++k;
        }
      }
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
  }
  if (digits.empty()) {
    std::string zero = "0";
    if (d > 0) zero += '.' + std::string(static_cast<std::size_t>(d), '0');
    return zero;
  }

  std::string out;
  if (negative) out += '-';
  const int kept = static_cast<int>(digits.size());
  if (k > p) {
    // General notation.
    out += digits[0];
    if (kept > 1) {
      out += '.';
      out.append(digits, 1);
    }
    std::string exponent = std::to_string(k - 1);
    if (d <= 4 && static_cast<int>(exponent.size()) < d) {
      exponent.insert(0, static_cast<std::size_t>(d) - exponent.size(), '0');
    }
    out += 'E';
    out += exponent;
    return out;
  }

  // Fixed notation.
  if (k <= 0) {
    out += '0';
  } else {
    for (int j = 0; j < k; ++j) out += j < kept ? digits[j] : '0';
  }
  if (d > 0) {
    out += '.';
    std::string fraction;
    if (k < 0) fraction.append(static_cast<std::size_t>(std::min(-k, d)), '0');
    if (kept > std::max(k, 0)) fraction.append(digits, static_cast<std::size_t>(std::max(k, 0)));
    fraction.resize(static_cast<std::size_t>(d), '0');
    out += fraction;
  }
  return out;
}

}  // namespace pertrak
