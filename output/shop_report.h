// The report of a pattern made with shop options, in the report's own
// style: the options used and which side is the outside, then one block
// per piece with every length needed to mark it out point by point (and,
// with the bench's figures, its folds and checks), its blank and its area,
// then the totals and the masses.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/language.h"
#include "output/report.h"

namespace pertrak {

struct ShopReport {
  std::vector<std::string> lines;
  double blank_area = 0;  // all blanks, mm^2
  double piece_area = 0;  // all pieces, strips included, mm^2
  Masses blank, pieces;
  std::vector<std::string> warnings;  // also among the lines
};

// Lengths with two decimals, areas and masses with three, as every line
// of these reports, the bench figures and the marking table of such a
// piece prints them: through ShownFixed, so that they read the same on
// every platform.
std::string ShownLength(double value);
std::string ShownQuantity(double value);

// With `bench` (one for each piece), the bench's notes come after the
// options and each piece's folds and checks after its marks, with its
// piece.
ShopReport MakeShopReport(const ShopCalculation& shop, const std::vector<PieceBench>* bench = nullptr);

// The report is in the shop options' language and unit: in inches it
// says so once, after its first line.
//
// The parts of that report every engine's report shares, each in its
// options' language: the lines of the
// strips, the blanks' turn and the sheet; which copy of each cut gets which
// seam strip; a piece's blank, its area, its fit on the sheet (by how
// much it misses, when it does) and its warnings; and the totals from
// blank_area and piece_area with the masses. All in the options' unit;
// the totals given a language alone in square metres and kilograms.
std::vector<std::string> CuttingLines(const ShopOptions& options);
std::string SeamCopiesLine(const std::vector<ShopPiece>& pieces, const ShopOptions& options);
void AddBlankLines(const ShopPiece& piece, int number, const ShopOptions& options, ShopReport& r);
void AddTotals(ShopReport& r, double S, const ShopOptions& options);

}  // namespace pertrak
