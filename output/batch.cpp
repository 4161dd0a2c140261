#include "output/batch.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>

#include "input/errors.h"
#include "output/report.h"

namespace pertrak {
namespace {

constexpr std::array<Field, 8> kColumns = {Field::H,  Field::S,  Field::A1,
                                           Field::B1, Field::A2, Field::B2,
                                           Field::A3, Field::B3};
constexpr std::size_t kFlushSize = 1 << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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

// `value` with `decimals` digits after the point, rounded half away from
// zero; beyond 1e13 (no piece is that large) the shortest exact text.
void AppendNumber(std::string& out, double value, int decimals) {
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  static constexpr long long kUnit[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  char buffer[40];
  if (!(std::fabs(value) < 1e13)) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
    return;
  }
  const long long scaled = std::llround(value * kScale[decimals]);
  const long long unit = kUnit[decimals];
  if (scaled < 0) out += '-';
  const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(scaled));
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude / unit);
  out.append(buffer, result.ptr);
  if (decimals == 0) return;
  out += '.';
  result = std::to_chars(buffer, buffer + sizeof buffer, magnitude % unit);
  const auto written = static_cast<int>(result.ptr - buffer);
  out.append(static_cast<std::size_t>(decimals - written), '0');
  out.append(buffer, result.ptr);
}

// The message as one line.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return message;
}

}  // namespace

void SplitCsvLine(std::string_view line, std::vector<std::string>& cells) {
  cells.clear();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find('"') == std::string_view::npos) {
    // No quotes: cells are the runs between commas.
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) {
        cells.emplace_back(line.substr(start));
        return;
      }
      cells.emplace_back(line.substr(start, comma - start));
      start = comma + 1;
    }
  }
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(std::move(cell));
}

BatchSummary RunBatch(std::istream& in, std::ostream& out, const RowFiles& files,
                      const std::function<void(std::size_t)>& progress) {
  BatchSummary summary;
  std::string line;
  std::vector<std::string> cells;

  // The header: where each dimension's column is.
  std::array<std::optional<std::size_t>, 8> column_of;
  std::string missing;
  if (std::getline(in, line)) {
    SplitCsvLine(line, cells);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string_view name = Trim(cells[c]);
      for (std::size_t k = 0; k < kColumns.size(); ++k) {
        if (name == FieldName(kColumns[k]) && !column_of[k]) column_of[k] = c;
      }
    }
  }
  std::size_t needed = 0;
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    if (!column_of[k]) {
      missing += missing.empty() ? "no column " : ", ";
      missing += FieldName(kColumns[k]);
    } else {
      needed = std::max(needed, *column_of[k] + 1);
    }
  }

  std::string buffer =
      "H,S,A1,B1,A2,B2,A3,B3,type,G1,G2,developed_area_mm2,blank_area_mm2,"
      "mass_blank_steel_kg,mass_blank_aluminium_kg,mass_blank_copper_kg,"
      "mass_pattern_steel_kg,mass_pattern_aluminium_kg,mass_pattern_copper_kg,"
      "error\n";
  FieldTexts texts;
  while (std::getline(in, line)) {
    if (Trim(line).empty() || line == "\r") continue;
    SplitCsvLine(line, cells);
    ++summary.rows;

    std::string error;
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
      TextOf(texts, kColumns[k]) =
          column_of[k] && *column_of[k] < cells.size() ? cells[*column_of[k]] : "";
    }
    std::optional<Calculation> calculation;
    if (!missing.empty()) {
      error = missing;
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
          calculation = OpredTipaRazv(*check.accepted);
        } catch (const Error& e) {
          error = e.what();
        }
      }
    }
    if (calculation && files) error = files(texts, *calculation);

    for (Field f : kColumns) {
      AppendCell(buffer, TextOf(texts, f));
      buffer += ',';
    }
    if (calculation && error.empty()) {
      const Calculation& c = *calculation;
      const ReportFigures fig =
          ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area, c.entered.S);
      buffer += c.layout.pattern_type == 1 ? '1' : '2';
      // Lengths to 0.1 µm, areas to 0.01 mm², masses to 1 mg.
      const std::pair<double, int> numbers[] = {
          {c.layout.G1, 4},         {c.layout.G2, 4},         {c.model.developed_area, 2},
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
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
      if (progress) progress(summary.rows);
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.flush();
  if (progress) progress(summary.rows);
  return summary;
}

}  // namespace pertrak
