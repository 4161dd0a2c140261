// Storing an extended-precision result as a double, with the floating-point
// failures the program reports: a NaN is an invalid operation, an infinity
// an overflow. Formulas are evaluated in long double (64-bit significand on
// x86-64) and every named value passes through Store.
#pragma once

#include <cmath>

namespace pertrak {

[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowZeroDivide();

// Rounds to double; throws EInvalidOp for NaN and EOverflow for infinity.
inline double Store(long double value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) [[unlikely]] {
    if (std::isnan(stored)) ThrowInvalidOp();
    ThrowOverflow();
  }
  return stored;
}

// Square root; throws EInvalidOp for a negative or NaN argument.
inline long double Sqrt(long double value) {
  if (!(value >= 0.0L)) [[unlikely]] ThrowInvalidOp();
  return __builtin_sqrtl(value);
}

// Quotient; throws EZeroDivide for a zero divisor.
inline long double Divide(long double numerator, long double denominator) {
  if (denominator == 0.0L) [[unlikely]] ThrowZeroDivide();
  return numerator / denominator;
}

// The length of (x, y). The program's lengths are doubles or near them,
// whose squares a long double neither overflows nor loses, so the plain
// sum of squares does what the library's hypot does, which guards against
// what cannot happen here at several times the cost where long double is
// worked in software (WebAssembly).
inline long double Hypot(long double x, long double y) { return __builtin_sqrtl(x * x + y * y); }

}  // namespace pertrak
