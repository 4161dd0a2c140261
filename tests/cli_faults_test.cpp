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
    // The run's option is named as the option, a row's own cell by its
    // column.
    for (int row : {3, 4}) {
      EXPECT_NE(lines[row].find(all_bottom ? ",--bottom-allowance: " : ",seam_allowance: "),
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

// A general piece for the tests below.
const std::string kGeneral = "--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --S 1";

// Empty sections are refused, never taken for the other fitting; sections
// given both are never said to be missing.
TEST_F(CliFaultsTest, EmptySectionsAreRefused) {
  const std::string general = R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": )";
  std::ofstream(dir_ / "e.pertrak-job")
      << general << R"({"bottom": "", "top": "", "A3": "0", "B3": "0", "H": "400", "S": "1"}})";
  std::ofstream(dir_ / "t.pertrak-job")
      << general << R"({"bottom": "d400", "top": "", "A3": "0", "B3": "0", "H": "400", "S": "1"}})";
  std::ofstream(dir_ / "g.pertrak-job")
      << general << R"({"bottom": "d400", "top": "d300", "A3": "0", "B3": "0", "H": "400", "S": "1"}})";
  Table({
      {"\"$CLI\" --bottom '' --top '' --H 400", 2, "--bottom: no section; give 500x600"},
      {"\"$CLI\" --bottom '' --top d300 --A3 0 --B3 0 --H 400 --S 1", 2, "--bottom: no section; give"},
      {"\"$CLI\" --bottom d300 --top '' --A3 0 --B3 0 --H 400 --S 1", 2, "--top: no section; give"},
      {"\"$CLI\" --bottom $' \\t ' --top d300 --A3 0 --B3 0 --H 400 --S 1", 2, "--bottom: no section;"},
      {"\"$CLI\" --top ''", 2, "--bottom and --top go together\n"},
      {"\"$CLI\" --job e.pertrak-job", 1, "e.pertrak-job: field bottom: no section\n"},
      {"\"$CLI\" --job t.pertrak-job", 1, "t.pertrak-job: field top: no section\n"},
      {"\"$CLI\" --job g.pertrak-job --bottom ''", 2, "--bottom: no section;"},
      {"\"$CLI\" --job g.pertrak-job >/dev/null", 0, ""},
  });
}

// A seam named by its place on the rectangular fitting means nothing to
// the general transition, from the command line, a batch or a job.
TEST_F(CliFaultsTest, NamedSeamsAreNotDirections) {
  const std::string general = R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": )"
                              R"({"bottom": "d400", "top": "d300", "A3": "0", "B3": "0", "H": "400", "S": "1"})";
  std::ofstream(dir_ / "s.pertrak-job") << general << R"(, "options": {"seam": "II"}})";
  std::ofstream(dir_ / "g.pertrak-job") << general << "}";
  std::ofstream(dir_ / "rows.csv") << "bottom,top,A3,B3,H,S\nd400,d300,0,0,400,1\n";
  Table({
      {"\"$CLI\" " + kGeneral + " --seam II", 2, "--seam: 'II' is a place on the rectangular fitting"},
      {"\"$CLI\" " + kGeneral + " --seam 0-M", 2, "--seam: '0-M' is a place on the rectangular fitting"},
      {"\"$CLI\" --job g.pertrak-job --seam IV", 2, "--seam: 'IV' is a place"},
      {"\"$CLI\" --job s.pertrak-job", 1, "s.pertrak-job: option seam: give seam_deg"},
      {"\"$CLI\" --batch rows.csv --seam II", 1,
       "rows.csv: --seam II: rows of bottom,top,A3,B3,H,S take the seam's direction in degrees\n"},
      {"\"$CLI\" --batch rows.csv --seam 3-M3 --jobs 2", 1, "rows.csv: --seam 3-M3: rows of"},
      {"\"$CLI\" --batch rows.csv --seam 90 >/dev/null", 0, ""},
  });
  // A row's own cell is refused in its row.
  const CliRun cell = Cli("--batch -", "bottom,top,A3,B3,H,S,seam\nd400,d300,0,0,400,1,II\n");
  EXPECT_EQ(cell.status, 1);
  EXPECT_NE(cell.out.find(",seam: a direction in degrees\n"), std::string::npos) << cell.out;
}

// The marking card brings the fold angles and checks it shows; a batch
// has no one piece to make it of.
TEST_F(CliFaultsTest, CardBringsTheBenchFigures) {
  const CliRun card = Cli("--card c.pdf --pieces 2");
  ASSERT_EQ(card.status, 0) << card.err;
  EXPECT_EQ(card.out, Cli("--bench --pieces 2").out);
  EXPECT_NE(card.out.find("Сгибы детали 1:"), std::string::npos) << card.out;
  EXPECT_EQ(Read(dir_ / "c.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(Shell("pdfinfo c.pdf | awk '/^Pages:/ { print $2 }'").out, "2\n");  // a page a piece
  fs::create_directory(dir_ / "cards");
  Table({{"\"$CLI\" --batch - --bench --card cards </dev/null", 2,
          "--card: the marking card is one piece's; not with --batch\n"}});
}

// Every count is a decimal text: zeros before it change nothing, a point
// with zeros after it is the same count, and anything else is refused with
// the range.
TEST_F(CliFaultsTest, CountsAreDecimalTexts) {
  const std::pair<std::string, std::string> same[] = {
      {"--divisions 020", "--divisions 20"}, {"--divisions 012", "--divisions 12"},
      {"--divisions 8.0", "--divisions 8"},  {"--divisions 0008,00", "--divisions 8"},
      {"--divisions +16", "--divisions 16"},
  };
  for (const auto& [typed, plain] : same) {
    const CliRun run = Cli(kGeneral + " " + typed);
    ASSERT_EQ(run.status, 0) << typed << "\n" << run.err;
    EXPECT_EQ(run.out, Cli(kGeneral + " " + plain).out) << typed;
  }
  EXPECT_NE(Cli(kGeneral + " --divisions 020").out.find("Делений на полный оборот: 20;"), std::string::npos);
  std::ofstream(dir_ / "d.pertrak-job")
      << R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "600x500",)"
      << R"( "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "1"}, "options": {"divisions": "020"}})";
  std::ofstream(dir_ / "e.pertrak-job")
      << R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "600x500",)"
      << R"( "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "1"}, "options": {"divisions": "0x10"}})";
  EXPECT_EQ(Cli("--job d.pertrak-job").out, Cli(kGeneral + " --divisions 20").out);
  const std::string rows = "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n";
  const CliRun two = Cli("--batch - --jobs 2.0", rows);
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.out, Cli("--batch - --jobs 2", rows).out);
  for (const char* pieces : {"02", "2.0", "+2", "2,"}) {
    const CliRun run = Cli(std::string("--pieces ") + pieces);
    EXPECT_EQ(run.status, 0) << pieces << "\n" << run.err;
    EXPECT_EQ(run.out, Cli("--pieces 2").out) << pieces;
  }
  const CliRun row_pieces = Cli("--batch -", "H,S,A1,B1,A2,B2,A3,B3,pieces\n300,0.5,500,600,200,150,80,100,04\n");
  EXPECT_EQ(row_pieces.status, 0) << row_pieces.out;
  EXPECT_EQ(row_pieces.out,
            Cli("--batch -", "H,S,A1,B1,A2,B2,A3,B3,pieces\n300,0.5,500,600,200,150,80,100,4\n").out);
  // The start-up template is 21 pages: 021 lets it be written.
  EXPECT_EQ(Cli("--pdf p.pdf --pdf-max-pages 021").status, 0);
  EXPECT_EQ(Cli("--pdf q.pdf --pdf-max-pages 21.0").status, 0);
  Table({
      {"\"$CLI\" " + kGeneral + " --divisions 0x10", 2,
       "--divisions: '0x10' is not accepted: give a multiple of 4 from 8 to 360\n"},
      {"\"$CLI\" " + kGeneral + " --divisions 8.5", 2,
       "--divisions: '8.5' is not accepted: give a multiple of 4 from 8 to 360\n"},
      {"\"$CLI\" " + kGeneral + " --divisions 1e1", 2, "--divisions: '1e1' is not accepted: give a multiple"},
      {"\"$CLI\" " + kGeneral + " --divisions 010", 1, "divisions: a multiple of 4 from 8 to 360\n"},
      {"\"$CLI\" --job e.pertrak-job", 1, "e.pertrak-job: option divisions: give a multiple of 4 from 8 to 360\n"},
      {"\"$CLI\" --batch - --jobs 0x2 </dev/null", 2, "--jobs: '0x2' is not accepted: give a whole number"},
      {"\"$CLI\" --batch - --jobs 2.5 </dev/null", 2, "--jobs: '2.5' is not accepted: give a whole number"},
      {"\"$CLI\" --pdf r.pdf --pdf-max-pages 0x15", 2,
       "--pdf-max-pages: '0x15' is not accepted: give a whole number from 2 to 1000000\n"},
      {"\"$CLI\" --pdf r.pdf --pdf-max-pages 21.5", 2, "--pdf-max-pages: '21.5' is not accepted"},
      {"\"$CLI\" --pieces 0x2", 2, "--pieces: '0x2' is not accepted: give 1, 2 or 4\n"},
      {"\"$CLI\" --pieces 3.0", 2, "--pieces: '3.0' is not accepted: give 1, 2 or 4\n"},
      {"\"$CLI\" --pieces 2.5", 2, "--pieces: '2.5' is not accepted: give 1, 2 or 4\n"},
  });
}

// A comma is the decimal point in the names of files as in the numbers,
// and in a seam's direction.
TEST_F(CliFaultsTest, CommasAreDecimalPoints) {
  const CliRun script =
      Cli("--bottom 600,5x500 --top d300 --A3 60,5 --B3 -40 --H 400 --S 1 --scr --osmode 1");
  ASSERT_EQ(script.status, 0) << script.err;
  EXPECT_NE(script.out.find("\n600.5x500xd300x60.5x-40x400x1.scr\n"), std::string::npos) << script.out;
  EXPECT_EQ(FilesEndingIn(".scr"), std::vector<std::string>{"600.5x500xd300x60.5x-40x400x1.scr"});

  const CliRun comma = Cli(kGeneral + " --seam 22,5 --pieces 2");
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(comma.out, Cli(kGeneral + " --seam 22.5 --pieces 2").out);
  // A job, or the page's request, may give the direction as its text.
  std::ofstream(dir_ / "s.pertrak-job")
      << R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "600x500",)"
      << R"( "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "1"}, "options": {"seam_deg": "22,5",)"
      << R"( "pieces": 2}})";
  const CliRun job = Cli("--job s.pertrak-job");
  EXPECT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(job.out, comma.out);

  for (const char* jobs : {"1", "2"}) {
    const std::string folder = std::string("svg") + jobs;
    fs::create_directory(dir_ / folder);
    const CliRun plain = Cli("--batch - --jobs " + std::string(jobs) + " --svg " + folder,
                             "H,S,A1,B1,A2,B2,A3,B3\n"
                             "\"300,5\",0.5,500,600,200,150,80,100\n"
                             "300.5,0.5,500,600,200,150,80,100\n");
    EXPECT_EQ(plain.status, 0) << plain.err;
    const CliRun general = Cli("--batch - --jobs " + std::string(jobs) + " --svg " + folder,
                               "bottom,top,A3,B3,H,S,seam\n"
                               "\"600,5x500\",d300,60,-40,400,1,\"22,5\"\n"
                               "600.5x500,d300,60,-40,400,1,22.5\n");
    EXPECT_EQ(general.status, 0) << general.err << general.out;
    const std::size_t first = general.out.find('\n') + 1, second = general.out.find('\n', first) + 1;
    EXPECT_EQ(general.out.substr(first, second - first), general.out.substr(second)) << general.out;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / folder)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"300.5x0.5x500x600x200x150x80x100.svg",
                                            "300.5x0.5x500x600x200x150x80x100_r2.svg",
                                            "600.5x500xd300x60x-40x400x1.svg",
                                            "600.5x500xd300x60x-40x400x1_r2.svg"}))
        << jobs;
  }
}

// Texts shown back as they mean: no negative zero, a section trimmed at
// both ends alike, a refused row as it was read, the option that set a
// strip, and no fold angle where there is no fold.
TEST_F(CliFaultsTest, WhatTheTextsShow) {
  const CliRun zero = Cli(kGeneral + " --seam -0 --pieces 2");
  ASSERT_EQ(zero.status, 0) << zero.err;
  EXPECT_EQ(zero.out.find("-0°"), std::string::npos) << zero.out;
  EXPECT_NE(zero.out.find("шов: 0°;"), std::string::npos) << zero.out;
  EXPECT_NE(zero.out.find("(от 0° до 180°)"), std::string::npos) << zero.out;
  EXPECT_EQ(zero.out, Cli(kGeneral + " --seam 0 --pieces 2").out);

  const std::string rest = " --top 200x150 --A3 0 --B3 0 --H 400 --S 1";
  const std::string plain = Cli("--bottom d300" + rest).out;
  ASSERT_NE(plain, "");
  for (const char* typed : {"' d300'", "'d300 '", "'  d300  '", "$'\\td300'", "$'d300\\t'"}) {
    const CliRun run = Cli(std::string("--bottom ") + typed + rest);
    EXPECT_EQ(run.status, 0) << typed << "\n" << run.err;
    EXPECT_EQ(run.out, plain) << typed;
  }

  const CliRun open = Cli("--batch -", "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,\"100,5\n");
  EXPECT_EQ(open.status, 1);
  EXPECT_NE(open.out.find(",\"100,5\n\","), std::string::npos) << open.out;
  EXPECT_EQ(open.out.find("100.5"), std::string::npos) << open.out;
  const CliRun open_general = Cli("--batch -", "bottom,top,A3,B3,H,S\nd400,d300,0,0,300,\"1,5\n");
  EXPECT_NE(open_general.out.find(",\"1,5\n\","), std::string::npos) << open_general.out;

  const CliRun strips = Cli("--batch - --bottom-allowance 1e20",
                            "H,S,A1,B1,A2,B2,A3,B3,bottom_allowance\n"
                            "300,0.5,500,600,200,150,80,100,\n"
                            "300,0.5,500,600,200,150,80,100,1e20\n");
  EXPECT_NE(strips.out.find(",--bottom-allowance: the bottom allowance of 1e+20 mm"), std::string::npos)
      << strips.out;
  EXPECT_NE(strips.out.find(",bottom_allowance: the bottom allowance of 1e+20 mm"), std::string::npos)
      << strips.out;
  const CliRun general_strips = Cli("--batch - --top-allowance 1e20",
                                    "bottom,top,A3,B3,H,S,top_allowance\n600x500,d300,60,-40,400,1,\n");
  EXPECT_NE(general_strips.out.find(",--top-allowance: "), std::string::npos) << general_strips.out;

  // Four pieces cut at the edges are four flat faces: no fold at all.
  const CliRun folds = Cli("--batch - --bench",
                           "H,S,A1,B1,A2,B2,A3,B3,pieces,seam\n"
                           "300,0.5,500,600,200,150,80,100,4,0-M\n"
                           "300,0.5,500,600,200,150,80,100,,\n");
  ASSERT_EQ(folds.status, 0) << folds.err;
  std::istringstream lines(folds.out);
  std::string header, flat, folded;
  std::getline(lines, header);
  std::getline(lines, flat);
  std::getline(lines, folded);
  EXPECT_EQ(header.substr(header.size() - 19), ",max_fold_deg,error");
  EXPECT_EQ(flat.substr(flat.size() - 2), ",,") << flat;
  EXPECT_NE(folded.substr(folded.size() - 2), ",,") << folded;
  EXPECT_GT(std::stod(folded.substr(folded.rfind(',', folded.size() - 2) + 1)), 0) << folded;
}

}  // namespace
