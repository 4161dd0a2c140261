// The bench's part of the report: each piece's folds with their angles and
// its check dimensions, after the marks; the corners whose checks cannot
// spread far, to be checked with care; and that the faces' diagonals are
// marking lines, not folds.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/language.h"

namespace pertrak {

// "3–M3: 80.4° ВВЕРХ;" a fold, "4–M3= 412.72;" a check, per piece, in the
// shop options' language and unit (the angles in degrees in either).
std::vector<std::string> BenchLines(const ShopCalculation& shop,
                                    const std::vector<PieceBench>& bench);

// The notes that come once, before the pieces' lines.
std::vector<std::string> BenchNotes(Language language);

// The lines of piece `number` (from 1) alone, as BenchLines has them, in
// the options' language and unit.
std::vector<std::string> PieceBenchLines(const PieceLayout& layout, const PieceBench& bench,
                                         int number, const ShopOptions& options);

// A check as the report names it, its bottom point first: "4–M3".
std::string CheckName(const PieceLayout& layout, const CheckDimension& check);
// A fold as the report names it, its bottom point first: "3–M3".
std::string FoldName(const PieceLayout& layout, const FoldAngle& fold);
// A check's length as every list prints it: to 0.01 mm, or in inches as
// the options round them.
std::string CheckLength(const CheckDimension& check);
std::string CheckLength(const CheckDimension& check, const ShopOptions& options);
// What the worker is told of a narrow corner: "точка 4: контрольные размеры
// расходятся лишь на 41.3°, проверить особо тщательно".
std::string NarrowCornerText(const PieceLayout& layout, const NarrowCorner& corner, Language language);

}  // namespace pertrak
