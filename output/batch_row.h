// One row of a batch run: from its cells to its line of output. Rows are
// independent of each other, so any thread may make any row's line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/calculation.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak {

// The eight dimension columns in the output's order, and the optional
// columns that set a row's own shop options.
inline constexpr std::array<Field, 8> kBatchColumns = {Field::H,  Field::S,  Field::A1,
                                                       Field::B1, Field::A2, Field::B2,
                                                       Field::A3, Field::B3};
inline constexpr std::array<const char*, 9> kOptionColumns = {
    "seam",           "pieces",           "dims",           "seam_allowance", "bottom_allowance",
    "top_allowance",  "seam_connector",   "bottom_connector", "top_connector"};
inline constexpr std::size_t kRowTexts = kBatchColumns.size() + kOptionColumns.size();

// Called for every row that calculated, with the name its files take and
// its shop calculation when the row has shop options; returns an empty
// string or the reason the row's files could not be written. A run with
// several threads calls it from any of them.
using RowFiles =
    std::function<std::string(const FieldTexts& texts, const std::string& name,
                              const Calculation& calculation, const ShopCalculation* shop)>;

struct GeneralBatch;
class FittingRows;

// What every row of a run shares.
struct BatchContext {
  std::size_t needed = 0;  // cells a row must have
  ShopOptions options;     // the run's
  const RowFiles* files = nullptr;
  bool bench = false;      // a column with the row's largest fold angle
  // Rows of the general transition (a header naming bottom and top): the
  // run's start for them and their files.
  const GeneralBatch* general = nullptr;
  // Rows that name their fitting (a header with a `fitting` column).
  const FittingRows* fittings = nullptr;
};

// One row as read: the texts of the dimension columns, then of the option
// columns (absent ones empty, `present` false), the cell count, and what
// the reader found wrong with it.
struct RowCells {
  std::array<std::string_view, kRowTexts> texts;
  std::array<bool, kRowTexts> present{};
  std::size_t cells = 0;
  std::string_view problem;
  std::string file_name;  // when the run writes files
};

// The names of the rows' files, handed out in input order, so that no two
// rows of a run share one, whatever the number of threads: a row's name is
// its eight texts joined by "x" (H, S, A1, B1, A2, B2, A3, B3), or, when an
// earlier row took that, the same with "_r" and the row's number after it.
class RowFileNames {
 public:
  // Names join the first `columns` texts.
  explicit RowFileNames(std::size_t columns = kBatchColumns.size()) : columns_(columns) {}
  // `row` counts the rows after the header from 1.
  std::string Take(const std::array<std::string_view, kRowTexts>& texts, std::size_t row);
  // The same for a name already joined.
  std::string Take(std::string name, std::size_t row);

 private:
  bool TakeIfFree(std::string_view name);
  std::size_t columns_;
  std::unordered_set<std::uint64_t> taken_;  // hashes: a clash only adds a suffix
};

// Sets the options a row's own cells give (seam, pieces, dims, the
// allowances and the connectors, by name from options.Connectors()); an
// empty cell keeps what `options` has. A row's width for an edge replaces
// the run's connector there, and its connector the run's width; a width
// and a connector for one edge in the same row are refused. With `seam_deg`,
// the seam cell is a direction in degrees, read into it. Returns the first
// bad cell's column and what it accepts, or an empty string.
std::string ReadOptionCells(const RowCells& row, ShopOptions& options, double* seam_deg);

// Within a catch block: the row's error for what was thrown, on one line
// ("out of memory", "unknown failure"). A strip too wide is named by the
// row's column when the row's own cell set it ("bottom_allowance: ..."),
// by the run's option otherwise ("--bottom-allowance: ..."); without the
// row, by the column.
std::string ThrownRowError(const RowCells* row = nullptr);

// The header line of the output, with its line end; with `bench`, a column
// max_fold_deg before the error. The figures are millimetres, square
// millimetres and kilograms in either unit, for the programs that read
// them; in inches, where the dimensions are echoed as typed, G1 and G2 are
// headed G1_mm and G2_mm to say so.
std::string_view BatchHeader(bool bench = false, LengthUnit unit = LengthUnit::Millimetres);

// Appends the row's line to `out`, a general transition's when the context
// has `general`; returns false when the row failed.
// `scratch` holds the field texts between calls, so that they keep their
// storage.
bool AppendRow(const RowCells& row, const BatchContext& context, FieldTexts& scratch,
               std::string& out);

}  // namespace pertrak
