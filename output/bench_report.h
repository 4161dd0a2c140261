// The bench's part of the report: each piece's folds with their angles and
// its check dimensions, after the marks; and that the faces' diagonals are
// marking lines, not folds.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"

namespace pertrak {

// "1-M1: 90.0° ВВЕРХ;" a fold, "0–M2= 1234.5;" a check, per piece: the
// notes, then every piece's lines.
std::vector<std::string> BenchLines(const ShopCalculation& shop,
                                    const std::vector<PieceBench>& bench);
// The notes said once, before the pieces' folds and checks.
std::vector<std::string> BenchNotes();
// One piece's folds and checks; `number` counts the pieces from 1. The
// shop report puts them after the piece's marks.
std::vector<std::string> PieceBenchLines(const PieceLayout& layout, const PieceBench& bench, int number);

// A check as the report names it: "0–M2".
std::string CheckName(const PieceLayout& layout, const CheckDimension& check);
// A fold as the report names it: "M1-1".
std::string FoldName(const PieceLayout& layout, const FoldAngle& fold);

}  // namespace pertrak
