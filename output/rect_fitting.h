// The rectangular fitting (an oblique transition from one rectangle to
// another, from its eight dimensions) in the catalogue: its own checks,
// report and files, unchanged, behind the catalogue's shape.
#pragma once

#include "output/fitting.h"

namespace pertrak {

Fitting RectFitting();

// The files of a rectangular fitting calculated as `calculation` (with
// `shop` its pieces where it has shop options), without the bench's
// figures, as a batch row writes them: the drawing, its script file and
// the PDF template titled `title`, the plain pattern's in `language` (the
// pieces' in their options' one). The result keeps copies of both.
FittingResult RectFiles(const FieldTexts& texts, const Calculation& calculation, const ShopCalculation* shop,
                        const std::string& title, Language language);

// The parameters' texts as the rectangular fitting's eight fields, and
// its seam and measure read into `shop`; a refusal naming the parameter
// when the seam or the measure does not read.
std::optional<ResultFailure> ReadRectTexts(const ParameterTexts& texts, FieldTexts& fields, ShopOptions& shop);

}  // namespace pertrak
