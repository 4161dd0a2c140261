#include "output/general_row.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>

#include "input/float_text.h"
#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"
#include "output/csv_cell.h"

namespace pertrak {
namespace {

// The row's own option cells over the run's: the seam in degrees, the
// pieces, the measure and the strips.
std::string ReadRowCuts(const RowCells& row, GeneralInput& in) {
  ShopOptions shop = CuttingOptions(in);
  shop.pieces = in.pieces;
  shop.dims = in.dims;
  const std::string error = ReadOptionCells(row, shop, &in.seam_deg);
  TakeCutting(in, shop);
  in.dims = shop.dims;
  return error;
}

// The row's sections and numbers, or what is wrong with the first bad one.
std::string ReadRow(const std::array<std::string, kGeneralColumns.size()>& texts, GeneralInput& in) {
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string why = ParseSection(texts[k], k == 0 ? in.bottom : in.top);
    if (!why.empty()) return std::string(kGeneralColumns[k]) + ": " + OneLine(why);
  }
  double* const numbers[] = {&in.A3, &in.B3, &in.H, &in.S};
  for (std::size_t k = 2; k < kGeneralColumns.size(); ++k) {
    try {
      *numbers[k - 2] = ParseNumber(texts[k]);
    } catch (const Error&) {
      return std::string(kGeneralColumns[k]) + ": not a number";
    }
  }
  return {};
}

// The row's tilts: an empty cell is level.
std::string ReadTilts(const std::array<std::string, kTiltColumns.size()>& texts, GeneralInput& in) {
  double* const tilts[] = {&in.tilt_a_deg, &in.tilt_b_deg};
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (texts[k].empty()) continue;
    if (!ReadDegrees(texts[k], *tilts[k])) return std::string(kTiltColumns[k]) + ": not an angle in degrees";
  }
  return {};
}

}  // namespace

std::string_view GeneralBatchHeader(bool tilts) {
  return tilts ? "bottom,top,A3,B3,H,S,tilt-a,tilt-b,G1,G2,developed_area_mm2,lateral_area_mm2,blank_area_mm2,"
                 "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                 "mass_pieces_steel_kg,mass_pieces_aluminium_kg,mass_pieces_copper_kg,error\n"
               : "bottom,top,A3,B3,H,S,G1,G2,developed_area_mm2,lateral_area_mm2,blank_area_mm2,"
                 "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
                 "mass_pieces_steel_kg,mass_pieces_aluminium_kg,mass_pieces_copper_kg,error\n";
}

bool AppendGeneralRow(const RowCells& row, std::size_t needed, const GeneralInput& defaults,
                      const GeneralRowFiles* files, std::string& out, bool tilts) {
  // A comma in a cell is its decimal point: the row is echoed, read and
  // named with points.
  // A row the reader found wrong is echoed as it was read.
  std::array<std::string, kGeneralColumns.size()> texts;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    texts[k].assign(row.texts[k]);
    if (row.problem.empty()) CommasToPoints(texts[k]);
  }
  // The tilts' cells, after the six.
  std::array<std::string, kTiltColumns.size()> tilt_texts;
  for (std::size_t k = 0; k < tilt_texts.size() && tilts; ++k) {
    const std::size_t at = kGeneralColumns.size() + k;
    if (row.present[at]) tilt_texts[k].assign(row.texts[at]);
  }
  std::string error(row.problem);
  GeneralInput in = defaults;
  double G1 = 0, G2 = 0, developed = 0, lateral = 0;
  GeneralReport report;
  if (!error.empty()) {
    // reported as it is
  } else if (row.cells < needed) {
    error = "row has " + std::to_string(row.cells) + " cells, " + std::to_string(needed) + " needed";
  } else if (error = ReadRowCuts(row, in); !error.empty()) {
    // the option's cell
  } else if (error = ReadRow(texts, in); !error.empty()) {
    // the dimension's cell
  } else if (error = ReadTilts(tilt_texts, in); !error.empty()) {
    // the tilt's cell
  } else if (const auto wrong = CheckGeneral(in)) {
    error = *wrong;
  } else {
    // Whatever goes wrong in the row's work is the row's error, and the
    // run goes on with the next row.
    try {
      const GeneralCalculation g = CalculateGeneral(in);
      report = MakeGeneralReport(g);
      const PatternScene scene = MakeGeneralScene(g);
      G1 = scene.extent.max_x - scene.extent.min_x;
      G2 = scene.extent.max_y - scene.extent.min_y;
      developed = g.developed_area;
      lateral = g.lateral_area;
      if (files != nullptr && *files) error = (*files)(row.file_name, g, report, scene);
    } catch (...) {
      error = ThrownRowError(&row);
    }
  }
  for (const std::string& text : texts) {
    AppendCsvCell(out, text);
    out += ',';
  }
  for (const std::string& text : tilt_texts) {
    if (!tilts) break;
    AppendCsvCell(out, text);
    out += ',';
  }
  if (!error.empty()) {
    out += ",,,,,,,,,,,";
    AppendCsvCell(out, error);
    out += '\n';
    return false;
  }
  // Lengths to 0.1 µm, areas to 0.01 mm², masses to 1 mg.
  const std::pair<double, int> numbers[] = {
      {G1, 4},                  {G2, 4},                    {developed, 2},
      {lateral, 2},             {report.blank_area, 2},     {report.blank.steel, 6},
      {report.blank.aluminium, 6}, {report.blank.copper, 6}, {report.pieces.steel, 6},
      {report.pieces.aluminium, 6}, {report.pieces.copper, 6}};
  for (std::size_t k = 0; k < std::size(numbers); ++k) {
    if (k > 0) out += ',';
    AppendFixed(out, numbers[k].first, numbers[k].second);
  }
  out += ",\n";
  return true;
}

}  // namespace pertrak
