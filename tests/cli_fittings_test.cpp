// pertrak-cli walks the catalogue: `fittings` lists it, `FITTING` runs any
// fitting of it, and the forms without a fitting's name give the same
// bytes as the fitting named.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "output/fitting_catalogue.h"
#include "tests/cli_fixture.h"

namespace {

namespace fs = std::filesystem;
using pertrak::testing::CliRun;
using pertrak::testing::CliTest;
using pertrak::testing::StatusCase;
using pertrak::testing::Written;

// Runs pertrak-cli as a separate process and checks its output, exit status and files against the
// catalogue linked into the test, against a second run given in another form, or against golden
// files. The first tests loop over FittingCatalogue(), so a fitting added there is checked without
// a change here. The later ones build pairs of command lines, jobs or batch rows that must agree
// byte for byte or figure for figure. Cli leaves what a run wrote in the test's folder, while Run
// gathers it and empties the folder, so the choice between them decides whether a file can still
// be read afterwards.
TEST_F(CliTest, FittingsJsonListsTheCatalogue) {
  const CliRun run = Cli("fittings --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  const std::vector<pertrak::Fitting> catalogue = pertrak::FittingCatalogue();
  ASSERT_EQ(j["fittings"].size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const pertrak::FittingInfo& info = catalogue[i].info;
    const auto& f = j["fittings"][i];
    SCOPED_TRACE(info.id);
    EXPECT_EQ(f["id"], info.id);
    EXPECT_EQ(f["title"], info.title);
    EXPECT_EQ(f["options"].get<std::vector<std::string>>(), info.options);
    ASSERT_EQ(f["parameters"].size(), info.parameters.size());
    for (std::size_t k = 0; k < info.parameters.size(); ++k) {
      const pertrak::FittingParameter& p = info.parameters[k];
      const auto& q = f["parameters"][k];
      EXPECT_EQ(q["name"], p.name);
      EXPECT_EQ(q["label"], p.label);
      EXPECT_EQ(q["kind"], std::string(pertrak::KindName(p.kind)));
      EXPECT_EQ(q["default"], p.default_text);
      EXPECT_EQ(q["bounds"], p.bounds);
    }
  }
}

// For a person: every fitting, and each parameter on a line of its own
// with its label, bounds and default; each fitting's --help the same,
// with the shop options it takes and no others.
TEST_F(CliTest, FittingsAndEachFittingsHelpListTheParameters) {
  const CliRun list = Cli("fittings");
  ASSERT_EQ(list.status, 0) << list.err;
  for (const pertrak::Fitting& f : pertrak::FittingCatalogue()) {
    const pertrak::FittingInfo& info = f.info;
    SCOPED_TRACE(info.id);
    // Parameter lines are searched from this heading on, so the same line under an earlier fitting
    // cannot stand in for one missing here.
    const std::size_t start = list.out.find(info.id + ": " + info.title + "\n");
    ASSERT_NE(start, std::string::npos) << list.out;
    const CliRun help = Cli(info.id + " --help");
    ASSERT_EQ(help.status, 0) << help.err;
    for (const pertrak::FittingParameter& p : info.parameters) {
      // The whole line is matched, from its two leading spaces to its line end. A parameter with
      // an empty default must say so in words instead of ending in a bare "default".
      const std::string line = "  --" + p.name + "  " + p.label + ": " + p.bounds +
                               (p.default_text.empty() ? "; empty by default" : "; default " + p.default_text) + "\n";
      EXPECT_NE(list.out.find(line, start), std::string::npos) << line;
      // The space after the name keeps a short name from matching a longer one: "--seam " does not
      // match inside "--seam-allowance". The checks below then look at this one line of the help,
      // not at text that belongs to another flag.
      const std::size_t at = help.out.find("--" + p.name + " ");
      ASSERT_NE(at, std::string::npos) << p.name << "\n" << help.out;
      const std::string help_line = help.out.substr(at, help.out.find('\n', at) - at);
      EXPECT_NE(help_line.find(p.label), std::string::npos) << help_line;
      EXPECT_NE(help_line.find(p.bounds), std::string::npos) << help_line;
      EXPECT_EQ(help_line.find("(default )"), std::string::npos) << help_line;
    }
    // Pairs a catalogue option with a flag it brings; "strips" has two rows because it brings two
    // of the flags checked. The comparison is of two booleans, so it fails both when a flag the
    // fitting takes is missing and when one it does not take is shown.
    const struct {
      const char* option;
      const char* flag;
    } shop[] = {{"pieces", "--pieces "}, {"strips", "--seam-allowance "}, {"strips", "--top-allowance "},
                {"turn", "--rotate "},   {"sheet", "--sheet "},           {"bench", "--bench "}};
    for (const auto& s : shop) {
      EXPECT_EQ(help.out.find(s.flag) != std::string::npos, info.Takes(s.option)) << s.flag;
    }
    for (const char* output : {"--json ", "--scr ", "--dxf ", "--svg ", "--pdf ", "--pdf-max-pages ", "--card ",
                               "--batch ", "--jobs ", "--job "}) {
      EXPECT_NE(help.out.find(output), std::string::npos) << output;
    }
  }
}

TEST_F(CliTest, FittingsFormRefusesWhatItDoesNotKnow) {
  std::string ids;
  // Joined in catalogue order with ", " between ids, since the refusal of an unknown fitting must
  // list them in just that way.
  for (const pertrak::Fitting& f : pertrak::FittingCatalogue()) ids += (ids.empty() ? "" : ", ") + f.info.id;
  // CliEnds compares only the start of standard error, so texts such as "give " may stop before
  // the list of choices. An unknown name, option or choice ends with status 2, while numbers that
  // cannot be used, such as B1 499 beside the start-up A1 of 500, end with 1. The two fittings
  // read seam differently: rect refuses 90 and transition refuses II.
  const StatusCase cases[] = {
      {"nosuch --H 300", 2, "'nosuch' is not a fitting; give one of: " + ids},
      {"'' --H 300", 2, "'' is not a fitting; give one of: " + ids},
      {"rect --bottom d400", 2, "The following arguments were not expected: d400 --bottom"},
      {"transition --A1 500", 2, "The following arguments were not expected: 500 --A1"},
      {"transition --bench", 2, "The following argument was not expected: --bench"},
      {"transition --card c.pdf --batch -", 2, "--card: the marking card is one piece's; not with --batch"},
      {"rect --seam 90", 2, "seam: '90' is not accepted: give "},
      {"rect --dims wide", 2, "dims: 'wide' is not accepted: give "},
      {"transition --seam II", 2, "seam: 'II' is not accepted: give a direction in degrees"},
      {"transition --divisions 7", 2, "divisions: '7' is not accepted: give a multiple of 4"},
      {"rect --pieces 3", 2, "--pieces: '3' is not accepted: give 1, 2 or 4"},
      {"rect --card c.pdf --batch -", 2, "--card: the marking card is one piece's; not with --batch"},
      {"rect --B1 499", 1, "B1: Необходимо увеличить сторону\nпрямоугольного сечения!\n"},
      {"transition --S 200", 1, "S: the sheet is at most 100 mm thick\n"},
      {"transition --H 1e400", 1, "H: '1e400' is not a number\n"},
      {"rect --scr", 2, "Kiv_ini.txt not found"},
  };
  // CliEnds has already checked status and message; a refused command must also leave standard
  // output empty, so nothing half done reaches a pipe.
  for (const StatusCase& c : cases) EXPECT_TRUE(CliEnds(c).out.empty()) << c.args;
}

// Adds the comparison of two command lines to the plain fixture. It relies on Run removing what
// each run left, so the second run starts without the first one's files and cannot be credited
// with them.
class FittingFormsTest : public CliTest {
 protected:
  // The same run given in two forms writes the same bytes, with the
  // outputs `outputs`.
  void ExpectSame(const std::string& legacy, const std::string& named, const std::string& outputs,
                  const std::string& input = "") {
    const Written a = Run(legacy + " " + outputs, input);
    const Written b = Run(named + " " + outputs, input);
    EXPECT_EQ(a.status, b.status) << legacy << " | " << named << "\n" << a.err << b.err;
    EXPECT_EQ(a.out, b.out) << legacy << " | " << named << " " << outputs;
    EXPECT_EQ(a.err, b.err) << legacy << " | " << named << " " << outputs;
    // The loop below goes through a's names only. Equal counts together with each name found in b
    // mean the same set of files; without this check an extra file in b would go unnoticed.
    EXPECT_EQ(a.files.size(), b.files.size()) << legacy << " | " << named << " " << outputs;
    for (const auto& [name, bytes] : a.files) {
      const auto twin = b.files.find(name);
      // A missing twin ends this helper only, not the calling test, which goes on to its next
      // pair. It has to stop here because the next line reads through the iterator.
      ASSERT_NE(twin, b.files.end()) << name << ": " << legacy << " | " << named << " " << outputs;
      // Compared inside EXPECT_TRUE so that a mismatch names the file and the two forms without
      // printing whole drawings.
      EXPECT_TRUE(twin->second == bytes) << name << ": " << legacy << " | " << named << " " << outputs;
    }
  }
};

// Gives a number as text with a set count of decimals, so one value can go unchanged into
// arguments, batch cells and file names: Fixed(310.456, 2) is "310.46". Text beyond 63 characters
// would be cut.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The rectangular fitting as the form without a name gives it and as
// `rect`; the general transition with --bottom/--top and as `transition`,
// where the texts not given are the start-up piece's A3, B3, H and S.
TEST_F(FittingFormsTest, BothFormsWriteTheSameBytes) {
  // The empty string is the start-up piece with nothing changed. The last entry writes its height
  // with a decimal comma, which both forms must read alike.
  std::vector<std::string> rect = {"",
                                   "--A3 0 --B3 0 --pieces 2 --seam-allowance 5,3",
                                   "--seam II --dims outside --bottom-allowance 4 --top-allowance 10",
                                   "--pieces 4 --seam 0-M --sheet 1200x1200 --rotate best",
                                   "--H 310,5 --S 1"};
  std::vector<std::string> sections = {"--bottom 600x500 --top d300",
                                       "--bottom o600x300 --top 400x200r30 --seam 45 --divisions 36 --dims inside",
                                       "--bottom d400 --top d300 --A3 0 --B3 0 --H 400 --S 1 --pieces 2 "
                                       "--seam-allowance 5",
                                       "--bottom 600,5x500 --top d300 --seam 22,5 --sheet 1500x1500 --rotate best"};
  // A fixed seed repeats the same pieces on each run with the same build, so a failure can be
  // reproduced.
  std::mt19937 random(26);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 3; ++i) {
    // B1 is drawn from A1 upwards because a B1 below A1 is refused. The top sides lie between 50
    // and 0.6 of the bottom ones: an A1 of 300 allows an A2 from 50 to 180.
    const double A1 = 300 + 600 * unit(random), B1 = A1 + 300 * unit(random);
    const double A2 = 50 + (A1 * 0.6 - 50) * unit(random), B2 = 50 + (B1 * 0.6 - 50) * unit(random);
    rect.push_back("--A1 " + Fixed(A1, 3) + " --B1 " + Fixed(B1, 3) + " --A2 " + Fixed(A2, 3) + " --B2 " +
                   Fixed(B2, 3) + " --A3 " + Fixed((A1 - A2) * (unit(random) - 0.5) * 0.9, 2) + " --B3 " +
                   Fixed((B1 - B2) * (unit(random) - 0.5) * 0.9, 2) + " --H " + Fixed(150 + 500 * unit(random), 2) +
                   " --S " + Fixed(0.5 + 2.5 * unit(random), 2) + (i == 1 ? " --pieces 2 --seam III" : ""));
    sections.push_back("--bottom " + Fixed(300 + 600 * unit(random), 2) + "x" + Fixed(300 + 600 * unit(random), 2) +
                       " --top d" + Fixed(100 + 200 * unit(random), 2) + " --A3 " +
                       Fixed(160 * unit(random) - 80, 2) + " --B3 " + Fixed(160 * unit(random) - 80, 2) +
                       " --H " + Fixed(200 + 400 * unit(random), 2) + " --seam " + Fixed(360 * unit(random), 3) +
                       (i == 2 ? " --pieces 4" : ""));
  }
  // The --osmode value goes with --scr here because rect --scr without it ends in "Kiv_ini.txt not
  // found" in the refusals above.
  const std::string files = "--scr --osmode 7 --dxf p.dxf --svg p.svg --pdf p.pdf";
  for (const std::string& args : rect) {
    for (const std::string outputs : {std::string("--json"), files, std::string("--card c.pdf --checks --svg b.svg"), std::string("--bench --json")}) {
      ExpectSame(args, "rect " + args, outputs);
    }
  }
  // A batch whose header has no fitting column takes what is given after
  // the fitting's name as the form without one gives it.
  const std::string csv = "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n310,1,500,499,200,150,80,100\n";
  const std::string general_csv = "bottom,top,A3,B3,H,S\nd400,d300,0,0,400,1\n600x500,o300x200,60,-40,400,0.5\n";
  // The second rect row has A1 500 and B1 499, a pair refused when given alone, so the two forms
  // must also agree on status and output for a row that cannot be made.
  for (const std::string options : {"--scr --osmode 3 --jobs 2", "--seam III --dims outside --pieces 2"}) {
    ExpectSame("--batch -", "rect --batch -", options, csv);
  }
  for (const std::string options : {"--scr --osmode 3", "--seam 45 --divisions 12 --dims inside"}) {
    ExpectSame("--batch -", "transition --batch -", options, general_csv);
  }
  for (const std::string& args : sections) {
    std::string named = "transition " + args;
    for (const char* start : {"--A3 80", "--B3 100", "--H 300", "--S 0.5"}) {
      // Cuts the option with its trailing space out of the pair, "--B3 " from "--B3 100", and
      // appends the pair only if args lacks it. For "--bottom 600x500 --top d300" all four are
      // added; where args gives --H 400, that value stands.
      const std::string option = std::string(start).substr(0, std::string(start).find(' ') + 1);
      if (args.find(option) == std::string::npos) named += std::string(" ") + start;
    }
    for (const std::string& outputs : {std::string("--json"), files}) ExpectSame(args, named, outputs);
  }
}

// The start-up piece named as `rect` writes the files kept in tests/golden.
TEST_F(FittingFormsTest, StartUpPieceByNameKeepsItsGoldenFiles) {
  const std::string golden = PERTRAK_SOURCE_DIR "/tests/golden/";
  const Written w = Run("rect --scr --osmode 4133 --dxf p.dxf --svg p.svg");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out, Read(golden + "startup.txt"));
  // The script is named after the start-up values in the order H, S, A1, B1, A2, B2, A3, B3. A
  // file that was not written makes at() throw, which fails the test.
  EXPECT_EQ(w.files.at("300x0.5x500x600x200x150x80x100.scr"), Read(golden + "startup.scr"));
  EXPECT_EQ(w.files.at("p.dxf"), Read(golden + "startup.dxf"));
  EXPECT_EQ(w.files.at("p.svg"), Read(golden + "startup.svg"));
  EXPECT_EQ(Run("rect --json").out, Read(golden + "startup.json"));
  // Cli and not Run, since Run would remove p.pdf before SeePdf could open it.
  ASSERT_EQ(Cli("rect --pdf p.pdf").status, 0);
  const CliRun pdf = SeePdf("p.pdf");
  ASSERT_EQ(pdf.status, 0);
  EXPECT_EQ(pdf.out, Read(golden + "startup-pdf.txt"));
  EXPECT_EQ(pdf.err, Read(golden + "startup-pdf-pages.md5"));
}

// A version 3 job of each fitting gives what its texts give on the
// command line, run with the fitting named or not; texts and options
// given beside it override its own.
TEST_F(FittingFormsTest, AVersion3JobGivesWhatItsTextsGive) {
  // The fields parameters and options are JSON objects for the job, and texts is the same piece as
  // typed arguments. What is typed beside the job stands in over, and over_texts is the full
  // command line the two together must equal. For rect, --H 360 and --pieces 4 replace the job's
  // 350 and 2, while its A3, seam and dims stay.
  struct JobCase {
    std::string fitting, parameters, options, texts, over, over_texts;
  };
  const JobCase cases[] = {
      {"rect", R"({"H": "350", "A3": "40,5", "seam": "III", "dims": "outside"})", R"({"pieces": 2, "bench": true})",
       "--H 350 --A3 40,5 --seam III --dims outside --pieces 2 --bench", "--H 360 --pieces 4",
       "--H 360 --A3 40,5 --seam III --dims outside --pieces 4 --bench"},
      {"transition", R"({"bottom": "o600x300", "top": "d250", "A3": "10", "seam": "45", "divisions": "36"})",
       R"({"seam_allowance": [5, 3], "rotate": "best"})",
       "--bottom o600x300 --top d250 --A3 10 --seam 45 --divisions 36 --seam-allowance 5,3 --rotate best",
       "--top d200 --seam 90", "--bottom o600x300 --top d200 --A3 10 --seam 90 --divisions 36 "
       "--seam-allowance 5,3 --rotate best"},
  };
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.fitting);
    const std::string job = c.fitting + ".pertrak-job";
    const std::string document = R"({"format": "pertrak-job", "version": 3, "fitting": ")" + c.fitting +
                                 R"(", "parameters": )" + c.parameters + R"(, "options": )" + c.options + "}";
    for (const std::string outputs : {"--json", "--scr --osmode 1 --dxf p.dxf"}) {
      const std::string forms[] = {c.fitting + " " + c.texts, c.fitting + " --job " + job, "--job " + job};
      Written runs[3];
      for (int i = 0; i < 3; ++i) {
        // Written again before each run because Run empties the folder, the job included. The
        // temporary stream closes at the end of this statement, so the text is on disk before the
        // program starts.
        std::ofstream(dir_ / job) << document;
        runs[i] = Run(forms[i] + " " + outputs);
      }
      // Without this, three runs failing in the same way would count as agreement.
      ASSERT_EQ(runs[0].status, 0) << runs[0].err;
      for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(runs[i].status, runs[0].status) << forms[i] << "\n" << runs[i].err;
        EXPECT_EQ(runs[i].out, runs[0].out) << forms[i];
        EXPECT_EQ(runs[i].err, runs[0].err) << forms[i];
        EXPECT_TRUE(runs[i].files == runs[0].files) << forms[i] << " " << outputs;
      }
    }
    // One copy serves all the runs below, since Cli does not remove it.
    std::ofstream(dir_ / job) << document;
    const CliRun over = Cli(c.fitting + " --job " + job + " " + c.over + " --json");
    ASSERT_EQ(over.status, 0) << over.err;
    EXPECT_EQ(over.out, Cli(c.fitting + " " + c.over_texts + " --json").out);
    EXPECT_EQ(Cli("--job " + job + " " + c.over + " --json").out, over.out);
    for (const pertrak::Fitting& other : pertrak::FittingCatalogue()) {
      if (other.info.id == c.fitting) continue;
      const CliRun wrong = Cli(other.info.id + " --job " + job);
      EXPECT_EQ(wrong.status, 2);
      EXPECT_EQ(wrong.err, "--job: " + job + " is a job of " + c.fitting + ", not of " + other.info.id +
                               "; run it as pertrak-cli " + c.fitting + " --job\n");
    }
  }
}

// One batch with rows of both fittings: each row's figures are those of
// the piece run on its own, and its files the same bytes.
TEST_F(FittingFormsTest, AMixedBatchRunsFromTheCommandLine) {
  // One piece in three forms: its batch row, the arguments that make it alone, and the stem of its
  // file names in the batch.
  struct Row {
    std::string cells, args, name;
  };
  // Cells of the other fitting's columns stay empty: a rect row ends in two empty cells for bottom
  // and top, and a transition row leaves A1 to B2 blank. The stem of a transition runs bottom,
  // top, A3, B3, H, S, unlike that of rect.
  std::vector<Row> rows = {
      {"rect,300,0.5,500,600,200,150,80,100,,", "rect --H 300 --S 0.5", "300x0.5x500x600x200x150x80x100"},
      {"transition,400,1,,,,,0,0,d400,d300", "transition --H 400 --S 1 --A3 0 --B3 0 --bottom d400 --top d300",
       "d400xd300x0x0x400x1"}};
  std::mt19937 random(2612);
  std::uniform_real_distribution<double> unit(0, 1);
  // Each round adds a transition and a rect row, so the fittings alternate through the batch. The
  // numbers are turned into text once and reused, so cells, arguments and stem cannot differ by
  // rounding.
  for (int i = 0; i < 2; ++i) {
    const std::string H = Fixed(200 + 400 * unit(random), 2), A3 = Fixed(100 * unit(random) - 50, 2);
    const std::string bottom = Fixed(400 + 400 * unit(random), 1) + "x" + Fixed(400 + 400 * unit(random), 1);
    const std::string top = "d" + Fixed(100 + 200 * unit(random), 1);
    rows.push_back({"transition," + H + ",0.5,,,,," + A3 + ",0," + bottom + "," + top,
                    "transition --H " + H + " --S 0.5 --A3 " + A3 + " --B3 0 --bottom " + bottom + " --top " + top,
                    bottom + "x" + top + "x" + A3 + "x0x" + H + "x0.5"});
    const std::string B3 = Fixed(100 * unit(random) - 50, 2);
    rows.push_back({"rect," + H + ",1,500,600,200,150,80," + B3 + ",,", "rect --H " + H + " --S 1 --B3 " + B3,
                    H + "x1x500x600x200x150x80x" + B3});
  }
  std::string csv = "fitting,H,S,A1,B1,A2,B2,A3,B3,bottom,top\n";
  for (const Row& row : rows) csv += row.cells + "\n";
  // The batch's drawings go into their own folder, apart from the alone files that each row below
  // overwrites.
  fs::create_directory(dir_ / "rows");
  const CliRun batch = Cli("--batch - --dxf rows --svg rows", csv);
  ASSERT_EQ(batch.status, 0) << batch.err;
  std::istringstream lines(batch.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_TRUE(line.starts_with("fitting,H,S,A1,B1,A2,B2,A3,B3,bottom,top,developed_area_mm2,")) << line;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    ASSERT_TRUE(std::getline(lines, line));
    // The added comma makes the last given cell end here, so d300 would not pass for d3000.
    // Reading one line per row also fixes the order: results come out as the rows went in.
    EXPECT_EQ(line.substr(0, row.cells.size() + 1), row.cells + ",");
    const CliRun alone = Cli(row.args + " --json --dxf alone.dxf --svg alone.svg");
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto j = nlohmann::json::parse(alone.out);
    // Takes the first figure after the echoed cells. The first row's cells are 37 characters long,
    // so the separating comma is at 37 and the area runs from 38 up to the next comma. The JSON
    // figure is rounded to two decimals to match.
    EXPECT_EQ(line.substr(row.cells.size() + 1, line.find(',', row.cells.size() + 1) - row.cells.size() - 1),
              Fixed(j["developed_area_mm2"].get<double>(), 2));
    // The blank's area is looked for between commas anywhere in the line, so this check does not
    // depend on its column.
    EXPECT_NE(line.find("," + Fixed(j["blank_area_mm2"].get<double>(), 2) + ","), std::string::npos) << line;
    EXPECT_EQ(Read(dir_ / "rows" / (row.name + ".dxf")), Read(dir_ / "alone.dxf"));
    EXPECT_EQ(Read(dir_ / "rows" / (row.name + ".svg")), Read(dir_ / "alone.svg"));
  }
  // Nothing may follow the last row, such as a total or a repeated line.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

}  // namespace
