// A piece worked out as every front end shows it, from the texts and the
// options: the rectangular fitting (its checks, plain figures, pieces and
// bench figures) or the general transition (its sections read, checks and
// pieces); then its report lines as printed, its drawing and its marking
// table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/general_report.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {

// Why there is no result: a field refused (its name, the message and a
// Russian line after it), or the geometry or an option failed.
struct ResultFailure {
  enum Kind { Refused, Geometry, Usage } kind = Refused;
  std::string field;    // "B1", "bottom", "--bottom-allowance"
  // As the command line prints it after "field: ", in the options' language.
  std::string message;
  // The line in Russian after it, a sentence with its full stop: every
  // failure has one ("Поле B1 (сторона B нижнего сечения): ...").
  std::string detail;
};

struct PieceResult {
  Language language = Language::Russian;  // of its texts, as its options have it
  // The unit its texts print lengths in and how inches are rounded, as
  // its options have them.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
  std::optional<ResultFailure> failure;
  AcceptedInput input;
  std::optional<Calculation> calculation;
  std::optional<Report> report;
  std::optional<ShopCalculation> shop;  // with shop options
  std::optional<ShopReport> shop_report;
  // With the bench's figures: those of the pieces, or of the plain
  // pattern's one piece (bench_shop).
  bool with_bench = false;
  std::optional<ShopCalculation> bench_shop;
  std::vector<PieceBench> bench;
  std::vector<std::string> bench_lines;

  const ShopCalculation* BenchPieces() const;
  // Options with its language, unit and rounding, and every other at its
  // default: what its texts are printed with.
  ShopOptions Printed() const;
  // The report as printed: the blank labels and the report, then the
  // bench's lines, then in inches the line that says so; or the shop
  // report with each piece's bench lines after its marks.
  std::vector<std::string> Lines() const;
  // The drawing every file shows; the script draws `plain` (no bench texts).
  PatternScene Scene(bool checks) const;
  PatternScene PlainScene() const;
  MarkingTable Table() const;
};

PieceResult WorkOutPiece(const FieldTexts& texts, const ShopOptions& options, bool bench);

struct GeneralResult {
  std::optional<ResultFailure> failure;
  GeneralCalculation calculation;
  GeneralReport report;
  PatternScene scene;
  MarkingTable Table() const;
};

// A failure of the calculation as a result says it: a strip too wide
// names its option; a piece that failed its check says so, naming the
// surface in Russian in the genitive ("перехода").
ResultFailure CalculationFailure(const Error& e, const std::string& surface_genitive);

// `bottom` and `top` are section texts; A3, B3, H and S come from
// `texts`; the rest from `defaults`. Commas are decimal points.
GeneralResult WorkOutGeneral(const std::string& bottom, const std::string& top,
                             const FieldTexts& texts, const GeneralInput& defaults);

}  // namespace pertrak
