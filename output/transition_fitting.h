// The general transition (between any two parallel sections: rectangles,
// rounded rectangles, circles and ovals) in the catalogue.
#pragma once

#include "output/fitting.h"

namespace pertrak {

Fitting TransitionFitting();

// The general transition's input from the parameters' texts (all but the
// sections and the four numbers, which WorkOutGeneral reads) and the shop
// options' pieces, strips, turn and sheet; a refusal naming the seam, the
// divisions or the measure when it does not read.
std::optional<ResultFailure> ReadTransitionTexts(const ParameterTexts& texts, const ShopOptions& shop,
                                                 GeneralInput& input, FieldTexts& numbers,
                                                 std::string& bottom, std::string& top);

}  // namespace pertrak
