// One whole calculation from accepted dimensions: the space model, then the
// flat pattern.
#pragma once

#include "input/input_check.h"
#include "geometry/pattern_layout.h"
#include "geometry/transition_model.h"

namespace pertrak {

struct Calculation {
  Dims entered;  // as typed and parsed
  Dims dims;     // after the thickness allowance
  TransitionModel model;
  PatternLayout layout;
};

// Determines the pattern: the space model of the piece, then the flat
// pattern with its type and blank. Throws an Error (EInvalidOp, EOverflow,
// EZeroDivide) when the geometry fails; nothing is returned half made.
Calculation OpredTipaRazv(const AcceptedInput& input);

}  // namespace pertrak
