// The report of a pattern made with shop options, in the report's own
// style: the options used and which side is the outside, then one block
// per piece with every length needed to mark it out point by point, its
// blank and its area, then the totals and the masses.
#pragma once

#include <string>
#include <vector>

#include "geometry/shop_calculation.h"
#include "output/report.h"

namespace pertrak {

struct ShopReport {
  std::vector<std::string> lines;
  double blank_area = 0;  // all blanks, mm^2
  double piece_area = 0;  // all pieces, strips included, mm^2
  Masses blank, pieces;
  std::vector<std::string> warnings;  // also among the lines
};

ShopReport MakeShopReport(const ShopCalculation& shop);

}  // namespace pertrak
