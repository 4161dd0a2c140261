/*
 * Holds the throws out of line, so the inline helpers' header needs no error types.
 */
#include "geometry/checked_math.h"

#include "input/errors.h"

namespace pertrak {

void ThrowInvalidOp() { throw EInvalidOp(); }
void ThrowOverflow() { throw EOverflow(); }
void ThrowZeroDivide() { throw EZeroDivide(); }

}  // namespace pertrak
