// Batches whose rows name their fitting: one header for every fitting,
// each row's figures as that fitting's own batch gives them.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "output/batch.h"
#include "output/csv_reader.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadCsv(const std::string& text) {
  std::istringstream lines(text);
  CsvReader reader(lines);
  Rows rows;
  std::vector<std::string> cells;
  while (reader.Next(cells)) rows.push_back(cells);
  return rows;
}

struct MixedRun {
  std::string out;
  BatchSummary summary;
};

MixedRun RunMixed(const std::string& input, unsigned jobs = 1, const FittingBatch& settings = {},
             const ShopOptions& options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  MixedRun run;
  run.summary = RunBatch(in, out, nullptr, nullptr, options, jobs, false, {}, settings);
  run.out = out.str();
  return run;
}

// A cell of `row` by its column's name in `header`.
std::string Cell(const std::vector<std::string>& header, const std::vector<std::string>& row,
                 const std::string& column) {
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c] == column) return c < row.size() ? row[c] : "<no cell>";
  }
  return "<no column " + column + ">";
}

constexpr const char* kFigureColumns =
    "developed_area_mm2,G1,G2,blank_area_mm2,mass_blank_steel_kg,mass_blank_aluminium_kg,"
    "mass_blank_copper_kg,mass_pieces_steel_kg,mass_pieces_aluminium_kg,mass_pieces_copper_kg,error\n";

// The figures and the error of one row run through the batch of its own
// fitting as it was before rows named their fitting: the rectangular
// fitting's eight columns, or the general transition's six.
struct Own {
  std::string header;  // today's columns for the row
  std::string row;
  GeneralBatch general;
};

std::map<std::string, std::string> OwnFigures(const Own& own, const ShopOptions& options = {}) {
  std::istringstream in(own.header + "\n" + own.row + "\n");
  std::ostringstream out;
  // The general transition's rows took the run's shop options from the
  // start they were given.
  GeneralBatch general = own.general;
  TakeCutting(general.defaults, options);
  RunBatch(in, out, nullptr, nullptr, options, 1, false, general);
  const Rows rows = ReadCsv(out.str());
  EXPECT_EQ(rows.size(), 2u) << own.row;
  std::map<std::string, std::string> figures;
  if (rows.size() != 2) return figures;
  for (std::size_t c = 0; c < rows[0].size(); ++c) {
    std::string name = rows[0][c];
    // The rectangular fitting's batch calls the pieces its pattern.
    if (name.rfind("mass_pattern_", 0) == 0) name = "mass_pieces_" + name.substr(13);
    figures[name] = rows[1][c];
  }
  return figures;
}

const char* const kCompared[] = {"developed_area_mm2",     "G1",
                                 "G2",                     "blank_area_mm2",
                                 "mass_blank_steel_kg",    "mass_blank_aluminium_kg",
                                 "mass_blank_copper_kg",   "mass_pieces_steel_kg",
                                 "mass_pieces_aluminium_kg", "mass_pieces_copper_kg",
                                 "error"};

constexpr const char* kHeader =
    "fitting,note,H,S,A1,B1,A2,B2,A3,B3,bottom,top,seam,divisions,dims,pieces,bottom_allowance";

struct MixedCase {
  std::string row;  // under kHeader
  Own own;          // the same row in its own fitting's batch, or no header when it fails
  std::string error;
};

GeneralBatch Divisions(int divisions) {
  GeneralBatch g;
  g.defaults.divisions = divisions;
  return g;
}

std::vector<MixedCase> MixedCases() {
  const std::string rect = "H,S,A1,B1,A2,B2,A3,B3";
  const std::string transition = "bottom,top,A3,B3,H,S";
  return {
      // Good rows of each fitting, with their own options in their cells.
      {"rect,start-up,300,0.5,500,600,200,150,80,100,,,,,,,", {rect, "300,0.5,500,600,200,150,80,100"}, ""},
      {"rect,\"comma, quoted\",\"300,5\",1,500,600,200,150,-80,40,,,II,,outside,2,10",
       {rect + ",seam,dims,pieces,bottom_allowance", "\"300,5\",1,500,600,200,150,-80,40,II,outside,2,10"}, ""},
      {"transition,,400,0.5,,,,,60,-40,600x500,d300,,,,,", {transition, "600x500,d300,60,-40,400,0.5"}, ""},
      {"transition,,\"250,5\",1,,,,,-20,35,o700x400,400x300r40,90,32,inside,4,15",
       {transition + ",seam,dims,pieces,bottom_allowance", "o700x400,400x300r40,-20,35,\"250,5\",1,90,inside,4,15",
        Divisions(32)},
       ""},
      // A cell of a parameter the row's fitting does not have.
      {"transition,,400,0.5,500,,,,60,-40,600x500,d300,,,,,", {}, "A1: not a parameter of transition"},
      {"rect,,300,0.5,500,600,200,150,80,100,,d300,,,,,", {}, "top: not a parameter of rect"},
      {"rect,,300,0.5,500,600,200,150,80,100,,,,24,,,", {}, "divisions: not a parameter of rect"},
      // No fitting of that name, or none.
      {"widget,,300,0.5,500,600,200,150,80,100,,,,,,,", {}, "fitting: 'widget' is not a fitting: give rect, transition, mitre or elbow"},
      {",,300,0.5,500,600,200,150,80,100,,,,,,,", {}, "fitting: empty: give rect, transition, mitre or elbow"},
      // Values a fitting refuses: as its own batch says it.
      {"rect,,300,abc,500,600,200,150,80,100,,,,,,,", {rect, "300,abc,500,600,200,150,80,100"}, ""},
      {"rect,,300,0.5,100,600,200,150,80,100,,,,,,,", {rect, "300,0.5,100,600,200,150,80,100"}, ""},
      {"transition,,1,0.5,,,,,60,-40,600x500,d300,,,,,", {transition, "600x500,d300,60,-40,1,0.5"}, ""},
      {"transition,,400,0.5,,,,,60,-40,600x500,d300,,,,3,", {transition + ",pieces", "600x500,d300,60,-40,400,0.5,3"}, ""},
      {"rect,,300,0.5,500,600,200,150,80,100,,,,,,,9000",
       {rect + ",bottom_allowance", "300,0.5,500,600,200,150,80,100,9000"}, ""},
  };
}

TEST(MixedBatchTest, EachRowGivesWhatItsOwnFittingsBatchGives) {
  std::string input = std::string(kHeader) + "\n";
  const std::vector<MixedCase> cases = MixedCases();
  for (const MixedCase& c : cases) input += c.row + "\n";
  const MixedRun run = RunMixed(input);
  EXPECT_TRUE(run.summary.input_error.empty()) << run.summary.input_error;
  // One header: the input's columns as given, then every fitting's figures.
  ASSERT_EQ(run.out.substr(0, run.out.find('\n') + 1), std::string(kHeader) + "," + kFigureColumns);
  const Rows rows = ReadCsv(run.out);
  ASSERT_EQ(rows.size(), cases.size() + 1);
  const Rows in = ReadCsv(input);
  std::size_t failed = 0;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const MixedCase& c = cases[k];
    const std::vector<std::string>& row = rows[k + 1];
    ASSERT_EQ(row.size(), rows[0].size()) << c.row;
    // The cells as read.
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(in[0].size())),
              in[k + 1])
        << c.row;
    const std::string error = Cell(rows[0], row, "error");
    if (c.own.header.empty()) {
      EXPECT_EQ(error, c.error) << c.row;
      for (const char* column : kCompared) {
        if (std::string(column) != "error") EXPECT_EQ(Cell(rows[0], row, column), "") << c.row << " " << column;
      }
    } else {
      const std::map<std::string, std::string> own = OwnFigures(c.own);
      for (const char* column : kCompared) {
        EXPECT_EQ(Cell(rows[0], row, column), own.at(column)) << c.row << " " << column;
      }
    }
    failed += error.empty() ? 0 : 1;
  }
  EXPECT_EQ(run.summary.rows, cases.size());
  EXPECT_EQ(run.summary.failed, failed);
  EXPECT_EQ(failed, 10u);  // the cases' refusals are refusals
}

// Rows drawn at random from continuous ranges, of both fittings, mixed:
// each as its own fitting's batch gives it, with the run's shop options.
TEST(MixedBatchTest, RandomRowsMatchTheirOwnFittingsBatch) {
  std::mt19937 random(2605);
  std::uniform_real_distribution<double> unit(0, 1);
  auto text = [](double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
  };
  ShopOptions options;
  options.pieces = 2;
  std::string input = "H,S,A1,B1,A2,B2,A3,B3,bottom,top,fitting\n";
  std::vector<Own> own;
  for (int k = 0; k < 40; ++k) {
    const std::string H = text(150 + 400 * unit(random)), S = text(0.5 + 1.5 * unit(random));
    const std::string A3 = text(-60 + 120 * unit(random)), B3 = text(-60 + 120 * unit(random));
    if (k % 2 == 0) {
      // The program takes B1 as the bottom's longer side.
      const double a1 = 400 + 300 * unit(random);
      const std::string A1 = text(a1), B1 = text(a1 + 20 + 200 * unit(random));
      const std::string A2 = text(100 + 200 * unit(random)), B2 = text(100 + 200 * unit(random));
      const std::string dims = H + "," + S + "," + A1 + "," + B1 + "," + A2 + "," + B2 + "," + A3 + "," + B3;
      input += dims + ",,,rect\n";
      own.push_back({"H,S,A1,B1,A2,B2,A3,B3", dims});
    } else {
      const std::string bottom = text(500 + 300 * unit(random)) + "x" + text(400 + 300 * unit(random));
      const std::string top = "d" + text(150 + 200 * unit(random));
      input += H + "," + S + ",,,,," + A3 + "," + B3 + "," + bottom + "," + top + ",transition\n";
      own.push_back({"bottom,top,A3,B3,H,S", bottom + "," + top + "," + A3 + "," + B3 + "," + H + "," + S});
    }
  }
  const Rows rows = ReadCsv(RunMixed(input, 1, {}, options).out);
  ASSERT_EQ(rows.size(), own.size() + 1);
  std::size_t good = 0;
  for (std::size_t k = 0; k < own.size(); ++k) {
    const std::map<std::string, std::string> figures = OwnFigures(own[k], options);
    for (const char* column : kCompared) {
      EXPECT_EQ(Cell(rows[0], rows[k + 1], column), figures.at(column)) << own[k].row << " " << column;
    }
    good += figures.at("error").empty() ? 1 : 0;
  }
  EXPECT_GE(good, 36u);  // the ranges give pieces, not refusals
}

// Rows of every case, many times over: more rows than one thread's block.
std::string ManyRows(std::size_t count) {
  std::string input = std::string(kHeader) + "\n";
  const std::vector<MixedCase> cases = MixedCases();
  for (std::size_t k = 0; k < count; ++k) input += cases[k % cases.size()].row + "\n";
  return input;
}

TEST(MixedBatchTest, ThreadsAndFilesChangeNothing) {
  const std::size_t count = 5000;
  const std::string input = ManyRows(count);
  std::string expected;
  std::multiset<std::string> expected_names;
  for (unsigned jobs : {1u, 4u}) {
    std::mutex mutex;
    std::multiset<std::string> names;
    std::size_t progress = 0;
    FittingBatch settings;
    settings.files = [&](const std::string& name, const FittingResult& result) {
      EXPECT_FALSE(result.failure);
      EXPECT_FALSE(result.lines.empty());
      std::lock_guard<std::mutex> lock(mutex);
      names.insert(name);
      return std::string();
    };
    std::istringstream in(input);
    std::ostringstream out;
    const BatchSummary summary =
        RunBatch(in, out, nullptr, [&](std::size_t rows) { progress = rows; }, {}, jobs, false, {}, settings);
    EXPECT_EQ(summary.rows, count) << jobs;
    EXPECT_EQ(progress, count) << jobs;
    // Files for every good row, each its own name.
    EXPECT_EQ(names.size(), summary.rows - summary.failed) << jobs;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << jobs;
    if (jobs == 1) {
      expected = out.str();
      expected_names = names;
      // The first rows' names: the fitting's lengths and sections as
      // its own batch names them; later rows of the same texts, numbered.
      EXPECT_EQ(names.count("300x0.5x500x600x200x150x80x100"), 1u);
      EXPECT_EQ(names.count("300.5x1x500x600x200x150x-80x40"), 1u);
      EXPECT_EQ(names.count("600x500xd300x60x-40x400x0.5"), 1u);
      EXPECT_EQ(names.count("o700x400x400x300r40x-20x35x250.5x1"), 1u);
      EXPECT_EQ(names.count("300x0.5x500x600x200x150x80x100_r15"), 1u);
      continue;
    }
    EXPECT_EQ(out.str(), expected) << jobs;
    EXPECT_EQ(names, expected_names) << jobs;
  }
}

// What the files callback says, and what it throws, is the row's error.
TEST(MixedBatchTest, FilesThatFailAreTheRowsError) {
  const std::string input = std::string(kHeader) + "\n" + MixedCases()[0].row + "\n" + MixedCases()[2].row +
                            "\n" + MixedCases()[1].row + "\n";
  FittingBatch settings;
  settings.files = [](const std::string& name, const FittingResult& result) -> std::string {
    if (result.fitting == "transition") throw std::runtime_error("disk on fire");
    return name.find("300.5") == 0 ? "no room" : "";
  };
  for (unsigned jobs : {1u, 3u}) {
    const MixedRun run = RunMixed(input, jobs, settings);
    const Rows rows = ReadCsv(run.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Cell(rows[0], rows[1], "error"), "");
    EXPECT_EQ(Cell(rows[0], rows[2], "error"), "disk on fire");
    EXPECT_EQ(Cell(rows[0], rows[2], "G1"), "");
    EXPECT_EQ(Cell(rows[0], rows[3], "error"), "no room");
    EXPECT_EQ(run.summary.failed, 2u);
  }
}

// The run's texts of parameters fill a row's empty cells of its fitting's
// own parameters; a cell of the row's own wins; a text of a parameter the
// row's fitting has not is left alone.
TEST(MixedBatchTest, RunTextsFillEmptyCellsOfTheRowsOwnParameters) {
  const std::string input =
      "fitting,H,S,A1,B1,A2,B2,A3,B3,bottom,top,dims\n"
      "transition,400,0.5,,,,,60,-40,600x500,d300,\n"
      "transition,400,0.5,,,,,60,-40,600x500,d300,outside\n"
      "rect,300,0.5,500,600,200,150,80,100,,,\n"
      "rect,300,0.5,500,600,200,150,80,100,,,allowance\n";
  FittingBatch settings;
  settings.texts = {{"dims", "inside"}, {"divisions", "16"}};
  const Rows rows = ReadCsv(RunMixed(input, 1, settings).out);
  ASSERT_EQ(rows.size(), 5u);
  Own outside{"bottom,top,A3,B3,H,S", "600x500,d300,60,-40,400,0.5", Divisions(16)};
  Own inside = outside;
  inside.general.defaults.dims = DimsMeasure::Inside;
  const Own rect{"H,S,A1,B1,A2,B2,A3,B3", "300,0.5,500,600,200,150,80,100"};
  ShopOptions measured_inside;
  measured_inside.dims = DimsMeasure::Inside;
  const std::pair<const Own*, ShopOptions> own[] = {
      {&inside, {}}, {&outside, {}}, {&rect, measured_inside}, {&rect, {}}};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto figures = OwnFigures(*own[k].first, own[k].second);
    for (const char* column : kCompared) {
      EXPECT_EQ(Cell(rows[0], rows[k + 1], column), figures.at(column)) << k << " " << column;
    }
  }
  // The measure changes the figures: the comparisons can tell.
  EXPECT_NE(Cell(rows[0], rows[1], "G1"), Cell(rows[0], rows[2], "G1"));
  EXPECT_NE(Cell(rows[0], rows[3], "G1"), Cell(rows[0], rows[4], "G1"));
}

TEST(MixedBatchTest, ShortRowsAndHeadersThatCannotRun) {
  struct Case {
    std::string input;
    bool bench;
    std::string input_error, error;
  };
  const Case cases[] = {
      // Up to the last parameter column, the cells must be there.
      {"fitting,H,S,A1,B1,A2,B2,A3,B3,note\nrect,300,0.5,500,600,200,150,80\n", false, "",
       "row has 8 cells, 9 needed"},
      {"fitting,H,S,A1,B1,A2,B2,A3,B3,note\nrect,300,0.5,500,600,200,150,80,100\n", false, "", ""},
      // The reader's own problems are the row's error.
      {"fitting,H\nrect,\"300\n", false, "", "a quoted cell is not closed"},
      {"fitting,H,S,A1,B1,A2,B2,A3,B3\nrect,300,0.5,500,600,200,150,80,100\n", true,
       "fold angles (--bench) are for rows of H,S,A1,B1,A2,B2,A3,B3 without a column fitting", ""},
      {"fitting,H,S\n", false, "no rows after the header", ""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    const BatchSummary summary = RunBatch(in, out, nullptr, nullptr, {}, 1, c.bench);
    EXPECT_EQ(summary.input_error, c.input_error) << c.input;
    if (!c.input_error.empty()) continue;
    const Rows rows = ReadCsv(out.str());
    ASSERT_EQ(rows.size(), 2u) << c.input;
    EXPECT_EQ(rows[1].size(), rows[0].size()) << c.input;
    EXPECT_EQ(rows[1].back(), c.error) << c.input;
  }
}

}  // namespace
}  // namespace pertrak
