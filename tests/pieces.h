// Pieces the tests share: the start-up dimensions (FieldTexts{}) and the
// straight prism, and their calculation.
#pragma once

#include <gtest/gtest.h>

#include "geometry/calculation.h"

namespace pertrak::testing {

// A straight rectangular duct: top section equal to the bottom, no shift.
inline FieldTexts PrismTexts() {
  FieldTexts t;
  t.A2 = "500";
  t.B2 = "600";
  t.A3 = "0";
  t.B3 = "0";
  return t;
}

// The accepted dimensions, after the allowance.
inline Dims AcceptedDims(const FieldTexts& texts = {}) {
  const InputCheck check = CheckInput(texts);
  EXPECT_TRUE(check.accepted) << check.failure->message;
  return check.accepted->dims;
}

inline Calculation CalculateTexts(const FieldTexts& texts = {}) {
  const InputCheck check = CheckInput(texts);
  EXPECT_TRUE(check.accepted) << check.failure->message;
  return OpredTipaRazv(*check.accepted);
}

}  // namespace pertrak::testing
