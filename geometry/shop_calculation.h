// The pattern with the shop's options: the piece cut where the seam says,
// in one, two or four pieces, each laid out on its own with its allowance
// strips, turned on its blank as asked.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "geometry/pattern_layout.h"
#include "geometry/piece_cutout.h"
#include "input/shop_options.h"

namespace pertrak {

struct ShopCalculation {
  Dims entered;  // as typed
  Dims dims;     // the sides as the options say they measure
  ShopOptions options;
  std::vector<ShopPiece> pieces;
  double developed_area = 0;  // all pieces' triangles, mm^2
};

// The section sides the geometry uses: A1, B1, A2 and B2 as `measure`
// says, H, A3, B3 and S as entered.
Dims MeasuredDims(const AcceptedInput& input, DimsMeasure measure);

// Throws an Error when the geometry fails (as OpredTipaRazv does) and
// EOutlineCrosses when a piece's outline would cross itself.
ShopCalculation CalculateShop(const AcceptedInput& input, const ShopOptions& options);

}  // namespace pertrak
