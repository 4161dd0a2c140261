#include "output/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <new>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "output/batch_row.h"
#include "output/csv_reader.h"

namespace pertrak {
namespace {

std::vector<std::vector<std::string>> RunCsv(const std::string& input,
                                             BatchSummary* summary = nullptr,
                                             const ShopOptions& options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  const BatchSummary s = RunBatch(in, out, nullptr, nullptr, options);
  if (summary != nullptr) *summary = s;
  std::istringstream lines(out.str());
  CsvReader reader(lines);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> cells;
  while (reader.Next(cells)) rows.push_back(cells);
  return rows;
}

constexpr int kColumns = 20;
constexpr int kError = 19;

struct CsvCase {
  std::string input;
  std::vector<std::vector<std::string>> records;
  std::string problem;  // of the last record
};

TEST(CsvReaderTest, ReadsRecordsAsRfc4180HasThem) {
  const std::string long_cell(kMaxCellBytes + 1, '7');
  const CsvCase cases[] = {
      {"a,\"b,c\",\"d\"\"e\",,f\r\n", {{"a", "b,c", "d\"e", "", "f"}}, ""},
      {"a\rb\r\nc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}, ""},  // CR, CRLF, LF, none
      {"\xEF\xBB\xBFH,S\n", {{"H", "S"}}, ""},            // byte-order mark
      {"\xEF\xBB" "H\n", {{"\xEF\xBB" "H"}}, ""},         // not quite one
      {" \t1 ,\t\"2 \" , 3\t\n", {{"1", "2", "3"}}, ""},   // trimmed alike
      {"\"two\nlines\",x\r\n\"\"\n", {{"two\nlines", "x"}, {""}}, ""},
      {"\n  \r\n\t\n1\n\n", {{"1"}}, ""},                  // blank records skipped
      {",,\n", {{"", "", ""}}, ""},
      {"ab\"c,d\n", {{"ab\"c", "d"}}, ""},                 // a quote inside is text
      {"1,\"open\n2\n", {{"1", "open\n2\n"}}, "a quoted cell is not closed"},
      {"1," + long_cell + ",3\n", {{"1", "", "3"}}, "cell 2 is longer than 4096 bytes"},
      {std::string(kMaxCells, ','), {std::vector<std::string>(kMaxCells)},
       "more than 1024 cells"},
  };
  for (const CsvCase& c : cases) {
    std::istringstream in(c.input);
    CsvReader reader(in);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> cells;
    std::string problem;
    while (reader.Next(cells)) {
      records.push_back(cells);
      problem = reader.problem();
    }
    EXPECT_EQ(records, c.records) << c.input.substr(0, 60);
    EXPECT_EQ(problem, c.problem) << c.input.substr(0, 60);
  }
}

TEST(RunBatchTest, BadRowsNeverStopTheRunNorShiftResults) {
  // Columns in another order, with one the program does not know.
  const std::string input =
      "B3,A3,B2,A2,note,B1,A1,S,H\r\n"
      "100,80,150,200,start-up,600,500,0.5,300\r\n"
      "100,80,150,200,text,600,abc,0.5,300\r\n"
      "100,80,150,200,limit,499,500,0.5,300\r\n"
      "100,80,,200,empty,600,500,0.5,300\r\n"
      "100,80,150,200,short\r\n"
      "\r\n"
      "0,0,600,500,prism,600,500,0.5,300\r\n"
      "100,80,150,200,overflow,2e154,2e154,0.5,300\n";
  BatchSummary summary;
  const auto rows = RunCsv(input, &summary);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0][0], "H");
  EXPECT_EQ(rows[0][kError], "error");
  for (const auto& row : rows) ASSERT_EQ(row.size(), static_cast<std::size_t>(kColumns));

  struct Expected {
    std::string H, A1, B2, type, error;
  };
  const Expected expected[] = {
      {"300", "500", "150", "2", ""},
      {"300", "abc", "150", "", "A1: 'abc' is not a valid floating point value"},
      {"300", "500", "150", "", "B1: Необходимо увеличить сторону прямоугольного сечения!"},
      {"300", "500", "", "", "B2: '' is not a valid floating point value"},
      {"", "", "150", "", "row has 5 cells, 9 needed"},
      {"300", "500", "600", "1", ""},
      {"300", "2e154", "150", "", "Floating point overflow"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& row = rows[i + 1];
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(row[0], expected[i].H);
    EXPECT_EQ(row[2], expected[i].A1);
    EXPECT_EQ(row[5], expected[i].B2);
    EXPECT_EQ(row[8], expected[i].type);
    EXPECT_EQ(row[kError], expected[i].error);
  }
  // The start-up piece's figures; the prism's blank is its strip.
  // Lengths with four decimals, areas with two, masses with six.
  EXPECT_EQ(rows[1][9], "971.1434");
  EXPECT_EQ(rows[1][10], "889.2641");
  EXPECT_EQ(rows[1][11], "525389.95");
  EXPECT_EQ(rows[1][12].substr(rows[1][12].find('.')).size(), 3u);
  EXPECT_EQ(rows[1][16], "2.062156");  // 2.0621555416...: rounded
  EXPECT_NEAR(std::stod(rows[6][9]), 2198.78, 0.005);
  EXPECT_NEAR(std::stod(rows[6][10]), 300, 1e-9);
  EXPECT_EQ(summary.rows, 7u);
  EXPECT_EQ(summary.failed, 5u);
}

TEST(RunBatchTest, InputWithoutRowsOrHeaderIsAnError) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "empty: the first line must name the columns H,S,A1,B1,A2,B2,A3,B3"},
      {"\r\n\n", "empty: the first line must name the columns H,S,A1,B1,A2,B2,A3,B3"},
      {"H,S,A1,B1,A2,B2,A3,B3\r\n", "no rows after the header"},
      {"300,0.5,500,600,200,150,80,100\n300,0.5,500,600,200,150,80,100\n",
       "the first line is not a header naming the columns H,S,A1,B1,A2,B2,A3,B3 "
       "(no column H, S, A1, B1, A2, B2, A3, B3)"},
      {"H,S,A1,B1,A2,B2,A3\n300,0.5,500,600,200,150,80\n",
       "the first line is not a header naming the columns H,S,A1,B1,A2,B2,A3,B3 "
       "(no column B3)"},
  };
  for (const auto& [input, error] : cases) {
    std::istringstream in(input);
    std::ostringstream out;
    const BatchSummary summary = RunBatch(in, out);
    EXPECT_EQ(summary.input_error, error) << input;
    EXPECT_EQ(summary.rows, 0u) << input;
    EXPECT_EQ(out.str(), "") << input;
  }
}

TEST(RunBatchTest, SpreadsheetExportsAndOddLineEndsGiveTheSameRows) {
  const std::string plain = "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n";
  const std::vector<std::vector<std::string>> expected = RunCsv(plain);
  ASSERT_EQ(expected.size(), 2u);
  ASSERT_EQ(expected[1][kError], "");
  for (const std::string input : {
           "\xEF\xBB\xBFH,S,A1,B1,A2,B2,A3,B3\r\n300,0.5,500,600,200,150,80,100\r\n",
           "H,S,A1,B1,A2,B2,A3,B3\r300,0.5,500,600,200,150,80,100\r",
           "\"H\",\"S\",A1,B1,A2,B2,A3,B3\n\"300\", 0.5 ,\t500,600,200,150,80,100",
       }) {
    EXPECT_EQ(RunCsv(input), expected) << input;
  }
}

TEST(RunBatchTest, OverlongCellIsReportedNotEchoed) {
  const std::string input = "H,S,A1,B1,A2,B2,A3,B3\n300,0.5," + std::string(1 << 20, '5') +
                            ",600,200,150,80,100\n";
  std::istringstream in(input);
  std::ostringstream out;
  const BatchSummary summary = RunBatch(in, out);
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_LT(out.str().size(), 1000u);
  EXPECT_NE(out.str().find("cell 3 is longer than 4096 bytes"), std::string::npos);
}

TEST(RunBatchTest, HugeMassesKeepTheirSign) {
  // A blank of about 4e8 m² in 10 m plate: some 3e13 kg of steel, beyond
  // what six decimals in a 64-bit integer hold.
  const auto rows = RunCsv(
      "H,S,A1,B1,A2,B2,A3,B3\n1e7,10000,1e7,1e7,1e7,1e7,0,0\n");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[1][kError], "");
  for (int column = 13; column <= 18; ++column) {
    const std::string& mass = rows[1][column];
    EXPECT_NE(mass[0], '-') << mass;
    EXPECT_EQ(mass.size() - mass.find('.'), 7u) << mass;  // six decimals
    EXPECT_GT(std::stod(mass), 1e12) << mass;
  }
}

// Rows of every kind a run meets: plain ones, rejected and failing ones,
// quoted cells (also across lines), CR line ends, short rows, long cells
// and rows with their own shop options.
std::string MixedRows(int count) {
  std::mt19937 rng(20261215);
  std::string csv = "\xEF\xBB\xBFH,S,A1,B1,A2,B2,A3,B3,pieces,note\n";
  for (int i = 0; i < count; ++i) {
    const int H = 200 + static_cast<int>(rng() % 900);
    const int A1 = 300 + static_cast<int>(rng() % 700);
    const int B1 = A1 + static_cast<int>(rng() % 300);
    const int A2 = 50 + static_cast<int>(rng() % 200);
    const int B2 = 50 + static_cast<int>(rng() % 200);
    const int A3 = static_cast<int>(rng() % 40);
    std::string row = std::to_string(H) + ",0.5," + std::to_string(A1) + "," +
                      std::to_string(B1) + "," + std::to_string(A2) + "," + std::to_string(B2) +
                      "," + std::to_string(A3) + ",-10";
    switch (rng() % 16) {
      case 0: row += ",2,\"a, quoted\nnote\"\n"; break;
      case 1: row += ",,x\r\n"; break;
      case 2: row = "\"" + std::to_string(H) + "\",0.5,abc,600,200,150,80,100,,\n"; break;
      case 3: row += ",3,\n"; break;               // no such number of pieces
      case 4: row = "300,0.5\n"; break;            // short
      case 5: row += ",1," + std::string(5000, 'n') + "\n"; break;  // long note
      default: row += ",,\n";
    }
    csv += row;
  }
  return csv;
}

// The output does not depend on how many threads make it.
// A batch in inches: each row's eight lengths read as inches and worked
// from their millimetres, the row echoed as typed; a text that is no
// length in inches is the row's error; rows of general transitions
// without a fitting column are refused rather than read as millimetres.
TEST(RunBatchTest, RowsInInchesAreWorkedFromTheirMillimetres) {
  ShopOptions inches;
  inches.unit = LengthUnit::Inches;
  auto run = [](const std::string& input, const ShopOptions& options) { return RunCsv(input, nullptr, options); };
  const std::string header = "H,S,A1,B1,A2,B2,A3,B3\n";
  const auto in_inches = run(header + "11-13/16,0.02,19-11/16,23-5/8,7-7/8,5-7/8,3-1/8,3-15/16\n"
                                      "12,abc,20,24,8,6,3,4\n",
                             inches);
  const auto in_mm =
      run(header + "300.0375,0.508,500.0625,600.075,200.025,149.225,79.375,100.0125\n", ShopOptions{});
  ASSERT_EQ(in_inches.size(), 3u);
  ASSERT_EQ(in_mm.size(), 2u);
  EXPECT_EQ(in_inches[1][0], "11-13/16");
  EXPECT_EQ(in_inches[1][1], "0.02");
  for (std::size_t k = 8; k < in_mm[1].size(); ++k) EXPECT_EQ(in_inches[1][k], in_mm[1][k]) << "column " << k;
  EXPECT_NE(in_inches[2].back().find("S: 'abc' is not a length in inches"), std::string::npos) << in_inches[2].back();
  const auto general = run("bottom,top,A3,B3,H,S\n20x24,d12,0,0,10,0.02\n", inches);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_NE(general[1].back().find("fitting column"), std::string::npos) << general[1].back();
}

TEST(RunBatchTest, ThreadsChangeNothing) {
  const std::string input = MixedRows(12000);
  std::string expected;
  BatchSummary one;
  for (unsigned jobs : {1u, 2u, 3u, 8u}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::size_t last_progress = 0;
    const BatchSummary summary = RunBatch(
        in, out, nullptr, [&](std::size_t rows) { last_progress = rows; }, {}, jobs);
    if (jobs == 1) {
      expected = out.str();
      one = summary;
      EXPECT_EQ(summary.rows, 12000u);
      EXPECT_GT(summary.failed, 1000u);
      // A line a row after the header: the quoted line ends are in a
      // column that is not echoed.
      EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 12001);
      continue;
    }
    EXPECT_EQ(out.str(), expected) << jobs << " threads";
    EXPECT_EQ(summary.rows, one.rows) << jobs << " threads";
    EXPECT_EQ(summary.failed, one.failed) << jobs << " threads";
    EXPECT_EQ(last_progress, one.rows) << jobs << " threads";
  }
}

// A stream that takes `room` bytes and then fails, as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    if (static_cast<std::size_t>(n) > room_) return 0;
    room_ -= static_cast<std::size_t>(n);
    return n;
  }
  int overflow(int c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }
 private:
  std::size_t room_;
};

TEST(RunBatchTest, FailedWriteStopsEveryThread) {
  const std::string input = MixedRows(20000);
  for (unsigned jobs : {1u, 2u, 4u}) {
    std::istringstream in(input);
    FullDisk disk(100000);
    std::ostream out(&disk);
    const BatchSummary summary = RunBatch(in, out, nullptr, nullptr, {}, jobs);
    EXPECT_FALSE(summary.write_error.empty()) << jobs;
    EXPECT_LT(summary.rows, 20000u) << jobs;
  }
}

// Whatever a row's work throws is that row's error; the run goes on.
TEST(RunBatchTest, AnythingThrownStaysInItsRow) {
  const std::string input =
      "H,S,A1,B1,A2,B2,A3,B3\n"
      "300,0.5,500,600,200,150,80,1\n"
      "300,0.5,500,600,200,150,80,2\n"
      "300,0.5,500,600,200,150,80,3\n"
      "300,0.5,500,600,200,150,80,4\n";
  const RowFiles files = [](const FieldTexts& texts, const std::string&, const Calculation&,
                            const ShopCalculation*) -> std::string {
    if (texts.B3 == "1") throw std::runtime_error("disk on fire");
    if (texts.B3 == "2") throw std::bad_alloc();
    if (texts.B3 == "3") throw 42;
    return "";
  };
  for (unsigned jobs : {1u, 3u}) {
    std::istringstream in(input);
    std::ostringstream out;
    const BatchSummary summary = RunBatch(in, out, files, nullptr, {}, jobs);
    EXPECT_EQ(summary.rows, 4u);
    EXPECT_EQ(summary.failed, 3u);
    std::istringstream lines(out.str());
    CsvReader reader(lines);
    std::vector<std::string> cells;
    std::vector<std::string> errors;
    while (reader.Next(cells)) errors.push_back(cells.back());
    EXPECT_EQ(errors, (std::vector<std::string>{"error", "disk on fire", "out of memory",
                                                "unknown failure", ""}))
        << jobs;
  }
}

// Without a column named exactly `fitting`, what the run gives rows that
// name their fitting changes nothing: the output is today's, byte for
// byte, and their files are never asked for.
TEST(RunBatchTest, HeadersWithoutAFittingColumnIgnoreTheFittingsSettings) {
  const std::string inputs[] = {
      MixedRows(3000),
      "H,S,A1,B1,A2,B2,A3,B3,Fitting,fittings\n300,0.5,500,600,200,150,80,100,transition,rect\n",
      "bottom,top,A3,B3,H,S,note\n600x500,d300,60,-40,400,0.5,fitting\n",
  };
  for (const std::string& input : inputs) {
    for (unsigned jobs : {1u, 3u}) {
      std::size_t calls = 0;
      FittingBatch settings;
      settings.texts = {{"seam", "IV"}, {"divisions", "8"}, {"dims", "mean"}};
      settings.files = [&calls](const std::string&, const FittingResult&) {
        ++calls;
        return std::string("not to be called");
      };
      std::istringstream plain_in(input), with_in(input);
      std::ostringstream plain, with;
      const BatchSummary a = RunBatch(plain_in, plain, nullptr, nullptr, {}, jobs);
      const BatchSummary b = RunBatch(with_in, with, nullptr, nullptr, {}, jobs, false, {}, settings);
      EXPECT_EQ(with.str(), plain.str()) << input.substr(0, 40);
      EXPECT_EQ(b.failed, a.failed);
      EXPECT_EQ(calls, 0u);
      EXPECT_NE(plain.str().find(",error\n"), std::string::npos);
    }
  }
}

}  // namespace
// A comma is the decimal point in a name as in a number: "600,5" names the
// file "600.5" names, and the later row takes its own name.
TEST(RowFileNamesTest, CommasNameWhatPointsName) {
  RowFileNames names(2);
  std::array<std::string_view, kRowTexts> row{};
  row[0] = "600,5";
  row[1] = "0,5";
  EXPECT_EQ(names.Take(row, 1), "600.5x0.5");
  row[0] = "600.5";
  row[1] = "0.5";
  EXPECT_EQ(names.Take(row, 2), "600.5x0.5_r2");
  row[1] = "0,50";
  EXPECT_EQ(names.Take(row, 3), "600.5x0.50");
}

// A row the reader found wrong is echoed as it was read: an open quote
// swallows the rest of the input, commas and all, and they stay commas.
TEST(RunBatchTest, RowsTheReaderRefusedAreEchoedAsRead) {
  BatchSummary summary;
  const auto rows = RunCsv("H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,\"100,5\n7,8\n", &summary);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][7], "100,5\n7,8\n");
  EXPECT_EQ(rows[1][kError], "a quoted cell is not closed");
  EXPECT_EQ(summary.failed, 1u);
  // A row read as it should be is still echoed with points.
  const auto good = RunCsv("H,S,A1,B1,A2,B2,A3,B3\n\"300,5\",0.5,500,600,200,150,80,100\n");
  ASSERT_EQ(good.size(), 2u);
  EXPECT_EQ(good[1][0], "300.5");
  EXPECT_EQ(good[1][kError], "");
}

}  // namespace pertrak
