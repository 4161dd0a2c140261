// The bench's part of the report: each piece's folds with their angles and
// its check dimensions, after the marks; and that the faces' diagonals are
// marking lines, not folds.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"

namespace pertrak {

// "1-M1: 90.0° ВВЕРХ;" a fold, "0–M2= 1234.5;" a check, per piece.
std::vector<std::string> BenchLines(const ShopCalculation& shop,
                                    const std::vector<PieceBench>& bench);

// A check as the report names it: "0–M2".
std::string CheckName(const PieceLayout& layout, const CheckDimension& check);
// A fold as the report names it: "M1-1".
std::string FoldName(const PieceLayout& layout, const FoldAngle& fold);

}  // namespace pertrak
