#include "output/batch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pertrak {
namespace {

std::vector<std::vector<std::string>> RunCsv(const std::string& input,
                                             BatchSummary* summary = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  const BatchSummary s = RunBatch(in, out);
  if (summary != nullptr) *summary = s;
  std::istringstream lines(out.str());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    SplitCsvLine(line, cells);
    rows.push_back(cells);
  }
  return rows;
}

constexpr int kColumns = 20;
constexpr int kError = 19;

TEST(SplitCsvLineTest, QuotesAndLineEnds) {
  std::vector<std::string> cells;
  SplitCsvLine("a,\"b,c\",\"d\"\"e\",,f\r", cells);
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "b,c", "d\"e", "", "f"}));
  SplitCsvLine("", cells);
  EXPECT_EQ(cells, (std::vector<std::string>{""}));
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

TEST(RunBatchTest, MissingColumnFailsEveryRow) {
  BatchSummary summary;
  const auto rows = RunCsv("H,S,A1,B1,A2,B2,A3\n300,0.5,500,600,200,150,80\n", &summary);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][kError], "no column B3");
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_EQ(RunCsv("")[0][0], "H");  // no header at all: just the output header
}

}  // namespace
}  // namespace pertrak
