// Batch runs: one piece per CSV row in, one result row per piece out,
// streamed, so memory does not grow with the number of rows.
//
// Input: CSV as CsvReader reads it, with a header naming the eight
// dimensions H, S, A1, B1, A2, B2, A3, B3 in any order (other columns are
// ignored), then one piece per row; or a header naming bottom, top, A3,
// B3, H and S, one general transition per row (general_row.h); or a
// header with a column `fitting`, each row naming its fitting
// (fitting_row.h, which has its own output). Otherwise the output is:
// the eight texts, type, G1, G2, developed_area_mm2, blank_area_mm2, the six
// masses in kg and error. A row that fails its checks or its geometry gets
// its message in `error` and the run goes on. Lengths are written with four
// decimals, areas with two and masses with six.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/calculation.h"
#include "output/batch_row.h"
#include "output/fitting_row.h"
#include "output/general_row.h"
#include "geometry/shop_calculation.h"
#include "input/shop_options.h"

namespace pertrak {

struct BatchSummary {
  std::size_t rows = 0;
  std::size_t failed = 0;
  // Why the input gave no rows to calculate (empty, no usable header, no
  // rows) or could not be read to its end; empty otherwise.
  std::string input_error;
  // The system's reason when writing the output failed; the run stops there.
  std::string write_error;
};

// `progress` (if set) is called now and then with the rows done so far.
// `options` apply to every row; the optional columns seam, pieces, dims,
// seam_allowance, bottom_allowance and top_allowance set a row's own. A
// row with shop options reports the pieces side by side as drawn (G1, G2),
// the developed area of all pieces, the area of all blanks, and the masses
// of the blanks and of the pieces with their strips.
//
// With `jobs` above 1 that many threads make the rows' lines, block by
// block, while this thread reads the input and writes the lines in input
// order: the output is the same byte for byte, and memory stays flat.
// `progress` and a failed write happen between blocks. With `bench`, each
// row gets its largest fold angle in a column max_fold_deg.
//
// A header with a `fitting` column makes every row name its fitting
// (fitting_row.h): `fitting_batch` gives such rows the run's parameter
// texts and their files, `options` their shop options (but the seam and
// the measure, which are parameters); `files` and `general` are for the
// other rows, and `bench` is refused for such a header.
BatchSummary RunBatch(std::istream& in, std::ostream& out,
                      const RowFiles& files = nullptr,
                      const std::function<void(std::size_t)>& progress = nullptr,
                      const ShopOptions& options = {}, unsigned jobs = 1, bool bench = false,
                      const GeneralBatch& general = {}, const FittingBatch& fitting_batch = {});

}  // namespace pertrak
