/*
 * Chains the two stages: the layout reads the model's lengths, so the model is built first.
 */
#include "geometry/calculation.h"

namespace pertrak {

Calculation OpredTipaRazv(const AcceptedInput& input) {
  Calculation c;
  c.entered = input.entered;
  c.dims = input.dims;
  c.model = BuildTransitionModel(c.dims);
  c.layout = LayOutPattern(c.dims, c.model.lengths);
  return c;
}

}  // namespace pertrak
