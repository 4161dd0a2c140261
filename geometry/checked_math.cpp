#include "geometry/checked_math.h"

#include <cmath>

#include "app/errors.h"

namespace pertrak {

double Store(long double value) {
  if (std::isnan(value)) throw EInvalidOp();
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

long double Sqrt(long double value) {
  if (std::isnan(value) || value < 0.0L) throw EInvalidOp();
  return std::sqrt(value);
}

long double Divide(long double numerator, long double denominator) {
  if (denominator == 0.0L) throw EZeroDivide();
  return numerator / denominator;
}

}  // namespace pertrak
