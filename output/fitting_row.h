// Rows of a batch whose header has a `fitting` column: each row names its
// fitting by its id in the catalogue, so one file may mix fittings.
//
// The parameter columns are the header's columns that name a parameter
// of some fitting in the catalogue; a row fills the cells of its own
// fitting's parameters and leaves the others empty (a value there is the
// row's error, naming the column). An empty cell of the row's own
// parameter takes the run's text of it, or the parameter's default. The
// option columns pieces, seam_allowance, bottom_allowance and
// top_allowance set the row's own shop options, where its fitting takes
// pieces, or strips.
//
// Output: the header's cells as read, then developed_area_mm2, G1, G2 (in
// millimetres in either unit: headed G1_mm and G2_mm in inches),
// blank_area_mm2, the six masses in kg and error; each row echoes its
// cells as read (as many as the header has) before its figures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak {

// The header cell that makes a batch one of these.
inline constexpr std::string_view kFittingColumn = "fitting";

// What the run gives such rows besides its shop options.
struct FittingBatch {
  // The run's texts of parameters by name ("seam", "divisions", ...): a
  // row whose fitting has the parameter takes it where its own cell is
  // empty or absent; a row whose fitting has not, ignores it.
  ParameterTexts texts;
  // Called for every row that calculated, with the name its files take.
  FittingRowFiles files;
};

// One row as read: its cells up to the header's width, how many cells it
// had, what the reader found wrong with it, and its files' name.
struct FittingRowCells {
  std::vector<std::string_view> cells;
  std::size_t count = 0;
  std::string_view problem;
  std::string file_name;
};

// What every row of a run shares: the catalogue's fittings (looked up
// once per run), and what each header column is. Rows may be made from
// any number of threads at once.
class FittingRows {
 public:
  FittingRows(const std::vector<std::string_view>& header, const ShopOptions& options,
              const FittingBatch& settings);

  // The header line of the output, with its line end.
  const std::string& Header() const { return header_; }
  // Cells of a row that are echoed: the header's.
  std::size_t Width() const { return width_; }

  // The name of the row's files before it is made unique: the texts of
  // its fitting's lengths and sections (cells, the run's or defaults),
  // commas as points, joined by "x"; empty when the row names no fitting.
  std::string FileName(const std::vector<std::string_view>& cells) const;

  // Appends the row's line to `out`; returns false when the row failed.
  bool Append(const FittingRowCells& row, std::string& out) const;

 private:
  enum class Role { Other, Fitting, Parameter, Option };
  struct Column {
    Role role = Role::Other;
    std::string name;
    std::size_t option = 0;  // its index in kOptionColumns
    std::string takes;       // the shop option a row's fitting must take
  };

  const Fitting* Find(std::string_view id) const;
  std::string ReadTexts(const Fitting& fitting, const std::vector<std::string_view>& cells,
                        ParameterTexts& texts) const;

  std::vector<Fitting> fittings_;
  std::vector<Column> columns_;
  std::size_t width_ = 0;
  std::size_t fitting_column_ = 0;
  std::size_t needed_ = 0;  // cells a row must have: up to its last parameter
  ShopOptions options_;
  const FittingBatch& settings_;
  std::string header_;
  std::string ids_;  // "rect or transition"
};

}  // namespace pertrak
