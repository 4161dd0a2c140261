#include "input/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "input/errors.h"
#include "input/float_text.h"
#include "input/input_check.h"

namespace pertrak {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Orders of magnitude beyond which the extended format certainly overflows
// or underflows; values in between are left to the correctly rounded
// conversion, which reports the exact boundary.
constexpr long long kExtendedMaxOrder = 4934;
constexpr long long kExtendedMinOrder = -4960;

// integer x 10^exponent when both factors are exact in the 64-bit
// significand (any integer below 2^64, and 10^27 at most), so that one
// multiplication or division rounds it correctly. False otherwise.
bool ScaledToExtended(std::uint64_t integer, long long exponent, long double& out) {
  static constexpr long double kPowers[28] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  if (exponent < -27 || exponent > 27) return false;
  out = exponent < 0 ? static_cast<long double>(integer) / kPowers[-exponent]
                     : static_cast<long double>(integer) * kPowers[exponent];
  return true;
}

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
  bool out_of_range = false;
  ReadScientific(text, value, out_of_range);
  if (out_of_range) {
    if (order > 0) return false;
    value = 0.0L;
  }
  out = value;
  return true;
}



// The plain text most fields hold, digits with at most one point and no
// more than 19 digits: the same value as the full reading below, in one
// pass. False for anything else.
bool ParsePlain(std::string_view text, double& value) {
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t integer = 0;
  long long fraction_digits = -1;  // -1: no point yet
  bool digit_seen = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      integer = integer * 10 + static_cast<unsigned>(c - '0');
      digit_seen = true;
      if (fraction_digits >= 0) ++fraction_digits;
    } else if (c == '.' && fraction_digits < 0) {
      fraction_digits = 0;
    } else {
      return false;
    }
  }
  if (!digit_seen || text.size() - (fraction_digits >= 0 ? 1 : 0) > 19) return false;
  long double magnitude = 0.0L;
  if (integer != 0 && !ScaledToExtended(integer, -std::max(fraction_digits, 0LL), magnitude)) {
    return false;
  }
  value = static_cast<double>(magnitude);
  return true;
}

}  // namespace

double ParseNumber(std::string_view text) {
  if (double value; ParsePlain(text, value)) return value;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The mantissa's digits: [int_begin, int_end) and [frac_begin, frac_end).
  const std::size_t int_begin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::size_t int_end = i;
  bool mantissa_seen = int_end > int_begin;
  std::size_t frac_begin = i, frac_end = i;
  if (i < n && text[i] == '.') {
    ++i;
    mantissa_seen = true;
    frac_begin = i;
    while (i < n && IsDigit(text[i])) ++i;
    frac_end = i;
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

  const std::string_view int_digits = text.substr(int_begin, int_end - int_begin);
  const std::string_view frac_digits = text.substr(frac_begin, frac_end - frac_begin);
  const long long scale = exponent - static_cast<long long>(frac_digits.size());
  long double magnitude = 0.0L;
  bool done = false;
  if (int_digits.size() + frac_digits.size() <= 19) {
    // Common case, without a copy of the digits.
    std::uint64_t integer = 0;
    for (char c : int_digits) integer = integer * 10 + static_cast<unsigned>(c - '0');
    for (char c : frac_digits) integer = integer * 10 + static_cast<unsigned>(c - '0');
    done = integer == 0 || ScaledToExtended(integer, scale, magnitude);
  }
  if (!done) {
    std::string digits(int_digits);
    digits.append(frac_digits);
    if (!DecimalToExtended(digits, scale, magnitude)) throw EConvertError(std::string(text));
  }
  const double value = static_cast<double>(magnitude);
  if (std::isinf(value)) throw EOverflow();
  return negative ? -value : value;
}

long double TypedUnit(std::string_view text) {
  std::size_t i = text.find_first_not_of(" +-");
  if (i == std::string_view::npos) return 1.0L;
  const std::size_t n = text.size();
  while (i < n && IsDigit(text[i])) ++i;
  long long fraction_digits = 0;
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i) ++fraction_digits;
  }
  // The exponent, read as ParseNumber reads it.
  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return std::pow(10.0L, static_cast<long double>(exponent - fraction_digits));
}

std::string ReadCount(std::string_view text, int low, int high, int& out) {
  const std::string accepted =
      "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  long long value = 0;
  bool too_large = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > (1LL << 40)) {  // far beyond any int; the rest only grows it
      too_large = true;
      value = 1LL << 40;
    }
  }
  if (i == digits) return accepted;
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < n && text[i] == '0'; ++i) {
    }
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return accepted;
  if (negative) value = -value;
  if (too_large || value < low || value > high) return accepted;
  out = static_cast<int>(value);
  return {};
}

bool ReadDegrees(std::string_view text, double& out) {
  std::string pointed(text);
  CommasToPoints(pointed);
  double value = 0;
  try {
    value = ParseNumber(pointed);
  } catch (const Error&) {
    return false;
  }
  if (!std::isfinite(value)) return false;
  out = value == 0 ? 0.0 : value;
  return true;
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
    // The double's exact value, correctly rounded to 18 digits.
    const std::string scientific = ScientificText(std::fabs(value), 17);
    std::string_view text(scientific);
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
          digits.assign(1, '1');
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
