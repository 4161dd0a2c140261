// Storing an extended-precision result as a double, with the floating-point
// failures the program reports: a NaN is an invalid operation, an infinity
// an overflow. Formulas are evaluated in long double (64-bit significand on
// x86-64) and every named value passes through Store.
#pragma once

namespace pertrak {

// Rounds to double; throws EInvalidOp for NaN and EOverflow for infinity.
double Store(long double value);

// Square root; throws EInvalidOp for a negative argument.
long double Sqrt(long double value);

// Quotient; throws EZeroDivide for a zero divisor.
long double Divide(long double numerator, long double denominator);

}  // namespace pertrak
