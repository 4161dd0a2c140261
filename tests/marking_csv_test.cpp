// The marking table's CSV in its two forms: the plain one, and the one a
// spreadsheet set to Russian reads as columns and numbers.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "output/csv_cell.h"
#include "output/csv_reader.h"
#include "output/general_report.h"
#include "output/marking_table.h"

namespace pertrak {
namespace {

// Records split at `separator`, quotes as RFC 4180 has them.
std::vector<std::vector<std::string>> Split(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> records(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      records.back().push_back(cell);
      cell.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.back().push_back(cell);
      cell.clear();
      records.emplace_back();
      ++i;
    } else {
      cell += c;
    }
  }
  records.pop_back();  // after the last line end
  return records;
}

MarkingTable Table() {
  GeneralInput in;
  EXPECT_EQ(ParseSection("600x500", in.bottom), "");
  EXPECT_EQ(ParseSection("d300", in.top), "");
  in.A3 = 60;
  in.B3 = -40;
  in.H = 400;
  in.S = 0.5;
  in.pieces = 2;
  const GeneralCalculation g = CalculateGeneral(in);
  MarkingTable table = MakeMarkingTable(g, MakeGeneralReport(g));
  // Texts holding what either form quotes.
  table.marks.push_back({3, "a;b", "c,d", 1234.5, "e\"f", 0.25, " space"});
  table.bench.push_back({3, "сгиб", "н1–в1", "63.4° ВВЕРХ"});
  return table;
}

// Cell by cell, the Russian form is the plain one with a comma for each
// decimal point in the numbers, and nothing else changed; its file starts
// with the byte-order mark.
TEST(MarkingCsvTest, RussianFormIsThePlainOneWithSemicolonsAndDecimalCommas) {
  const MarkingTable table = Table();
  const std::string plain = MarkingCsv(table);
  const std::string russian = MarkingCsv(table, CsvForm::Russian);
  ASSERT_EQ(russian.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(plain.substr(0, plain.find(',') + 1), "Деталь,");
  EXPECT_EQ(plain.find("\xEF\xBB\xBF"), std::string::npos);
  const auto p = Split(plain, ',');
  const auto r = Split(russian.substr(3), ';');
  ASSERT_EQ(p.size(), r.size());
  int numbers = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    ASSERT_EQ(p[i].size(), r[i].size()) << i;
    for (std::size_t k = 0; k < p[i].size(); ++k) {
      const std::string& a = p[i][k];
      const std::string& b = r[i][k];
      if (a == b) continue;
      // Only decimal points differ, and each became a comma.
      ASSERT_EQ(a.size(), b.size()) << a << " | " << b;
      for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c] == b[c]) continue;
        EXPECT_EQ(a[c], '.') << a;
        EXPECT_EQ(b[c], ',') << b;
        EXPECT_TRUE(c > 0 && c + 1 < a.size() && std::isdigit(static_cast<unsigned char>(a[c - 1])) &&
                    std::isdigit(static_cast<unsigned char>(a[c + 1])))
            << a;
      }
      ++numbers;
    }
  }
  // Every distance, blank size, area and mass, and the fold's angle.
  EXPECT_GT(numbers, 40);
  // The plain form reads back with the project's own CSV reader as the
  // same cells.
  std::istringstream in(plain);
  CsvReader reader(in);
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (reader.Next(cells)) {
    while (i < p.size() && p[i].size() == 1 && p[i][0].empty()) ++i;  // empty lines are skipped
    ASSERT_LT(i, p.size());
    std::vector<std::string> trimmed = p[i];
    for (std::string& c : trimmed) {
      while (!c.empty() && c.front() == ' ') c.erase(0, 1);
      while (!c.empty() && c.back() == ' ') c.pop_back();
    }
    EXPECT_EQ(cells, trimmed) << i;
    ++i;
  }
  // The cells each form must quote.
  EXPECT_NE(russian.find("\r\n3;\"a;b\";c,d;1234,50;\"e\"\"f\";0,25;\" space\"\r\n"), std::string::npos) << russian;
  EXPECT_NE(plain.find("\r\n3,a;b,\"c,d\",1234.50,\"e\"\"f\",0.25,\" space\"\r\n"), std::string::npos) << plain;
}

}  // namespace
}  // namespace pertrak
