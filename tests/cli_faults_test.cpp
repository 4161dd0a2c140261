// Hostile runs of pertrak-cli: rows that throw, files with odd names or no
// size, signals, limits on files, and texts that would steer a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "tests/cli_fixture.h"

namespace {

namespace fs = std::filesystem;
using pertrak::testing::CliRun;
using pertrak::testing::CliTest;

struct Expected {
  std::string line;  // shell line, $CLI the program
  int status;
  std::string err;   // the start of standard error
};

class CliFaultsTest : public CliTest {
 protected:
  void Table(const std::vector<Expected>& cases) {
    for (const Expected& c : cases) {
      const CliRun run = Shell(c.line);
      EXPECT_EQ(run.status, c.status) << c.line << "\n" << run.err;
      EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.line;
    }
  }
  // Files left in the test's folder and below it whose names end in ".tmp".
  std::vector<std::string> Temporaries() {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
      if (e.path().extension() == ".tmp") found.push_back(e.path().string());
    }
    return found;
  }
};

// Every row's failure is its own, whatever it is, on one thread or many,
// and the rows after it are made.
TEST_F(CliFaultsTest, RowFailuresStayInTheirRow) {
  const std::string csv =
      "H,S,A1,B1,A2,B2,A3,B3,bottom_allowance,seam_allowance,pieces\n"
      "300,0.5,500,600,200,150,80,100,1e154,,\n"
      "300,0.5,500,600,200,150,80,100,,,\n"
      "300,0.5,500,600,200,150,80,100,,1e154,2\n"
      "300,0.5,500,600,200,150,80,100,,1e154,4\n"
      "300,0.5,500,600,200,150,80,100,,,\n";
  std::ofstream(dir_ / "rows.csv") << csv;
  fs::create_directory(dir_ / "pdf");
  for (const char* extra : {"", "--jobs 4", "--bottom-allowance 1e154 --jobs 1",
                            "--jobs 4 --pdf pdf"}) {
    const CliRun run = Cli(std::string("--batch rows.csv ") + extra);
    EXPECT_EQ(run.status, 1) << extra << "\n" << run.err;
    std::vector<std::string> lines;
    std::string line;
    std::istringstream out(run.out);
    while (std::getline(out, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << extra << "\n" << run.out;
    const bool all_bottom = std::string(extra).find("bottom") != std::string::npos;
    EXPECT_NE(lines[1].find("bottom_allowance: the bottom allowance of 1e+154 mm is larger than "
                            "piece 1 itself"),
              std::string::npos)
        << extra << lines[1];
    for (int row : {3, 4}) {
      EXPECT_NE(lines[row].find(all_bottom ? "bottom_allowance: " : "seam_allowance: "),
                std::string::npos)
          << extra << lines[row];
    }
    for (int row : {2, 5}) {
      EXPECT_EQ(lines[row].back() == ',', !all_bottom) << extra << lines[row];  // no error
    }
  }
}

// Rows of the same dimensions but other options never share a file, and
// which row gets which name does not depend on the threads.
TEST_F(CliFaultsTest, RowFilesNeverShareAName) {
  std::string csv = "H,S,A1,B1,A2,B2,A3,B3,pieces,bottom_allowance\n";
  for (int i = 0; i < 40; ++i) {
    csv += "300,0.5,500,600,200,150,80,100," + std::to_string(i % 2 == 0 ? 1 : 2) + "," +
           std::to_string(i) + "\n";
  }
  std::ofstream(dir_ / "rows.csv") << csv;
  std::set<std::string> first;
  for (const char* jobs : {"1", "3"}) {
    const std::string folder = std::string("svg") + jobs;
    fs::create_directory(dir_ / folder);
    const CliRun run = Cli("--batch rows.csv --svg " + folder + " --jobs " + jobs);
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / folder)) {
      names.insert(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())));
    }
    EXPECT_EQ(names.size(), 40u) << jobs;
    EXPECT_TRUE(names.count("300x0.5x500x600x200x150x80x100.svg " +
                            std::to_string(fs::file_size(dir_ / folder /
                                                         "300x0.5x500x600x200x150x80x100.svg"))));
    EXPECT_TRUE(fs::exists(dir_ / folder / "300x0.5x500x600x200x150x80x100_r40.svg"));
    if (first.empty()) {
      first = names;
    } else {
      EXPECT_EQ(names, first) << "the same files, byte counts included, for " << jobs;
    }
  }
}

// Paths are bytes: a name that is not UTF-8 is written under that name and
// shown escaped.
TEST_F(CliFaultsTest, FileNamesThatAreNotUtf8) {
  const CliRun pdf = Shell("\"$CLI\" --pdf $'\\xff\\xfe.pdf' --dxf $'\\xff.dxf' --svg $'\\xfe.svg'");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_GT(fs::file_size(dir_ / "\xff\xfe.pdf"), 1000u);
  EXPECT_GT(fs::file_size(dir_ / "\xff.dxf"), 1000u);
  EXPECT_GT(fs::file_size(dir_ / "\xfe.svg"), 1000u);
  EXPECT_TRUE(Temporaries().empty());

  fs::create_directory(dir_ / "\xff\xfe");
  std::ofstream(dir_ / "rows.csv") << "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n";
  const CliRun batch = Shell("\"$CLI\" --batch rows.csv --pdf $'\\xff\\xfe'");
  EXPECT_EQ(batch.status, 0) << batch.err << batch.out;
  EXPECT_TRUE(fs::exists(dir_ / "\xff\xfe" / "300x0.5x500x600x200x150x80x100.pdf"));

  std::ofstream(dir_ / "\xff.pertrak-job") << R"({"format": "pertrak-job", "version": 1,
      "fields": {"H": "300", "S": "0.5", "A1": "500", "B1": "600", "A2": "200", "B2": "150",
                 "A3": "80", "B3": "0"}})";
  const CliRun job = Shell("\"$CLI\" --job $'\\xff.pertrak-job' --json");
  ASSERT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(nlohmann::json::parse(job.out)["dims"]["B3"], 0.0);
  Table({{"\"$CLI\" --job $'\\xfe\\x1b.job'", 1, "\\xfe\\x1b.job: No such file or directory\n"},
         {"\"$CLI\" --dxf $'\\xfe/\\x07.dxf'", 4, "\\xfe/\\x07.dxf: No such file or directory\n"}});
}

// A job is read only from a regular file, never more than its cap, and its
// parts must have their types.
TEST_F(CliFaultsTest, JobFilesWithoutSizeOrWithWrongParts) {
  ::mkfifo((dir_ / "fifo").c_str(), 0600);
  const std::string fields =
      R"("fields": {"H": "300", "S": "0.5", "A1": "500", "B1": "600", "A2": "200", "B2": "150", "A3": "80", "B3": "100"})";
  std::ofstream(dir_ / "list.pertrak-job")
      << R"({"format": "pertrak-job", "version": 1, )" << fields << R"(, "options": []})";
  std::ofstream(dir_ / "text.pertrak-job")
      << R"({"format": "pertrak-job", "version": 1, )" << fields << R"(, "options": "x"})";
  std::ofstream(dir_ / "sheet.pertrak-job") << R"({"format": "pertrak-job", "version": 1, )"
                                             << fields << R"(, "options": {"sheet": [1000, 1000]}})";
  Table({
      {"\"$CLI\" --job /dev/zero", 1, "/dev/zero: not a regular file\n"},
      {"\"$CLI\" --job /dev/urandom", 1, "/dev/urandom: not a regular file\n"},
      {"timeout 10 \"$CLI\" --job fifo", 1, "fifo: not a regular file\n"},
      {"(timeout 5 bash -c 'while :; do echo x; done >fifo' &) ; timeout 10 \"$CLI\" --job fifo", 1,
       "fifo: not a regular file\n"},
      {"\"$CLI\" --job list.pertrak-job", 1, "list.pertrak-job: \"options\" is not an object\n"},
      {"\"$CLI\" --job text.pertrak-job", 1, "text.pertrak-job: \"options\" is not an object\n"},
  });
  // A sheet the job sets is cleared from the command line.
  const CliRun with_sheet = Cli("--job sheet.pertrak-job");
  const CliRun cleared = Cli("--job sheet.pertrak-job --sheet none");
  ASSERT_EQ(with_sheet.status, 0) << with_sheet.err;
  ASSERT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_NE(with_sheet.out.find("Лист: "), std::string::npos);
  EXPECT_EQ(cleared.out, Cli("").out);
}

// Signals that end the program remove its temporaries first; a write into
// a closed pipe or past the file size limit is a reported failure.
TEST_F(CliFaultsTest, SignalsAndLimitsLeaveNoTemporaries) {
  std::string rows = "H,S,A1,B1,A2,B2,A3,B3\n";
  for (int i = 0; i < 400; ++i) rows += "300,0.5,500,600,200,150,80," + std::to_string(i) + "\n";
  std::ofstream(dir_ / "rows.csv") << rows;
  fs::create_directory(dir_ / "pdf");
  for (const char* signal : {"HUP", "QUIT", "USR1", "USR2", "ALRM", "INT", "TERM"}) {
    const CliRun run = Shell(std::string("\"$CLI\" --batch rows.csv --pdf pdf --jobs 2 >/dev/null & ") +
                             "sleep 0.5; kill -" + signal + " $!; wait $!; echo $? >.status");
    EXPECT_NE(Read(dir_ / ".status"), "0\n") << signal;
    EXPECT_EQ(Temporaries(), std::vector<std::string>()) << signal;
  }
  // Enough rows that the output passes a write of its own; few of them
  // make a PDF.
  std::string many = "H,S,A1,B1,A2,B2,A3,B3\n";
  for (int i = 0; i < 30000; ++i) {
    many += i % 1000 == 0 ? "300,0.5,500,600,200,150,80," + std::to_string(i) + "\n"
                          : "300,0.5,500,600,200,150,80,x\n";
  }
  std::ofstream(dir_ / "many.csv") << many;
  const CliRun head = Shell(
      "{ \"$CLI\" --batch many.csv --pdf pdf --jobs 2; echo $? >.status; } | head -c 10 >/dev/null");
  EXPECT_EQ(Read(dir_ / ".status"), "4\n");
  EXPECT_EQ(head.err, "standard output: Broken pipe\n");
  EXPECT_EQ(Temporaries(), std::vector<std::string>());

  Table({
      // SIGPIPE as the shell leaves it: a single run reports it too.
      {"{ \"$CLI\" --seam-allowance 5 --pieces 4 --json; echo $? >&2; } | true; sleep 0.2", 0,
       "standard output: Broken pipe\n4\n"},
      {"ulimit -f 1; \"$CLI\" --pdf big.pdf", 4, "big.pdf: File too large\n"},
      {"ulimit -f 1; \"$CLI\" --dxf big.dxf", 4, "big.dxf: File too large\n"},
      {"ulimit -f 1; \"$CLI\" --svg big.svg", 4, "big.svg: File too large\n"},
  });
  EXPECT_FALSE(fs::exists(dir_ / "big.pdf"));
  EXPECT_EQ(Temporaries(), std::vector<std::string>());
}

// Whatever is echoed is escaped; refusals name the option and what it takes.
TEST_F(CliFaultsTest, RefusalsAndEchoes) {
  Table({
      {"\"$CLI\" --seam $'X\\x1b[2J\\x07\\rY'", 2,
       "--seam: 'X\\x1b[2J\\x07\\x0dY' is not accepted: give one of"},
      {"\"$CLI\" --A1 500 $'\\x1b]0;x\\x07'", 2, "The following argument was not expected: \\x1b]0;x\\x07"},
      {"\"$CLI\" --batch $'\\x1b[31m.csv'", 2, "\\x1b[31m.csv: No such file or directory\n"},
      {"\"$CLI\" --jobs abc", 2, "--jobs: 'abc' is not accepted: give a whole number of threads"},
      {"\"$CLI\" --jobs 0", 2, "--jobs: '0' is not accepted"},
      {"\"$CLI\" --sheet 1e-300x1e-300", 2, "--sheet: '1e-300x1e-300' is not accepted"},
      {"\"$CLI\" --sheet 0x100", 2, "--sheet: '0x100' is not accepted"},
      {"\"$CLI\" --bottom-allowance 1e20", 1,
       "--bottom-allowance: the bottom allowance of 1e+20 mm is larger than piece 1 itself "
       "(971.14 mm across)\n"},
      {"\"$CLI\" --pieces 4 --seam-allowance 1e20", 1, "--seam-allowance: the seam allowance"},
      {"\"$CLI\" --help >/dev/full", 4, "standard output: No space left on device\n"},
      {"\"$CLI\" --sheet 1x1 >/dev/null", 0, ""},
  });
}

// The report names which copy of a cut gets which strip, and warns of a
// strip wider than its edge; with a sheet it says how the blanks were turned.
TEST_F(CliFaultsTest, WhatTheShopSees) {
  struct Case {
    std::string args, line;
  };
  const Case cases[] = {
      {"--seam-allowance 25,10", "Шов: 25.00 на 2-M2, 10.00 на 4-M4;\n"},
      {"--seam-allowance 25,10 --pieces 2",
       "Шов: 25.00 на 0-M детали 1, 10.00 на 2-M2 детали 1, 25.00 на 2-M2 детали 2, "
       "10.00 на 0-M детали 2;\n"},
      {"--A1 100 --B1 100 --A2 20 --B2 20 --A3 0 --B3 0 --top-allowance 30",
       "Внимание: припуск 30.00 мм на кромке M2-M1 детали 1 шире ее длины (19.70 мм): он "
       "выйдет за концы кромки.\n"},
      {"--sheet 2000x2000",
       "Заготовки, не помещающиеся на листе как развернуты, повернуты к наименьшему "
       "помещающемуся прямоугольнику;\n"},
      {"--sheet 2000x2000 --rotate best",
       "Заготовки повернуты к наименьшему прямоугольнику, помещающемуся на листе;\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    ASSERT_EQ(run.status, 0) << c.args << run.err;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.args << "\n" << run.out;
  }
}

}  // namespace
