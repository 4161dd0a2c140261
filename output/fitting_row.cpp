#include "output/fitting_row.h"

#include "input/input_check.h"
#include "input/shown_text.h"
#include "output/batch_row.h"
#include "output/csv_cell.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

constexpr const char* kFigureColumns =
    "developed_area_mm2,G1,G2,blank_area_mm2,mass_blank_steel_kg,mass_blank_aluminium_kg,"
    "mass_blank_copper_kg,mass_pieces_steel_kg,mass_pieces_aluminium_kg,mass_pieces_copper_kg,error\n";
// The same in a run in inches: the figures stay millimetres for the
// programs that read them, and G1 and G2 say so beside the cells echoed as
// typed.
constexpr const char* kFigureColumnsInches =
    "developed_area_mm2,G1_mm,G2_mm,blank_area_mm2,mass_blank_steel_kg,mass_blank_aluminium_kg,"
    "mass_blank_copper_kg,mass_pieces_steel_kg,mass_pieces_aluminium_kg,mass_pieces_copper_kg,error\n";
// The numeric columns in kFigureColumns, without error. This count, that list and the numbers
// array in Append must change together.
constexpr std::size_t kFigures = 10;

// The option columns such rows read (seam and dims are parameters here),
// and the shop option a row's fitting must take for each.
std::string_view OptionTaken(std::string_view column) {
  // An empty answer means the column is no shop option.
  if (column == "pieces") return "pieces";
  if (column == "seam_allowance" || column == "bottom_allowance" || column == "top_allowance" ||
      column == "seam_connector" || column == "bottom_connector" || column == "top_connector") {
    return "strips";
  }
  return {};
}

// A row shorter than the header reads as if its missing cells were empty.
std::string_view CellAt(const std::vector<std::string_view>& cells, std::size_t c) {
  return c < cells.size() ? cells[c] : std::string_view();
}

}  // namespace

FittingRows::FittingRows(const std::vector<std::string_view>& header, const ShopOptions& options,
                         const FittingBatch& settings)
    : fittings_(FittingCatalogue()), width_(header.size()), options_(options), settings_(settings) {
  for (const Fitting& f : fittings_) {
    if (!ids_.empty()) ids_ += f.info.id == fittings_.back().info.id ? " or " : ", ";
    ids_ += f.info.id;
  }
  columns_.resize(width_);
  auto seen = [&](std::size_t c) {
    for (std::size_t k = 0; k < c; ++k) {
      if (header[k] == header[c]) return true;
    }
    return false;
  };
  for (std::size_t c = 0; c < width_; ++c) {
    Column& column = columns_[c];
    column.name = std::string(header[c]);
    if (seen(c)) continue;  // the first of two columns of one name is read
    bool parameter = false;
    for (const Fitting& f : fittings_) parameter = parameter || f.info.Parameter(header[c]) != nullptr;
    if (header[c] == kFittingColumn) {
      column.role = Role::Fitting;
      fitting_column_ = c;
    } else if (parameter) {
      column.role = Role::Parameter;
    } else if (const std::string_view takes = OptionTaken(header[c]); !takes.empty()) {
      column.role = Role::Option;
      column.takes = std::string(takes);
      for (std::size_t k = 0; k < kOptionColumns.size(); ++k) {
        if (header[c] == kOptionColumns[k]) column.option = k;
      }
      continue;
    } else {
      continue;
    }
    needed_ = c + 1;
  }
  for (std::size_t c = 0; c < width_; ++c) {
    AppendCsvCell(header_, header[c]);
    header_ += ',';
  }
  header_ += options.unit == LengthUnit::Inches ? kFigureColumnsInches : kFigureColumns;
}

const Fitting* FittingRows::Find(std::string_view id) const {
  for (const Fitting& f : fittings_) {
    if (f.info.id == id) return &f;
  }
  return nullptr;
}

// The run's texts go in first and the row's filled cells overwrite them; a name set by neither
// stays out of the map and takes its default. A run text foreign to the fitting is dropped
// silently, while a foreign cell with a value is an error, returned as text.
std::string FittingRows::ReadTexts(const Fitting& fitting, const std::vector<std::string_view>& cells,
                                   ParameterTexts& texts) const {
  for (const auto& [name, text] : settings_.texts) {
    if (fitting.info.Parameter(name) != nullptr) texts[name] = text;
  }
  for (std::size_t c = 0; c < width_; ++c) {
    const Column& column = columns_[c];
    const std::string_view cell = CellAt(cells, c);
    if (cell.empty()) continue;
    if (column.role == Role::Parameter) {
      if (fitting.info.Parameter(column.name) == nullptr) {
        return column.name + ": not a parameter of " + fitting.info.id;
      }
      texts[column.name] = std::string(cell);
    } else if (column.role == Role::Option && !fitting.info.Takes(column.takes)) {
      return column.name + ": " + fitting.info.id + " takes no " + column.takes;
    }
  }
  return {};
}

// Picks each text in the same order as ReadTexts: cell, run, default. Lengths of "100,5" and "200"
// give "100.5x200". Angles, counts and choices are left out, so rows that differ only in those get
// the same name here.
std::string FittingRows::FileName(const std::vector<std::string_view>& cells) const {
  const Fitting* fitting = Find(CellAt(cells, fitting_column_));
  if (fitting == nullptr) return {};
  std::string name;
  for (const FittingParameter& p : fitting->info.parameters) {
    if (p.kind != ParameterKind::Length && p.kind != ParameterKind::Section) continue;
    std::string_view text;
    for (std::size_t c = 0; c < width_ && text.empty(); ++c) {
      if (columns_[c].role == Role::Parameter && columns_[c].name == p.name) text = CellAt(cells, c);
    }
    if (text.empty()) {
      const auto run = settings_.texts.find(p.name);
      text = run != settings_.texts.end() ? std::string_view(run->second) : std::string_view(p.default_text);
    }
    if (!name.empty()) name += 'x';
    for (const char c : text) name += c == ',' ? '.' : c;
  }
  return name;
}

bool FittingRows::Append(const FittingRowCells& row, std::string& out) const {
  std::string error(row.problem);
  // The row's option cells where the other rows' code reads them, so that
  // a strip too wide is named by the row's column when its cell set it.
  RowCells own;
  for (std::size_t c = 0; c < width_; ++c) {
    if (columns_[c].role != Role::Option || c >= row.cells.size()) continue;
    // Option cells sit after all the kBatchColumns entries in RowCells, hence the offset.
    const std::size_t at = kBatchColumns.size() + columns_[c].option;
    own.present[at] = true;
    own.texts[at] = row.cells[c];
  }
  const Fitting* fitting = nullptr;
  ParameterTexts texts;
  ShopOptions shop = options_;
  FittingResult result;
  // The checks run in order and the first error stops the chain. Each later branch relies on the
  // earlier ones: the texts are read only once the fitting is known, and it runs only when its
  // texts and options were read.
  if (!error.empty()) {
    // reported as it is
  } else if (row.count < needed_) {
    error = "row has " + std::to_string(row.count) + " cells, " + std::to_string(needed_) + " needed";
  } else if (const std::string_view id = CellAt(row.cells, fitting_column_); id.empty()) {
    error = std::string(kFittingColumn) + ": empty: give " + ids_;
  } else if (fitting = Find(id); fitting == nullptr) {
    error = std::string(kFittingColumn) + ": '" + ShownText(id) + "' is not a fitting: give " + ids_;
  } else if (error = ReadTexts(*fitting, row.cells, texts); !error.empty()) {
    // a foreign cell
  } else if (error = ReadOptionCells(own, shop, nullptr); !error.empty()) {
    // the option's cell
  } else {
    // Whatever goes wrong in the row's work is the row's error, and the
    // run goes on with the next row.
    try {
      result = fitting->run(texts, shop, RunFlags{});
      if (const auto& failure = result.failure) {
        std::string field = failure->field;
        // A run's option ("--bottom-allowance") that the row's own cell
        // set is named by the column.
        if (field.rfind("--", 0) == 0) {
          std::string column = field.substr(2);
          for (char& c : column) {
            if (c == '-') c = '_';
          }
          for (std::size_t c = 0; c < width_; ++c) {
            // When the cell is empty the value came from the run, so the field keeps its dashes
            // and names the run's option.
            if (columns_[c].role != Role::Other && columns_[c].name == column &&
                !CellAt(row.cells, c).empty()) {
              field = column;
            }
          }
        }
        error = field.empty() ? OneLine(failure->message) : field + ": " + OneLine(failure->message);
      } else if (settings_.files) {
        // Files are written only for a row that calculated. A reason returned here makes the row
        // fail, and its figures are then left out of the line.
        error = settings_.files(row.file_name, result);
      }
    } catch (...) {
      error = ThrownRowError(&own);
    }
  }

  // Done for failed rows too, and by the header's width rather than the row's, so that the figures
  // line up under their columns.
  for (std::size_t c = 0; c < width_; ++c) {
    AppendCsvCell(out, CellAt(row.cells, c));
    out += ',';
  }
  if (!error.empty()) {
    // Ten commas leave the ten figure cells empty and put the error in the last column.
    out.append(kFigures, ',');
    AppendCsvCell(out, error);
    out += '\n';
    return false;
  }
  // Lengths to 0.1 µm, areas to 0.01 mm², masses to 1 mg.
  const FittingFigures& f = result.figures;
  // In the order of kFigureColumns, each with its number of decimals.
  const std::pair<double, int> numbers[] = {
      {f.developed_area, 2},    {f.G1, 4},                 {f.G2, 4},
      {f.blank_area, 2},        {f.blank.steel, 6},        {f.blank.aluminium, 6},
      {f.blank.copper, 6},      {f.pieces.steel, 6},       {f.pieces.aluminium, 6},
      {f.pieces.copper, 6}};
  for (auto [value, decimals] : numbers) {
    AppendFixed(out, value, decimals);
    out += ',';
  }
  // The comma after the last figure has already opened the error cell, which stays empty.
  out += '\n';
  return true;
}

}  // namespace pertrak
