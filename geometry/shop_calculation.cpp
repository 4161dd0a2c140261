/*
 * Takes accepted dimensions and the shop's options to finished pieces. The sides are first brought
 * to the measure asked for, one ring is built from them, and every piece cut from that ring is
 * laid out and then cut out separately, so the pieces share the same geometry.
 */
#include "geometry/shop_calculation.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>

#include "geometry/allowance_outline.h"
#include "geometry/blank_fit.h"
#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

}  // namespace

Dims MeasuredDims(const AcceptedInput& input, DimsMeasure measure) {
  const Dims& e = input.entered;
  Dims d = e;
  // Works from the entered sides: with S = 2, an entered 400 becomes 398 for Outside and 402 for
  // Inside.
  auto each_side = [&](long double change) {
    d.A1 = Store(e.A1 + change);
    d.B1 = Store(e.B1 + change);
    d.A2 = Store(e.A2 + change);
    d.B2 = Store(e.B2 + change);
  };
  switch (measure) {
    case DimsMeasure::Allowance: return input.dims;
    case DimsMeasure::Outside: each_side(-LD(e.S)); break;
    case DimsMeasure::Inside: each_side(LD(e.S)); break;
    case DimsMeasure::Mean: break;
  }
  return d;
}

ShopCalculation CalculateShop(const AcceptedInput& input, const ShopOptions& options) {
  ShopCalculation result;
  result.entered = input.entered;
  result.dims = MeasuredDims(input, options.dims);
  result.options = options;
  const auto ring = RingOf(result.dims);
  const std::vector<PieceRungs> pieces = CutPieces(options.seam, options.pieces);
  result.pieces.reserve(pieces.size());
  LD area = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    PieceLayout layout = LayOutPiece(ring, pieces[k], pieces.size() == 1);
    // Read before the layout is moved away below; summed in extended precision and rounded once at
    // the end.
    area += layout.developed_area;
    result.pieces.push_back(
        CutOutPiece(std::move(layout), options, input.entered.S, static_cast<int>(k) + 1));
  }
  result.developed_area = Store(area);
  return result;
}

}  // namespace pertrak
