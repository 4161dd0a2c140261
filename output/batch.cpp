#include "output/batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>

#include "input/errors.h"
#include "output/csv_reader.h"
#include "output/file_write.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

constexpr std::array<Field, 8> kColumns = {Field::H,  Field::S,  Field::A1,
                                           Field::B1, Field::A2, Field::B2,
                                           Field::A3, Field::B3};
constexpr std::size_t kFlushSize = 1 << 20;

void AppendCell(std::string& out, std::string_view cell) {
  const bool quote = cell.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
  if (!quote) {
    out.append(cell);
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// `value` with `decimals` digits after the point (0 to 6). Where the scaled
// value fits a 64-bit integer, rounded half away from zero on the value
// times 10^decimals; beyond that (no real piece gets there) the exact
// decimal expansion of the double, rounded to the same places.
void AppendNumber(std::string& out, double value, int decimals) {
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  static constexpr long long kUnit[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  char buffer[400];  // the longest fixed text of a double with 6 decimals
  const double scaled_value = value * kScale[decimals];
  if (!(std::fabs(scaled_value) < 9.2e18)) {
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
    return;
  }
  const long long scaled = std::llround(scaled_value);
  const long long unit = kUnit[decimals];
  if (scaled < 0) out += '-';
  const unsigned long long magnitude =
      scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                 : static_cast<unsigned long long>(scaled);
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude / unit);
  out.append(buffer, result.ptr);
  if (decimals == 0) return;
  out += '.';
  result = std::to_chars(buffer, buffer + sizeof buffer, magnitude % unit);
  const auto written = static_cast<int>(result.ptr - buffer);
  out.append(static_cast<std::size_t>(decimals - written), '0');
  out.append(buffer, result.ptr);
}

// The optional columns that set a row's shop options.
constexpr std::array<const char*, 6> kOptionColumns = {
    "seam", "pieces", "dims", "seam_allowance", "bottom_allowance", "top_allowance"};
using OptionColumns = std::array<std::optional<std::size_t>, kOptionColumns.size()>;

// Sets the options a row's own cells give; an empty cell keeps the run's
// option. Returns the first bad cell's column and what it accepts.
std::string ReadRowOptions(const std::vector<std::string>& cells, const OptionColumns& columns,
                           ShopOptions& options) {
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (!columns[k] || *columns[k] >= cells.size() || cells[*columns[k]].empty()) continue;
    const std::string& text = cells[*columns[k]];
    std::string accepts;
    switch (k) {
      case 0: accepts = ParseSeam(text, options.seam); break;
      case 1: accepts = ParsePieces(text, options.pieces); break;
      case 2: accepts = ParseDimsMeasure(text, options.dims); break;
      case 3: accepts = ParseSeamAllowance(text, options.seam_first, options.seam_second); break;
      case 4: accepts = ParseWidth(text, options.bottom); break;
      default: accepts = ParseWidth(text, options.top); break;
    }
    if (!accepts.empty()) return std::string(kOptionColumns[k]) + ": " + accepts;
  }
  return {};
}

// The message as one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return message;
}

}  // namespace

BatchSummary RunBatch(std::istream& in, std::ostream& out, const RowFiles& files,
                      const std::function<void(std::size_t)>& progress,
                      const ShopOptions& options) {
  BatchSummary summary;
  CsvReader reader(in);
  std::vector<std::string> cells;

  // The header: where each dimension's column is.
  std::array<std::optional<std::size_t>, 8> column_of;
  if (!reader.Next(cells)) {
    summary.input_error = !reader.read_error().empty()
                              ? reader.read_error()
                              : "empty: the first line must name the columns "
                                "H,S,A1,B1,A2,B2,A3,B3";
    return summary;
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
      if (cells[c] == FieldName(kColumns[k]) && !column_of[k]) column_of[k] = c;
    }
  }
  OptionColumns option_columns;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    for (std::size_t k = 0; k < kOptionColumns.size(); ++k) {
      if (cells[c] == kOptionColumns[k] && !option_columns[k]) option_columns[k] = c;
    }
  }
  std::string missing;
  std::size_t needed = 0;
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    if (!column_of[k]) {
      missing += missing.empty() ? "" : ", ";
      missing += FieldName(kColumns[k]);
    } else {
      needed = std::max(needed, *column_of[k] + 1);
    }
  }
  if (!missing.empty()) {
    summary.input_error = "the first line is not a header naming the columns "
                          "H,S,A1,B1,A2,B2,A3,B3 (no column " + missing + ")";
    return summary;
  }

  std::string buffer =
      "H,S,A1,B1,A2,B2,A3,B3,type,G1,G2,developed_area_mm2,blank_area_mm2,"
      "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
      "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
      "error\n";
  auto flush = [&] {
    errno = 0;
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
    if (!out) summary.write_error = SystemReason(errno != 0 ? errno : EIO);
    return summary.write_error.empty();
  };
  FieldTexts texts;
  while (reader.Next(cells)) {
    ++summary.rows;

    std::string error = reader.problem();
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
      TextOf(texts, kColumns[k]) = *column_of[k] < cells.size() ? cells[*column_of[k]] : "";
    }
    std::optional<Calculation> calculation;
    std::optional<ShopCalculation> shop;
    ShopOptions row_options = options;
    if (error.empty()) error = ReadRowOptions(cells, option_columns, row_options);
    if (!error.empty()) {
      // reported as it is
    } else if (cells.size() < needed) {
      error = "row has " + std::to_string(cells.size()) + " cells, " +
              std::to_string(needed) + " needed";
    } else {
      const InputCheck check = CheckInput(texts);
      if (check.failure) {
        error = std::string(FieldName(check.failure->field)) + ": " +
                OneLine(check.failure->message);
      } else {
        try {
          if (row_options.IsDefault()) {
            calculation = OpredTipaRazv(*check.accepted);
          } else {
            AcceptedInput measured = *check.accepted;
            measured.dims = MeasuredDims(measured, row_options.dims);
            calculation = OpredTipaRazv(measured);
            shop = CalculateShop(*check.accepted, row_options);
          }
        } catch (const Error& e) {
          error = e.what();
        }
      }
    }
    if (calculation && files) error = files(texts, *calculation, shop ? &*shop : nullptr);

    for (Field f : kColumns) {
      AppendCell(buffer, TextOf(texts, f));
      buffer += ',';
    }
    if (calculation && error.empty()) {
      const Calculation& c = *calculation;
      ReportFigures fig =
          ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area, c.entered.S);
      double G1 = c.layout.G1, G2 = c.layout.G2, developed_area = c.model.developed_area;
      if (shop) {
        // The pieces side by side as drawn; the areas and masses of all
        // their blanks and of the pieces with their strips.
        const ShopReport report = MakeShopReport(*shop);
        const Extent e = MakeShopScene(*shop).extent;
        G1 = e.max_x - e.min_x;
        G2 = e.max_y - e.min_y;
        developed_area = shop->developed_area;
        fig.blank_area = report.blank_area;
        fig.blank = report.blank;
        fig.pattern = report.pieces;
      }
      buffer += c.layout.pattern_type == 1 ? '1' : '2';
      // Lengths to 0.1 µm, areas to 0.01 mm², masses to 1 mg.
      const std::pair<double, int> numbers[] = {
          {G1, 4},                  {G2, 4},                  {developed_area, 2},
          {fig.blank_area, 2},      {fig.blank.steel, 6},     {fig.blank.aluminium, 6},
          {fig.blank.copper, 6},    {fig.pattern.steel, 6},   {fig.pattern.aluminium, 6},
          {fig.pattern.copper, 6}};
      for (auto [value, decimals] : numbers) {
        buffer += ',';
        AppendNumber(buffer, value, decimals);
      }
      buffer += ",\n";
    } else {
      ++summary.failed;
      buffer += ",,,,,,,,,,,";
      AppendCell(buffer, error);
      buffer += '\n';
    }
    if (buffer.size() >= kFlushSize) {
      if (!flush()) return summary;
      if (progress) progress(summary.rows);
    }
  }
  if (!reader.read_error().empty()) {
    summary.input_error = reader.read_error();
  } else if (summary.rows == 0) {
    summary.input_error = "no rows after the header";
    return summary;
  }
  if (!flush()) return summary;
  out.flush();
  if (!out && summary.write_error.empty()) summary.write_error = SystemReason(errno != 0 ? errno : EIO);
  if (progress) progress(summary.rows);
  return summary;
}

}  // namespace pertrak
