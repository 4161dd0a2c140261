// The rectangular fitting (an oblique transition from one rectangle to
// another, from its eight dimensions) in the catalogue: its own checks,
// report and files, unchanged, behind the catalogue's shape.
#pragma once

#include "output/fitting.h"

namespace pertrak {

Fitting RectFitting();

// The parameters' texts as the rectangular fitting's eight fields, and
// its seam and measure read into `shop`; a refusal naming the parameter
// when the seam or the measure does not read.
std::optional<ResultFailure> ReadRectTexts(const ParameterTexts& texts, FieldTexts& fields, ShopOptions& shop);

}  // namespace pertrak
