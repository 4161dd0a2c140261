// One row of a batch run of the general transition: the sections, the
// shifts, the height and the sheet in, its line of output out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/general_transition.h"
#include "output/batch_row.h"
#include "output/general_report.h"
#include "output/pattern_scene.h"

namespace pertrak {

// The columns that name the general transition's rows, in the output's
// order; a header naming bottom and top takes them. Their texts fill the
// row's first slots.
inline constexpr std::array<const char*, 6> kGeneralColumns = {"bottom", "top", "A3", "B3", "H", "S"};
// The top's tilts, columns a header may add: their texts fill the two
// slots after those, and the output names them after S.
inline constexpr std::array<const char*, 2> kTiltColumns = {"tilt-a", "tilt-b"};

// Called for every row that calculated, as RowFiles is.
using GeneralRowFiles = std::function<std::string(
    const std::string& name, const GeneralCalculation& g, const GeneralReport& report,
    const PatternScene& scene)>;

// A run whose header names bottom and top: its rows are general
// transitions, starting from `defaults`.
struct GeneralBatch {
  GeneralInput defaults;
  GeneralRowFiles files;
  // Options were given that only such rows take (a seam in degrees,
  // divisions): a header of the eight dimensions is then refused.
  bool only = false;
  // A seam was given by its place on the rectangular fitting ("--seam
  // II"): such rows are then refused.
  std::optional<std::string> named_seam;
  // The header names a tilt column: every row echoes both tilts.
  bool tilts = false;
};

// The header line of the output, with its line end; with the tilts'
// columns after S.
std::string_view GeneralBatchHeader(bool tilts = false);

// Appends the row's line to `out`; returns false when the row failed.
// `defaults` gives what the row's own option cells (seam in degrees,
// pieces, dims, the allowances) leave as the run has it.
// With `tilts`, the row's tilt cells (empty: level) are read and echoed.
bool AppendGeneralRow(const RowCells& row, std::size_t needed, const GeneralInput& defaults,
                      const GeneralRowFiles* files, std::string& out, bool tilts = false);

}  // namespace pertrak
