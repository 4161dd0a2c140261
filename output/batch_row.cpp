/*
 * Turns the cells of one CSV row into its finished line of output. AppendRow hands a general
 * transition on to its own code; for other rows it normalises the dimension texts, lays the row's
 * option cells over a copy of the run's options, checks, calculates and formats. The first failure
 * becomes the row's error text, and exceptions from the calculation are turned into text too, so a
 * failed line has as many cells as a good one. The file names already taken are kept between rows,
 * in a set without a lock of its own.
 */
#include "output/batch_row.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "input/errors.h"
#include "input/float_text.h"
#include "input/number_text.h"
#include "input/say.h"
#include "geometry/bench_figures.h"
#include "output/csv_cell.h"
#include "output/general_row.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"
#include "output/unit_texts.h"

namespace pertrak {
namespace {

}  // namespace

// Changes `options` in place, so after an error it may hold part of the row's settings; AppendRow
// passes a copy made for the row. Each parser returns an empty text when it accepts the cell,
// which the test at the end of the loop relies on.
std::string ReadOptionCells(const RowCells& row, ShopOptions& options, double* seam_deg) {
  for (std::size_t k = 0; k < kOptionColumns.size(); ++k) {
    // Option texts follow the eight dimension texts: seam (k = 0) is at 8, bottom_allowance (k =
    // 4) at 12.
    const std::size_t at = kBatchColumns.size() + k;
    if (!row.present[at] || row.texts[at].empty()) continue;
    const std::string_view text = row.texts[at];
    std::string accepts;
    switch (k) {
      case 0:
        if (seam_deg == nullptr) {
          accepts = ParseSeam(text, options.seam);
        } else if (double degrees = 0; ReadDegrees(text, degrees)) {
          *seam_deg = degrees;
        } else {
          accepts = "a direction in degrees";
        }
        break;
      case 1: accepts = ParsePieces(text, options.pieces); break;
      case 2: accepts = ParseDimsMeasure(text, options.dims); break;
      case 3:
        accepts = ParseSeamAllowance(text, options.seam_first, options.seam_second);
        // The row's width displaces the run's connector for this edge, so that ApplyConnectors
        // below finds none there.
        options.connectors.seam.reset();
        break;
      case 4:
        accepts = ParseWidth(text, options.bottom);
        options.connectors.bottom.reset();
        break;
      case 5:
        accepts = ParseWidth(text, options.top);
        options.connectors.top.reset();
        break;
      default: {
        // k = 6, 7, 8 become edges 0, 1, 2, so ConnectorEdge must list its edges in the order of
        // the connector columns. For bottom_connector k is 7 and `at` is 15, which makes width_at
        // 12, the bottom_allowance cell.
        const auto edge = static_cast<ConnectorEdge>(k - 6);
        const std::size_t width_at = at - 3;  // the same edge's allowance column
        if (row.present[width_at] && !row.texts[width_at].empty()) {
          accepts = std::string("a connector or ") + kOptionColumns[k - 3] + " for the edge, not both";
        } else {
          accepts = ParseConnector(text, edge, options.Connectors(), ChosenFor(options.connectors, edge));
        }
        break;
      }
    }
    if (!accepts.empty()) return std::string(kOptionColumns[k]) + ": " + accepts;
  }
  // Runs once all cells are read, because a later column can still replace what the run had set
  // for an edge.
  ApplyConnectors(options);
  return {};
}

std::string ThrownRowError(const RowCells* row) {
  try {
    // Rethrows the exception being handled to sort it by type; with none active this would end the
    // program. The bad_alloc handler must stay ahead of the one for std::exception, its base
    // class, or it would not be reached.
    throw;
  } catch (const EAllowanceTooWide& e) {
    // The row's own cell, or the run's option, set the strip.
    std::string name = e.option;
    bool own_cell = false;
    for (std::size_t k = 0; k < kOptionColumns.size(); ++k) {
      const std::size_t at = kBatchColumns.size() + k;
      // An empty cell left the run's value in force, so it does not count as the row's own.
      if (e.option == kOptionColumns[k] && row != nullptr && row->present[at] &&
          !row->texts[at].empty()) {
        own_cell = true;
      }
    }
    if (!own_cell && row != nullptr) {
      for (char& c : name) {
        if (c == '_') c = '-';
      }
      name.insert(0, "--");
    }
    return name + ": " + OneLine(e.what());
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return OneLine(e.what());
  } catch (...) {
    return "unknown failure";
  }
}

bool RowFileNames::TakeIfFree(std::string_view name) {
  // `second` is false for a hash already in the set, so testing a name and claiming it are one
  // step.
  return taken_.insert(std::hash<std::string_view>{}(name)).second;
}

std::string RowFileNames::Take(const std::array<std::string_view, kRowTexts>& texts,
                               std::size_t row) {
  // A comma is the decimal point: "600,5" names what "600.5" does.
  std::string name;
  for (std::size_t k = 0; k < columns_; ++k) {
    if (k > 0) name += 'x';
    for (const char c : texts[k]) name += c == ',' ? '.' : c;
  }
  return Take(std::move(name), row);
}

std::string RowFileNames::Take(std::string name, std::size_t row) {
  // In row 7 a taken name gets "_r7", and if that is taken too, "_r7_r7". The name grows each
  // round until one is free.
  if (TakeIfFree(name)) return name;
  const std::string suffix = "_r" + std::to_string(row);
  do {
    name += suffix;
  } while (!TakeIfFree(name));
  return name;
}

std::string_view BatchHeader(bool bench, LengthUnit unit) {
  // The columns must keep step with AppendRow: eight dimensions, eleven figures from type to the
  // last mass, max_fold_deg with bench, then error. The views refer to string literals, so they
  // stay valid after the call.
  if (unit == LengthUnit::Inches) {
    return bench ? "H,S,A1,B1,A2,B2,A3,B3,type,G1_mm,G2_mm,developed_area_mm2,blank_area_mm2,"
                   "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                   "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
                   "max_fold_deg,error\n"
                 : "H,S,A1,B1,A2,B2,A3,B3,type,G1_mm,G2_mm,developed_area_mm2,blank_area_mm2,"
                   "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                   "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
                   "error\n";
  }
  return bench ? "H,S,A1,B1,A2,B2,A3,B3,type,G1,G2,developed_area_mm2,blank_area_mm2,"
                 "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                 "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
                 "max_fold_deg,error\n"
               : "H,S,A1,B1,A2,B2,A3,B3,type,G1,G2,developed_area_mm2,blank_area_mm2,"
                 "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                 "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
                 "error\n";
}

bool AppendRow(const RowCells& typed, const BatchContext& context, FieldTexts& texts,
               std::string& out) {
  if (context.general != nullptr && context.options.unit == LengthUnit::Inches) {
    // The general rows without a fitting column read their sizes in
    // millimetres; in inches they are refused rather than misread.
    RowCells refused = typed;
    refused.problem = "rows in inches name their fitting: give the header a fitting column";
    return AppendGeneralRow(refused, context.needed, context.general->defaults, &context.general->files, out,
                            context.general->tilts);
  }
  if (context.general != nullptr) {
    return AppendGeneralRow(typed, context.needed, context.general->defaults,
                            &context.general->files, out, context.general->tilts);
  }
  // A comma in a dimension is its decimal point: the row is echoed, checked
  // and named with points. A row the reader found wrong (a quote left
  // open, a cell too long) is echoed as it was read.
  const RowCells* cells = &typed;
  RowCells with_points;
  std::array<std::string, kBatchColumns.size()> pointed;
  for (std::size_t k = 0; k < kBatchColumns.size() && typed.problem.empty(); ++k) {
    if (typed.texts[k].find(',') == std::string_view::npos) continue;
    // The row is copied once, at its first comma; later commas change the same copy. Its views
    // point into `pointed`, which must therefore live as long as `row` is used.
    if (cells == &typed) with_points = typed;
    cells = &with_points;
    pointed[k] = std::string(typed.texts[k]);
    CommasToPoints(pointed[k]);
    with_points.texts[k] = pointed[k];
  }
  const RowCells& row = *cells;
  // From here the first problem wins: the steps that follow do their work only while `error` is
  // empty.
  std::string error(row.problem);
  // Typed in inches, the row is worked (and its files named) from the same
  // lengths in millimetres, and echoed as typed.
  std::array<std::string, kBatchColumns.size()> in_mm;
  const bool inches = context.options.unit == LengthUnit::Inches;
  for (std::size_t k = 0; k < kBatchColumns.size() && inches && error.empty(); ++k) {
    const std::string name(FieldName(kBatchColumns[k]));
    if (const auto why = LengthTextInMillimetres(name, typed.texts[k], in_mm[k])) error = name + ": " + why->message;
  }
  FieldViews views;
  for (std::size_t k = 0; k < kBatchColumns.size(); ++k) {
    // `views` is indexed by the Field value, not by k, which follows the order of the output's
    // columns.
    views[static_cast<std::size_t>(kBatchColumns[k])] = inches ? std::string_view(in_mm[k]) : row.texts[k];
  }
  std::optional<Calculation> calculation;
  ShopOptions row_options = context.options;
  // Comes before the cell count is tested, so a short row with a bad option cell reports the
  // option.
  if (error.empty()) error = ReadOptionCells(row, row_options, nullptr);
  ReportFigures fig;
  double G1 = 0, G2 = 0, developed_area = 0;
  std::optional<double> largest_fold;  // none when the row has no folds
  if (!error.empty()) {
    // reported as it is
  } else if (row.cells < context.needed) {
    error = "row has " + std::to_string(row.cells) + " cells, " + std::to_string(context.needed) +
            " needed";
  } else if (const InputCheck check = CheckInputViews(views); check.failure) {
    error = std::string(FieldName(check.failure->field)) + ": " +
            OneLine(std::string(Say(row_options.language, check.failure->message)));
  } else {
    // Whatever goes wrong in the row's work is the row's error, and the
    // run goes on with the next row.
    try {
      std::optional<ShopCalculation> shop;
      if (row_options.IsDefault()) {
        calculation = OpredTipaRazv(*check.accepted);
      } else {
        // MeasuredDims works on a copy for this calculation; CalculateShop gets the input as
        // accepted, together with row_options, which carry the measure.
        AcceptedInput measured = *check.accepted;
        measured.dims = MeasuredDims(measured, row_options.dims);
        calculation = OpredTipaRazv(measured);
        shop = CalculateShop(*check.accepted, row_options);
      }
      const Calculation& c = *calculation;
      fig = ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area, c.entered.S);
      G1 = c.layout.G1;
      G2 = c.layout.G2;
      developed_area = c.model.developed_area;
      if (shop) {
        // The pieces side by side as drawn; the areas and masses of all
        // their blanks and of the pieces with their strips.
        const ShopReport report = MakeShopReport(*shop);
        // An extent from x = -10 to 1190 gives G1 = 1200, wherever the drawing's origin lies.
        const Extent e = MakeShopScene(*shop).extent;
        G1 = e.max_x - e.min_x;
        G2 = e.max_y - e.min_y;
        developed_area = shop->developed_area;
        fig.blank_area = report.blank_area;
        fig.blank = report.blank;
        fig.pattern = report.pieces;
      }
      if (context.bench) {
        // Folds come from a shop calculation, so a row without shop options gets one just for
        // them. `shop` stays empty, and the file callback still sees a row without options.
        const std::vector<PieceBench> bench =
            BenchOfShop(shop ? *shop : CalculateShop(*check.accepted, row_options));
        for (const PieceBench& piece : bench) {
          // Asked only when some piece has folds; otherwise largest_fold stays unset and its cell
          // is left empty instead of showing 0.
          if (!piece.folds.empty()) largest_fold = LargestFold(bench);
        }
      }
      // Files come after the calculations, so a row that throws in them never reaches the
      // callback. A reason returned by the callback fails the row even though its figures are
      // ready.
      if (context.files != nullptr && *context.files) {
        for (std::size_t k = 0; k < kBatchColumns.size(); ++k) {
          TextOf(texts, kBatchColumns[k]).assign(inches ? std::string_view(in_mm[k]) : row.texts[k]);
        }
        error = (*context.files)(texts, row.file_name, c, shop ? &*shop : nullptr);
      }
    } catch (...) {
      error = ThrownRowError(&row);
    }
  }

  // For these rows nothing has been added to `out` before this point, so an exception caught above
  // leaves no partial line behind.
  for (std::size_t k = 0; k < kBatchColumns.size(); ++k) {
    AppendCsvCell(out, row.texts[k]);
    out += ',';
  }
  // A calculation can exist beside an error, as when the shop step threw or the files were not
  // written, so both are tested. The commas stand for the eleven empty figure cells, twelve with
  // bench, and keep the error in its column.
  if (!calculation || !error.empty()) {
    out += context.bench ? ",,,,,,,,,,,," : ",,,,,,,,,,,";
    AppendCsvCell(out, error);
    out += '\n';
    return false;
  }
  const Calculation& c = *calculation;
  out += c.layout.pattern_type == 1 ? '1' : '2';
  // Lengths to 0.1 µm, areas to 0.01 mm², masses to 1 mg.
  const std::pair<double, int> numbers[] = {
      {G1, 4},                  {G2, 4},                  {developed_area, 2},
      {fig.blank_area, 2},      {fig.blank.steel, 6},     {fig.blank.aluminium, 6},
      {fig.blank.copper, 6},    {fig.pattern.steel, 6},   {fig.pattern.aluminium, 6},
      {fig.pattern.copper, 6}};
  for (auto [value, decimals] : numbers) {
    out += ',';
    AppendFixed(out, value, decimals);
  }
  if (context.bench) {
    out += ',';
    if (largest_fold) AppendFixed(out, *largest_fold, 4);
  }
  // The cell after this comma is the error, empty for a row that succeeded.
  out += ",\n";
  return true;
}

}  // namespace pertrak
