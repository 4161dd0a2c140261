// Runs pertrak-cli as a user would and checks its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/calculation.h"
#include "tests/cli_fixture.h"

namespace {

namespace fs = std::filesystem;
using pertrak::testing::CliRun;
using pertrak::testing::CliTest;
using pertrak::testing::StatusCase;

// The default piece is calculated twice, once by the command line and once in this process, and
// the parsed numbers are compared with EXPECT_EQ. One lost digit in the printed JSON fails the
// test, so numbers have to be written with enough digits to read back to the identical double.
TEST_F(CliTest, JsonReadsBackToTheSameDoubles) {
  const CliRun run = Cli("--json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  // An input left at its initial values must mean the same piece as a command line without
  // dimension flags; a default changed on one side alone breaks the comparisons below. The
  // dereference relies on CheckInput accepting those defaults.
  const pertrak::Calculation c =
      pertrak::OpredTipaRazv(*pertrak::CheckInput({}).accepted);
  EXPECT_EQ(j["dims"]["A1"].get<double>(), c.dims.A1);
  // 0.5 has an exact binary form, so a literal can be compared without a tolerance.
  EXPECT_EQ(j["dims"]["S"].get<double>(), 0.5);
  EXPECT_EQ(j["lengths"]["M_0"].get<double>(), c.model.lengths.M_0);
  EXPECT_EQ(j["lengths"]["M4_3"].get<double>(), c.model.lengths.M4_3);
  EXPECT_EQ(j["developed_area_mm2"].get<double>(), c.model.developed_area);
  EXPECT_EQ(j["type"], 2);
  EXPECT_EQ(j["G1"].get<double>(), c.layout.G1);
  EXPECT_EQ(j["points"]["M3"][0].get<double>(), c.layout[pertrak::PointName::M3].x);
  EXPECT_EQ(j["points"]["4"][1].get<double>(), c.layout[pertrak::PointName::P4].y);
  EXPECT_EQ(j["points"].size(), 10u);
  EXPECT_EQ(j["report"].size(), 11u);
  EXPECT_EQ(j["report"][0], "(M): M_0= 498.52;");
  // The product is multiplied again here, so this check allows a small tolerance instead of asking
  // for the same bits.
  EXPECT_NEAR(j["blank_area_mm2"].get<double>(), c.layout.G1 * c.layout.G2, 1e-6);
  // Worked by hand: the developed area of 525389.95 mm² times 0.5 mm of sheet is 262695 mm³, and
  // at the usual 7850 kg/m³ for steel that weighs about 2.0622 kg.
  EXPECT_NEAR(j["mass_kg"]["pattern"]["steel"].get<double>(), 2.062, 0.0005);
  // The key appears only in a run that writes a script, as ScriptFileTakesTheSettingsLine checks
  // from the other side.
  EXPECT_FALSE(j.contains("script_file"));
}

// The layout is checked by position, not by a stored copy: the number of lines, and the place
// where the report starts.
TEST_F(CliTest, PlainOutputIsWhatTheWindowShows) {
  const CliRun run = Cli("--A3 0 --B3 0");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 13);
  // The inner find gives the first line break, the outer one the second, so the report has to
  // start exactly at the third line. Of the 13 lines, 11 are then left for the report.
  EXPECT_EQ(run.out.find("(M): M_0= "), run.out.find('\n', run.out.find('\n') + 1) + 1);
}

// The exit statuses form a contract for calling scripts: 1 for a value that is refused, 2 for a
// command line that cannot be used, 3 for accepted values whose calculation fails. Status 4, for
// output that cannot be written, has its own tests below.
TEST_F(CliTest, ExitStatusAndMessage) {
  // Two overflows end differently. 1e400 is beyond the largest double, about 1.8e308, so it is
  // refused while H is being read, with status 1. 2e154 reads well, but the product of two such
  // sides is 4e308, so the failure comes only in the calculation, with status 3 and no field name.
  // The last case has neither a settings file nor --osmode to supply the value a script needs.
  const StatusCase cases[] = {
      {"--B1 499", 1, "B1: Необходимо увеличить сторону\nпрямоугольного сечения!\n"},
      {"--S 0.05 --H 1", 1, "S: Толщина материала\n"},
      {"--A3 ''", 1, "A3: '' is not a valid floating point value\n"},
      {"--A3=-150.5", 1, "A3: Необходимо уменьшить\n"},
      {"--H 1e400", 1, "H: Floating point overflow\n"},
      {"--A1 2e154 --B1 2e154 --A2 1e154 --B2 1e154 --A3 0 --B3 0", 3,
       "Floating point overflow\n"},
      {"--bogus", 2, ""},
      {"--H", 2, ""},
      {"--scr", 2, "Kiv_ini.txt not found"},
  };
  for (const StatusCase& c : cases) CliEnds(c);
}

// In inches the strips' widths and the sheet are read in inches and kept
// in millimetres, and a width that does not read is refused in inches in
// both lines; in millimetres as before.
TEST_F(CliTest, StripsAndSheetInTheUnitOfTheRun) {
  // Three ways of writing inches are mixed on purpose: a bare fraction, a whole number joined to a
  // fraction by a hyphen, and feet with the foot mark. The sheet is in double quotes because the
  // shell would otherwise take the foot marks as its own quotes.
  const CliRun run = Cli("--units in --seam-allowance 3/8,1/4 --bottom-allowance 1-1/2 --sheet \"4'x8'\" --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto options = nlohmann::json::parse(run.out)["options"];
  // At 25.4 mm to the inch, 3/8 is 9.525 and 1/4 is 6.35; below, 1-1/2 is 38.1, 4 feet are 48
  // inches or 1219.2 mm, and 8 feet are 96 inches or 2438.4 mm. The comparison is exact, so the
  // conversion must not leave rounding noise in the last digits.
  EXPECT_EQ(options["seam_allowance"], nlohmann::json::array({9.525, 6.35}));
  EXPECT_EQ(options["bottom_allowance"].get<double>(), 38.1);
  EXPECT_EQ(options["sheet"], nlohmann::json::array({1219.2, 2438.4}));
  // The same --sheet 48 stands in both units: it lacks a height and is refused either way, and
  // only the unit named in the hint changes. The texts are searched for inside the message, since
  // an English line comes before them.
  for (const auto& [args, russian] : std::vector<std::pair<std::string, std::string>>{
           {"--units in --seam-allowance 3/", "Припуск на шов: укажите ширину в дюймах"},
           {"--units in --top-allowance x", "Припуск по верху: укажите ширину в дюймах"},
           {"--units in --sheet 48", "Лист: укажите ширину и высоту в дюймах через x, например 48x96"},
           {"--seam-allowance x", "Припуск на шов: укажите ширину в мм"},
           {"--sheet 48", "Лист: укажите ширину и высоту в мм через x"}}) {
    const CliRun refused = Cli(args);
    EXPECT_NE(refused.status, 0) << args;
    EXPECT_NE(refused.err.find(russian), std::string::npos) << args << ": " << refused.err;
  }
}

TEST_F(CliTest, ScriptFileTakesTheSettingsLine) {
  // Binary mode keeps the CR and LF as given. The reader has to drop both, or the mode would reach
  // the script with a stray CR and the ending checked below would not match.
  std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << "175\r\n";
  CliRun run = Cli("--scr --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string name = "300x0.5x500x600x200x150x80x100.scr";
  EXPECT_EQ(nlohmann::json::parse(run.out)["script_file"], name);
  std::string content = Read(dir_ / name);
  // The tail is 14 characters: 9 for the command with its CR LF and 5 for 175 with its own. The
  // script thus ends by setting the mode from the settings file.
  EXPECT_EQ(content.substr(content.size() - 14), "_osmode\r\n175\r\n");

  // Kiv_ini.txt with 175 is still in the folder, so finding 4133 in the script shows that --osmode
  // wins over the file. The new height gives the second script another name, which keeps it apart
  // from the first.
  run = Cli("--scr --osmode 4133 --H 310");
  ASSERT_EQ(run.status, 0) << run.err;
  content = Read(dir_ / "310x0.5x500x600x200x150x80x100.scr");
  EXPECT_EQ(content.substr(content.size() - 15), "_osmode\r\n4133\r\n");
  // Without --json the name of the written script is told in the plain output, at the end of a
  // line.
  EXPECT_NE(run.out.find("310x0.5x500x600x200x150x80x100.scr\n"), std::string::npos);
}

// A rename onto a file needs write permission on the folder, not on the file, so a writer that
// replaces files by renaming would pass straight over a read-only target. The run has to refuse
// instead and leave the old content in place.
TEST_F(CliTest, FailedScriptWriteExitsWithFour) {
  const fs::path target = dir_ / "300x0.5x500x600x200x150x80x100.scr";
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms::owner_read);
  const CliRun run = Cli("--scr --osmode 1");
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(Read(target), "old");
}

// In a batch --dxf names a folder that must already exist, and each row's file gets the name built
// from its dimensions; for a single piece the same option names the file itself.
TEST_F(CliTest, BatchFromStandardInputWithFilesPerRow) {
  fs::create_directory(dir_ / "dxf");
  // The second row has equal bottom and top sections and no offsets, so the batch also covers a
  // straight piece.
  const std::string csv =
      "H,S,A1,B1,A2,B2,A3,B3\n"
      "300,0.5,500,600,200,150,80,100\n"
      "300,0.5,500,600,500,600,0,0\n";
  CliRun run = Cli("--batch - --scr --osmode 7 --dxf dxf", csv);
  ASSERT_EQ(run.status, 0) << run.err;
  // One header line and one line for each of the two rows.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  EXPECT_TRUE(run.err.empty()) << run.err;  // no progress line off a terminal
  for (const char* name : {"300x0.5x500x600x200x150x80x100", "300x0.5x500x600x500x600x0x0"}) {
    EXPECT_TRUE(fs::exists(dir_ / (std::string(name) + ".scr"))) << name;
    EXPECT_TRUE(fs::exists(dir_ / "dxf" / (std::string(name) + ".dxf"))) << name;
  }

  // The added row makes B1 one less than A1, which the input check refuses. The bad row does not
  // stop the batch: it still gets its output line, with the reason in it, which makes 4 lines, and
  // the run as a whole ends with 1.
  std::ofstream(dir_ / "pieces.csv") << csv << "300,0.5,500,499,200,150,80,100\n";
  run = Cli("--batch pieces.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);
  EXPECT_NE(run.out.find("B1: "), std::string::npos);

  EXPECT_EQ(Cli("--batch missing.csv").status, 2);
  // A missing output folder is a usage error in a batch, status 2, whereas a single piece written
  // into a missing folder ends with 4, as the next test shows.
  EXPECT_EQ(Cli("--batch - --dxf no-such-folder", csv).status, 2);
}

TEST_F(CliTest, ShopFloorFilesForOnePiece) {
  const CliRun run = Cli("--dxf p.dxf --svg p.svg --pdf p.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"p.dxf", "p.svg", "p.pdf"}) {
    // The size is only a floor against an empty or stub file; the content is compared elsewhere. A
    // missing file fails here too, because file_size throws.
    EXPECT_GT(fs::file_size(dir_ / name), 1000u) << name;
  }
  EXPECT_EQ(Cli("--pdf no-such-folder/p.pdf").status, 4);
}

// A full disk or a reader that went away is a failed run, with the reason.
TEST_F(CliTest, FailedStandardOutputExitsWithFour) {
  // The 100000 rows give far more output than a pipe holds, 64 KiB by default on Linux, so in the
  // piped run below the writer is still busy when its reader quits. With a few rows everything
  // would fit into the pipe and no write would fail.
  std::string rows = "H,S,A1,B1,A2,B2,A3,B3\n";
  for (int i = 0; i < 100000; ++i) rows += "300,0.5,500,600,200,150,80,100\n";
  std::ofstream(dir_ / "rows.csv") << rows;
  // On Linux a write to /dev/full fails with "No space left on device". The first two outputs are
  // small enough to sit in a buffer until the end, so the program must also check its final flush,
  // or it would report success.
  const std::pair<std::string, std::string> cases[] = {
      {"\"$CLI\" --json >/dev/full", "standard output: No space left on device\n"},
      {"\"$CLI\" --A3 0 >/dev/full", "standard output: No space left on device\n"},
      {"\"$CLI\" --batch rows.csv >/dev/full", "standard output: No space left on device\n"},
  };
  for (const auto& [line, err] : cases) {
    const CliRun run = Shell(line);
    EXPECT_EQ(run.status, 4) << line;
    // The whole of standard error is compared, so the reason has to be said once and nothing else
    // with it.
    EXPECT_EQ(run.err, err) << line;
  }
  // The reader quits early and the writer ignores SIGPIPE.
  const CliRun piped =
      Shell("trap '' PIPE; { \"$CLI\" --batch rows.csv; echo $? >.status; } | head -c 10 >/dev/null");
  // A pipeline's own status is that of its last command, head, so the program's status is passed
  // out through a file. The trap matters as well: an ignored signal stays ignored in the child, so
  // the write returns an error the program can report instead of the signal killing it.
  EXPECT_EQ(Read(dir_ / ".status"), "4\n");
  EXPECT_EQ(piped.err, "standard output: Broken pipe\n");
}

// Every refused file or value names what was wrong and never echoes a
// terminal control sequence.
TEST_F(CliTest, RefusalsNameThePathAndTheReason) {
  // A bad value is quoted with its control characters spelled out, so ESC becomes the four
  // characters \x1b, and a long one is cut after 40 characters: of 10000 nines, 40 and three dots
  // remain. The page counts must come from an estimate, as billions of pages could not be drawn
  // first. The snap mode goes into a script read line by line, where a line break inside the value
  // would start a further command.
  const StatusCase cases[] = {
      {"--dxf /dev/null", 4, "/dev/null: not a regular file\n"},
      {"--dxf no-such/p.dxf", 4, "no-such/p.dxf: No such file or directory\n"},
      {"--svg no-such/p.svg", 4, "no-such/p.svg: No such file or directory\n"},
      {"--pdf no-such/p.pdf", 4, "no-such/p.pdf: No such file or directory\n"},
      {"--pdf .", 4, ".: Is a directory\n"},
      {"--pdf ''", 2, "--pdf: must not be empty"},
      {"--svg ''", 2, "--svg: must not be empty"},
      {"--batch ''", 2, "--batch: must not be empty"},
      {"--A1 5000 --B1 5000 --A3 0 --B3 0 --pdf k.pdf", 4,
       "k.pdf: the template would need at least 514 pages, more than the limit of 500\n"},
      {"--A1 1e12 --B1 1e12 --A3 0 --B3 0 --pdf k.pdf", 4,
       "k.pdf: the template would need at least 7856742015 pages, more than the limit of 500\n"},
      {"--pdf-max-pages 1 --pdf k.pdf", 2, ""},
      {"--H \"$(printf '\\033]0;PWNED\\007')\"", 1,
       "H: '\\x1b]0;PWNED\\x07' is not a valid floating point value\n"},
      {"--H " + std::string(10000, '9') + "x", 1,
       "H: '" + std::string(40, '9') + "...' is not a valid floating point value\n"},
      {"--scr --osmode \"$(printf '0\\r\\n_erase\\r\\n_all')\"", 1,
       "--osmode: the object-snap mode is one line without control characters\n"},
  };
  // CliEnds hands back the run it checked, so standard error can also be searched for a raw ESC
  // byte.
  for (const StatusCase& c : cases) EXPECT_EQ(CliEnds(c).err.find('\x1b'), std::string::npos) << c.args;
  // A refused run must leave neither a partial nor an empty output file behind, whichever case it
  // was.
  EXPECT_TRUE(FilesEndingIn(".pdf").empty());
  EXPECT_TRUE(FilesEndingIn(".scr").empty());
}

// Drawing to a file needs no screen, so it has to work on a server or in a scheduled job, for one
// piece and for a batch alike.
TEST_F(CliTest, DrawsFilesWhateverTheDisplayPlatform) {
  fs::create_directory(dir_ / "svg");
  // The environment asks Qt for its X11 platform while taking away the display that platform
  // needs. A program that let Qt follow this setting would stop at startup, so it must not depend
  // on it for drawing.
  const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb";
  CliRun run = Cli("--svg p.svg --pdf p.pdf", "", environment);
  EXPECT_EQ(run.status, 0) << run.err;
  // Silence is part of the check: a platform warning from Qt would show up here even with status
  // 0.
  EXPECT_EQ(run.err, "");
  run = Cli("--batch - --svg svg", "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n",
            environment);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::exists(dir_ / "svg" / "300x0.5x500x600x200x150x80x100.svg"));
}

TEST_F(CliTest, ConcurrentWritersAllSucceedWithAWholeFile) {
  // Each process is waited for by its own id, because a plain wait returns 0 whatever the children
  // returned. The echoed number is the count of failed runs out of 20.
  const CliRun run = Shell(
      "failed=0; pids=''; for i in $(seq 20); do "
      "\"$CLI\" --scr --osmode 7 --pdf p.pdf >/dev/null & pids=\"$pids $!\"; done; "
      "for p in $pids; do wait $p || failed=$((failed + 1)); done; echo $failed");
  EXPECT_EQ(run.out, "0\n") << run.err;
  EXPECT_EQ(run.err, "");
  // All 20 write the same two names at once. Leftovers here would mean that some run did not
  // rename or remove its temporary file.
  EXPECT_TRUE(FilesEndingIn(".tmp").empty());
  const std::string script = Read(dir_ / "300x0.5x500x600x200x150x80x100.scr");
  // The last 12 characters are 9 for the command line and 3 for the mode 7 with its CR LF; a
  // script cut short would end otherwise.
  EXPECT_EQ(script.substr(script.size() - 12), "_osmode\r\n7\r\n");
  const std::string pdf = Read(dir_ / "p.pdf");
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  // A PDF ends with its %%EOF marker, so finding it within the last 8 bytes, together with the
  // %PDF at the start, rules out a truncated file. The 8 leave room for a line break after the 5
  // characters.
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
}

TEST_F(CliTest, InterruptedRunLeavesNoTemporaryFile) {
  // A template of thousands of pages takes seconds to write.
  const CliRun run = Shell(
      "timeout -s INT 1 \"$CLI\" --A1 30000 --B1 30000 --A3 0 --B3 0 --pdf big.pdf "
      "--pdf-max-pages 1000000; echo $?");
  // timeout returns 124 when it had to send its signal, so this also proves that the run was still
  // going after one second. A run that finished or was refused earlier would give its own status
  // instead.
  EXPECT_EQ(run.out, "124\n") << run.err;
  EXPECT_TRUE(FilesEndingIn(".tmp").empty());
  EXPECT_FALSE(fs::exists(dir_ / "big.pdf"));
}

TEST_F(CliTest, ReplacedFilesKeepTheirPermissions) {
  for (const char* name : {"p.svg", "p.dxf", "p.pdf"}) {
    std::ofstream(dir_ / name) << "old";
    // Owner-only access is narrower than what a new file gets under a usual umask, so a file put
    // in place of the old one without copying its mode would be noticed.
    fs::permissions(dir_ / name, fs::perms::owner_read | fs::perms::owner_write);
  }
  const CliRun run = Cli("--svg p.svg --dxf p.dxf --pdf p.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"p.svg", "p.dxf", "p.pdf"}) {
    // Without this check a run that wrote nothing would pass, since untouched files keep their
    // permissions too.
    EXPECT_NE(Read(dir_ / name), "old") << name;
    // The mask leaves just the read, write and execute bits of owner, group and others for the
    // comparison.
    EXPECT_EQ(fs::status(dir_ / name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }
}

// The status tells where the trouble lies: 1 when the input was reached but holds no usable table,
// 2 when the path cannot be read as a file at all.
TEST_F(CliTest, BatchInputWithoutRowsIsAnError) {
  std::ofstream(dir_ / "empty.csv") << "";
  std::ofstream(dir_ / "header.csv") << "H,S,A1,B1,A2,B2,A3,B3\r\n";
  std::ofstream(dir_ / "rows.csv") << "300,0.5,500,600,200,150,80,100\n";
  fs::create_directory(dir_ / "folder.csv");
  // The source is named at the start of each message, as the path or as "standard input". With <&-
  // the shell closes standard input before the program starts; only the start of that message is
  // fixed here, as the reason after it may vary.
  const std::pair<std::string, std::pair<int, std::string>> cases[] = {
      {"\"$CLI\" --batch empty.csv", {1, "empty.csv: empty: the first line must name"}},
      {"\"$CLI\" --batch /dev/null", {1, "/dev/null: empty: the first line must name"}},
      {"\"$CLI\" --batch - <empty.csv", {1, "standard input: empty: the first line"}},
      {"\"$CLI\" --batch - <&-", {1, "standard input: "}},
      {"\"$CLI\" --batch header.csv", {1, "header.csv: no rows after the header\n"}},
      {"\"$CLI\" --batch rows.csv", {1, "rows.csv: the first line is not a header"}},
      {"\"$CLI\" --batch folder.csv", {2, "folder.csv: Is a directory\n"}},
      {"\"$CLI\" --batch missing.csv", {2, "missing.csv: No such file or directory\n"}},
  };
  for (const auto& [line, expected] : cases) {
    const CliRun run = Shell(line);
    EXPECT_EQ(run.status, expected.first) << line << "\n" << run.err;
    // Only the beginning is compared, because some messages go on after the part given above.
    EXPECT_EQ(run.err.substr(0, expected.second.size()), expected.second) << line;
    // Nothing may reach standard output, not even a header line, so a program reading the results
    // does not take a failed batch for an empty one.
    EXPECT_EQ(run.out, "") << line;
  }
}

// One run writes all formats, so the split into two pieces and the seam strips must show up in
// each of them from the same options.
TEST_F(CliTest, ShopOptionsReachEveryFile) {
  const CliRun run = Cli(
      "--pieces 2 --seam-allowance 25,10 --json --scr --osmode 1 --dxf p.dxf --svg p.svg "
      "--pdf p.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  // The top-level figures are the plain pattern's, as without options.
  EXPECT_EQ(j["report"].size(), 11u);
  // No --seam is given, so this is the default edge.
  EXPECT_EQ(j["options"]["seam"], "2-M2");
  ASSERT_EQ(j["pieces"].size(), 2u);
  for (const auto& piece : j["pieces"]) {
    const auto& outline = piece["outline"];
    EXPECT_EQ(outline.front(), outline.back());  // closed
    EXPECT_EQ(piece["marks"].size(), 2u);        // both copies of the piece's two cuts
    EXPECT_EQ(piece["folds"].size(), 1u);        // 3-M3 or 1-M1 inside
    // A piece covers two of the four faces, with three corners at the bottom and three at the top.
    EXPECT_EQ(piece["points"].size(), 6u);
    // The first area includes the 25 and 10 mm strips, the second is the bare pattern, so it must
    // be smaller.
    EXPECT_GT(piece["area_mm2"].get<double>(), piece["developed_area_mm2"].get<double>());
  }
  const double developed = j["pieces"][0]["developed_area_mm2"].get<double>() +
                           j["pieces"][1]["developed_area_mm2"].get<double>();
  // Cutting the pattern in two moves no metal: the bare areas of both pieces add up to the area of
  // the undivided one.
  EXPECT_NEAR(developed, j["developed_area_mm2"].get<double>(), 1e-6);
  EXPECT_NE(std::find(j["shop_report"].begin(), j["shop_report"].end(),
                      "Развертка показана с внутренней стороны детали;"),
            j["shop_report"].end());

  const std::string dxf = Read(dir_ / "p.dxf");
  EXPECT_NE(dxf.find("MARK"), std::string::npos);
  const std::string svg = Read(dir_ / "p.svg");
  // Each piece has one cut outline, so the count must equal the number of pieces. Searching on
  // from the next character is enough, as the text cannot overlap itself.
  std::size_t cuts = 0;
  for (std::size_t at = svg.find("class=\"cut\""); at != std::string::npos;
       at = svg.find("class=\"cut\"", at + 1)) {
    ++cuts;
  }
  EXPECT_EQ(cuts, 2u);
  EXPECT_NE(svg.find("class=\"mark\""), std::string::npos);
  EXPECT_NE(svg.find(">#2<"), std::string::npos);
  const std::string script = Read(dir_ / "300x0.5x500x600x200x150x80x100.scr");
  // The script first sets the snap mode to 0, which turns running object snaps off, so the points
  // drawn next are not pulled to nearby geometry. The mode from --osmode comes at the end, as the
  // script tests above check.
  EXPECT_EQ(script.substr(0, 12), "_osmode\r\n0\r\n");
  // A second polyline must follow the first, one for each piece. If there were none at all, npos +
  // 1 wraps to 0, the search starts over and still finds nothing, so the check fails as it should.
  EXPECT_NE(script.find("_pline", script.find("_pline") + 1), std::string::npos);
  EXPECT_EQ(Read(dir_ / "p.pdf").substr(0, 4), "%PDF");
}

TEST_F(CliTest, ShopOptionRefusals) {
  // The last case differs in kind: 400 mm is a well-formed width, so it passes the reading of
  // options and fails only when the outline is built, with status 3 instead of 2.
  const StatusCase cases[] = {
      {"--pieces 3", 2, "--pieces: '3' is not accepted: give 1, 2 or 4"},
      {"--seam 4-M4", 2, "--seam: '4-M4' is not accepted: give one of 0-M"},
      {"--dims middle", 2, "--dims: 'middle' is not accepted: give allowance, outside"},
      {"--seam-allowance -5", 2, "--seam-allowance: '-5' is not accepted"},
      {"--seam-allowance 5,x", 2, "--seam-allowance: '5,x' is not accepted"},
      {"--bottom-allowance ''", 2, "--bottom-allowance: '' is not accepted"},
      {"--rotate left", 2, "--rotate: 'left' is not accepted: give none or best"},
      {"--sheet 1250", 2, "--sheet: '1250' is not accepted: give WxH"},
      {"--sheet 0x2500", 2, "--sheet: '0x2500' is not accepted"},
      {"--top-allowance 400", 3,
       "the outline of piece 1 with its allowances crosses itself; cut the piece into more "
       "pieces"},
  };
  for (const StatusCase& c : cases) CliEnds(c);
  // Parts of an outline closer than the sheet is thick: a warning, no error.
  const CliRun run = Cli("--seam-allowance 0.2 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  // The 0.2 mm strip is narrower than the default 0.5 mm sheet, which is enough for the one
  // warning; the status stays 0.
  EXPECT_EQ(nlohmann::json::parse(run.out)["warnings"].size(), 1u);
}

// Every refusal of a value keeps its English first line and has a line in
// Russian after it: the shop options, the sections, the general
// transition's bounds with their values, a strip too wide, an outline
// crossing itself and a job that cannot be read.
TEST_F(CliTest, RefusalsHaveARussianSecondLine) {
  // The file is a valid job in form, so only its version number can be the reason for the refusal.
  std::ofstream(dir_ / "v9.pertrak-job") << R"({"format": "pertrak-job", "version": 9})";
  // Shared start of the general transition's cases; the trailing space lets each case append its
  // own options directly.
  const std::string general = "--bottom 600x500 --top d300 --B3 -40 ";
  struct Case {
    std::string args;
    int status;
    std::string first;   // the start of the first line
    std::string second;  // the second line
  };
  // The limits in the messages are worked out from the thickness of the run: with S 0.5 the height
  // must reach 5 × 0.5 = 2.50 mm, so H 2 is refused, and a top diameter must reach 4 × 0.5 = 2.00
  // mm, so d1 is refused. An empty value is shown as an empty pair of quotation marks, not left
  // out.
  const Case cases[] = {
      {"--sheet 1250", 2, "--sheet: '1250' is not accepted: give WxH",
       "«1250» не подходит. Лист: укажите ширину и высоту в мм через x, каждую не менее 1, например "
       "1250x2500."},
      {"--pieces 3", 2, "--pieces: '3' is not accepted", "«3» не подходит. Деталей: укажите 1, 2 или 4."},
      {"--seam 4-M4", 2, "--seam: '4-M4' is not accepted",
       "«4-M4» не подходит. Шов: укажите ребро 0-M, 1-M1, 2-M2, 3-M3 или середину грани I, II, III, IV; для "
       "общего перехода (--bottom/--top) — направление в градусах."},
      {"--dims middle", 2, "--dims: 'middle' is not accepted",
       "«middle» не подходит. Размеры сечений: укажите allowance (с припуском на толщину), outside "
       "(наружные), inside (внутренние) или mean (по средней линии)."},
      {"--seam-allowance 5,x", 2, "--seam-allowance: '5,x' is not accepted",
       "«5,x» не подходит. Припуск на шов: укажите ширину в мм, 0 или больше, или две через запятую — на "
       "первую и вторую кромку разреза."},
      {"--bottom-allowance -1", 2, "--bottom-allowance: '-1' is not accepted",
       "«-1» не подходит. Припуск по низу: укажите ширину в мм, 0 или больше."},
      {"--top-allowance ''", 2, "--top-allowance: '' is not accepted",
       "«» не подходит. Припуск по верху: укажите ширину в мм, 0 или больше."},
      {"--rotate left", 2, "--rotate: 'left' is not accepted",
       "«left» не подходит. Заготовка: укажите none (как разложена) или best (наименьший прямоугольник)."},
      {general + "--A3 60 --H 400 --divisions 2", 2, "--divisions: '2' is not accepted",
       "«2» не подходит. Делений на оборот: укажите число, кратное 4, от 8 до 360."},
      {"--top-allowance 400", 3, "the outline of piece 1 with its allowances crosses itself",
       "Контур детали 1 с припусками пересекает сам себя: разделите переход на большее число деталей или "
       "уменьшите припуски."},
      {"--bottom-allowance 1e20", 1, "--bottom-allowance: the bottom allowance of 1e+20 mm is larger",
       "Припуск по низу 1e+20 мм больше самой детали 1 (971.14 мм в поперечнике)."},
      {"--bottom o300x600 --top d200 --H 400", 2, "--bottom: an oval's length A is at least its width B",
       "Нижнее сечение: длина овала A не меньше его ширины B, а введено A = 300, B = 600; введите сечение "
       "как 500x600 (прямоугольник), 500x600r50 (скруглённые углы), d400 (круг) или o600x300 (овал)."},
      {general + "--A3 60 --S 0.5 --H 2", 1, "H: the height is at least 5 S",
       "Поле H (высота перехода): не менее 5 × S, то есть 2.50 мм."},
      {general + "--A3 60 --H 400 --S 0.05", 1, "S: the sheet is at least 0.1 mm thick",
       "Поле S (толщина листа): не менее 0.1 мм."},
      {"--bottom 600x500 --top d1 --H 400 --S 0.5", 1, "top: every side and diameter is at least 4 S",
       "Верхнее сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм."},
      {general + "--H 400 --A3 x", 1, "A3: 'x' is not a number",
       "Поле A3 (смещение верхнего сечения вдоль A): введите число в миллиметрах, например 12.5."},
      {"--job v9.pertrak-job", 1, "v9.pertrak-job: job version [9] is not supported",
       "v9.pertrak-job: версия задания [9] не поддерживается (программа читает версии 1, 2 и 3)."},
      {"--job none.pertrak-job", 1, "none.pertrak-job: No such file or directory",
       "none.pertrak-job: такого файла нет."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    std::istringstream lines(run.err);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // The English line is checked by its start, the Russian one below in full, so a change of
    // wording there has to be made here too. With only one line on standard error the second
    // string stays empty and the comparison fails.
    EXPECT_EQ(first.substr(0, c.first.size()), c.first) << run.err;
    EXPECT_EQ(second, c.second) << run.err;
  }
}

TEST_F(CliTest, BatchRowsTakeTheirOwnShopOptions) {
  // An empty cell means "not given" and falls back to the options of the run. The last row puts
  // 25,10 in quotes, since its comma would otherwise begin a new cell.
  const std::string csv =
      "H,S,A1,B1,A2,B2,A3,B3,pieces,seam,seam_allowance\n"
      "300,0.5,500,600,200,150,80,100,,,\n"         // the run's options
      "300,0.5,500,600,200,150,80,100,4,0-M,\n"      // four faces
      "300,0.5,500,600,200,150,80,100,3,,\n"         // no such count
      "300,0.5,500,600,200,150,80,100,1,I,\"25,10\"\n";
  // The row asking for 3 pieces makes the status 1, yet the other rows are still worked out: a
  // header and four rows are expected.
  const CliRun plain = Cli("--batch -", csv);
  EXPECT_EQ(plain.status, 1) << plain.err;
  std::istringstream lines(plain.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 5u) << plain.out;
  EXPECT_NE(rows[1].find(",2,971.1434,889.2641,525389.95,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find(",525389.95,"), std::string::npos) << rows[2];  // all four faces
  // Split into four, the pattern keeps its developed area but no longer has the blank side of
  // 971.1434 mm that the undivided one has in the row above.
  EXPECT_EQ(rows[2].find("971.1434"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("pieces: 1, 2 or 4"), std::string::npos) << rows[3];
  // The last cell is empty for a row that succeeded.
  EXPECT_TRUE(rows[4].ends_with(",")) << rows[4];

  // Options for the whole run apply where a row leaves its cell empty.
  const CliRun run = Cli("--batch - --pieces 2", csv);
  std::istringstream again(run.out);
  // The vector is used again, and without clearing it the count below would include the rows of
  // the first run.
  rows.clear();
  for (std::string line; std::getline(again, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 5u);
  // The first row leaves its pieces cell empty, so it now takes 2 from the command line and loses
  // the blank side of the undivided pattern.
  EXPECT_EQ(rows[1].find("971.1434"), std::string::npos) << rows[1];
}

// With every shop option at its default, given or not, every output is
// what it was before the options existed: the files kept in tests/golden
// were written then. The PDF is compared by its text and by its pages
// drawn at 20 dpi, since its font subsets get fresh names on every run.
TEST_F(CliTest, DefaultOptionsChangeNoOutput) {
  const std::string golden = PERTRAK_SOURCE_DIR "/tests/golden/";
  for (const std::string options :
       {"", "--seam 2-M2 --pieces 1 --dims allowance --seam-allowance 0,0 --bottom-allowance 0 "
            "--top-allowance 0 --rotate none"}) {
    SCOPED_TRACE(options);
    // --osmode is given so that the script does not depend on a settings file.
    CliRun run = Cli("--scr --osmode 4133 --dxf p.dxf --svg p.svg --pdf p.pdf " + options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Read(golden + "startup.txt"));
    EXPECT_EQ(Read(dir_ / "300x0.5x500x600x200x150x80x100.scr"), Read(golden + "startup.scr"));
    EXPECT_EQ(Read(dir_ / "p.dxf"), Read(golden + "startup.dxf"));
    EXPECT_EQ(Read(dir_ / "p.svg"), Read(golden + "startup.svg"));
    // SeePdf returns two things through one result: the text of the PDF as the output and the
    // digests of its drawn pages as the error stream, each compared with its own stored file.
    run = SeePdf("p.pdf");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Read(golden + "startup-pdf.txt"));
    EXPECT_EQ(run.err, Read(golden + "startup-pdf-pages.md5"));
    run = Cli("--json " + options);
    EXPECT_EQ(run.out, Read(golden + "startup.json"));
  }
}

// Several threads write the rows' files as one does.
TEST_F(CliTest, BatchThreadsWriteTheSameFiles) {
  std::string csv = "H,S,A1,B1,A2,B2,A3,B3\n";
  // The height differs in each row, 300 to 359, so 60 different file names arise even though the
  // A3 values start again after 40 rows. Equal names would let rows overwrite one another and
  // spoil the count below.
  for (int i = 0; i < 60; ++i) {
    csv += std::to_string(300 + i) + ",0.5,500,600,200,150," + std::to_string(i % 40) + ",100\n";
  }
  std::string outputs[2];
  for (int jobs : {1, 2}) {
    const std::string dir = "files" + std::to_string(jobs);
    fs::create_directory(dir_ / dir);
    const CliRun run =
        Cli("--batch - --jobs " + std::to_string(jobs) + " --svg " + dir + " --dxf " + dir, csv);
    ASSERT_EQ(run.status, 0) << run.err;
    outputs[jobs - 1] = run.out;
  }
  // The rows must come out in the order of the input, whichever thread finishes first.
  EXPECT_EQ(outputs[0], outputs[1]);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "files1")) {
    const fs::path twin = dir_ / "files2" / entry.path().filename();
    EXPECT_EQ(Read(entry.path()), Read(twin)) << twin;
    ++files;
  }
  // 60 rows with an SVG and a DXF each. The count also guards the loop above, which would pass
  // over an empty folder without a single comparison.
  EXPECT_EQ(files, 120u);
  EXPECT_EQ(Cli("--batch - --jobs 0", csv).status, 2);
}

}  // namespace
