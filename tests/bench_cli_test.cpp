// --bench in every output of pertrak-cli: the report's blocks, the JSON's
// bends and checks, the DXF's texts and CHECK layer, the batch column and
// the marking card.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <string>

#include "tests/cli_fixture.h"

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;

// The bench option may add to the report and the JSON but must not alter what they hold without
// it, so plain runs serve as the reference.
TEST_F(CliTest, BenchReportAndJson) {
  const CliRun plain = Cli("");
  const CliRun run = Cli("--bench");
  ASSERT_EQ(run.status, 0) << run.err;
  // The plain report first, as it is; then the bench's lines.
  ASSERT_EQ(run.out.substr(0, plain.out.size()), plain.out);
  // The assertion above has to come first: substr throws if the bench output is shorter than the
  // plain one.
  const std::string bench = run.out.substr(plain.out.size());
  // Each text is looked for on its own, so the order of the blocks is free, but the three bends
  // form one text and must stand together in this order.
  for (const char* line : {"Диагонали граней — линии разметки, по ним не гнуть.\n",
                           "Все сгибы — ВВЕРХ, к смотрящему на чертеж; угол — от плоского листа.\n",
                           "Сгибы детали 1:\n3–M3: 80.4° ВВЕРХ;\n0–M: 63.4° ВВЕРХ;\n1–M1: 76.5° ВВЕРХ;\n",
                           "Контрольные размеры детали 1 (мм), проверить до резки:\n",
                           "\n0–M1= 606.82;\n"}) {
    EXPECT_NE(bench.find(line), std::string::npos) << line << "\n" << bench;
  }
  const auto j = nlohmann::json::parse(Cli("--bench --json").out);
  const auto plain_json = nlohmann::json::parse(Cli("--json").out);
  // Walks the plain keys only, so new keys such as the pieces are allowed while a changed value is
  // not.
  for (const auto& [key, value] : plain_json.items()) EXPECT_EQ(j[key], value) << key;
  EXPECT_FALSE(j.contains("options"));  // only the pieces are added
  ASSERT_EQ(j["pieces"].size(), 1u);
  const auto& bends = j["pieces"][0]["bends"];
  ASSERT_EQ(bends.size(), 3u);
  EXPECT_EQ(bends[1]["points"], nlohmann::json::array({"0", "M"}));
  // The same bend the report rounds to 63.4°.
  EXPECT_NEAR(bends[1]["angle_deg"].get<double>(), 63.4437, 1e-4);
  EXPECT_GE(j["pieces"][0]["checks"].size(), 8u);  // both diagonals of each face at least
  // With shop options, the pieces they already have gain them.
  const auto four = nlohmann::json::parse(Cli("--bench --json --pieces 4").out);
  ASSERT_EQ(four["pieces"].size(), 4u);
  for (const auto& piece : four["pieces"]) {
    // The outline comes with the shop option; finding it beside the bends and checks shows that
    // the pieces were extended, not replaced.
    EXPECT_TRUE(piece.contains("outline"));
    EXPECT_EQ(piece["bends"].size(), 0u);  // a face a piece: nothing to fold
    EXPECT_GE(piece["checks"].size(), 2u);
  }
}

// Reads the drawings back with outside tools, so python3 with ezdxf, pdfinfo and pdftotext must be
// installed where the test runs.
TEST_F(CliTest, BenchDrawingsBatchAndCard) {
  CliRun run = Cli("--bench --checks --dxf b.dxf --svg b.svg --card card.pdf --pieces 4");
  ASSERT_EQ(run.status, 0) << run.err;
  // The script prints whether the CHECK layer is off, whether it holds more than 8 lines and how
  // many errors the audit finds, then the first text with ВВЕРХ in sorted order. Digits sort
  // before Cyrillic letters, so a text starting with a digit would displace the expected note. The
  // layer name's quotes are escaped twice, once for C++ and once for the shell.
  run = Shell(
      "/usr/bin/python3 -c \"import ezdxf; from ezdxf.lldxf.encoding import decode_dxf_unicode as "
      "u; d=ezdxf.readfile('b.dxf'); m=d.modelspace(); print(d.layers.get('CHECK').is_off(), "
      "len(m.query('LINE[layer==\\\"CHECK\\\"]')) > 8, len(d.audit().errors)); print(sorted(u(t.dxf.text) "
      "for t in m.query('TEXT') if 'ВВЕРХ' in u(t.dxf.text))[:1])\"");
  EXPECT_EQ(run.out, "True True 0\n['Все сгибы — ВВЕРХ, к смотрящему на чертеж; угол — от плоского листа.']\n")
      << run.err;
  const std::string svg = Read(dir_ / "b.svg");
  EXPECT_NE(svg.find("class=\"check\""), std::string::npos);
  EXPECT_NE(svg.find("Все сгибы — ВВЕРХ"), std::string::npos);
  // Four pieces give four pages, and grep counts the heading's lines, so it must appear four times
  // as well.
  run = Shell("pdfinfo card.pdf | grep Pages; pdftotext card.pdf - | grep -c 'Контрольные размеры'");
  EXPECT_EQ(run.out, "Pages:           4\n4\n") << run.err;
  run = Cli("--bench --card one.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // The start-up piece on one page, the blank first.
  run = Shell("pdfinfo one.pdf | grep Pages; pdftotext one.pdf - | grep -E "
              "'^(Заготовка: .*|0–M: 63.4° ВВЕРХ|1. 0: начало: любая точка листа)$'");
  EXPECT_EQ(run.out,
            "Pages:           1\nЗаготовка: 971.14 × 889.26 мм.\n1. 0: начало: любая точка листа\n"
            "0–M: 63.4° ВВЕРХ\n")
      << run.err;

  // The first row is a straight prism, equal sections with no offset, so its largest fold is 90°.
  // The second has a side that is no number, and that one failed row makes the status 1.
  const CliRun batch = Cli("--batch - --bench",
                           "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,500,600,0,0\n300,0.5,x,600,200,150,80,100\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_NE(batch.out.find("mass_pattern_copper_kg,max_fold_deg,error\n"), std::string::npos);
  EXPECT_NE(batch.out.find(",90.0000,\n"), std::string::npos) << batch.out;
  // A failed row leaves its calculated columns empty, so a run of commas leads up to the message.
  EXPECT_NE(batch.out.find(",,,,,,,,,,,,A1: "), std::string::npos) << batch.out;
}

}  // namespace

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;

// The general transition from the command line: report, JSON, drawings,
// and what it does not take yet.
TEST_F(CliTest, GeneralTransitionFirstOutputs) {
  // No S is given; the report's first line shows that 0.5 is taken.
  CliRun run = Cli("--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --dxf g.dxf --svg g.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Переход: низ 600x500, верх d300; A3 60; B3 -40; H 400; S 0.5;");
  // The point labels are Cyrillic letters; Latin look-alikes would not match.
  EXPECT_NE(run.out.find("\n(в0): в0_н0= 408.90;\n"), std::string::npos) << run.out;
  EXPECT_NE(Read(dir_ / "g.svg").find("class=\"roll\""), std::string::npos);
  const auto j = nlohmann::json::parse(
      Cli("--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --json --divisions 12").out);
  EXPECT_EQ(j["engine"], "general");
  // 12 divisions make 3 parts a quarter, which have 2 lines between them, and 4 × 2 = 8.
  EXPECT_EQ(j["pieces"][0]["rolls"].size(), 8u);  // two inside each quarter
  // Unfolding must not stretch the sheet: the flat area of the single piece equals the lateral
  // area to one part in a million.
  EXPECT_NEAR(j["pieces"][0]["developed_area_mm2"].get<double>(), j["lateral_area_mm2"].get<double>(),
              1e-6 * j["lateral_area_mm2"].get<double>());
  EXPECT_TRUE(j["pieces"][0]["edges"].contains("bottom"));
  const auto four = nlohmann::json::parse(
      Cli("--bottom 700x500r60 --top o400x200 --A3 -80 --B3 120 --H 450 --pieces 4 --seam 30 --json").out);
  ASSERT_EQ(four["pieces"].size(), 4u);
  // The last piece ends at the seam's own direction, so the four close the circle, and the angle
  // is given as 30, not 390.
  EXPECT_EQ(four["pieces"][3]["to_deg"], 30.0);
  // Arguments with the start of the message each must give. Only that start is compared, so an
  // entry may break off mid-sentence. In the "1x5" case S is 0.5, so the least side is 4 × 0.5 = 2
  // mm and the side of 1 is refused.
  const std::pair<std::string, std::string> refused[] = {
      {"--bottom 600x500 --top d300 --A1 500", "--A1: with --bottom/--top the sections give the sides\n"},
      {"--bottom 600x500 --top d300 --bench", "--bench: not available with --bottom/--top yet\n"},
      {"--bottom 600x500 --top d300 --batch x.csv", "--bottom/--top: a batch names its sections"},
      {"--divisions 12", "--divisions: marking divisions are for --bottom/--top\n"},
      {"--bottom 600x500 --top d300 --bottom-allowance 5000",
       "--bottom-allowance: the bottom allowance of 5000 mm is larger than piece 1 itself"},
      {"--bottom 600x500", "--bottom and --top go together\n"},
      {"--bottom 1x5 --top d300", "bottom: every side and diameter is at least 4 S\n"},
      {"--bottom 600x500 --top q3", "--top: no x between the sides; give "},
      {"--seam 45", "--seam: a direction in degrees is for --bottom/--top"},
  };
  for (const auto& [args, err] : refused) {
    run = Cli(args);
    EXPECT_NE(run.status, 0) << args;
    EXPECT_EQ(run.err.substr(0, err.size()), err) << args << "\n" << run.err;
  }
}

// Strips along curves, blanks on a sheet, the script, and batches whose
// header names the sections.
TEST_F(CliTest, GeneralTransitionShopOptionsAndBatch) {
  // The fitting shared by the option runs and the script below; the batch repeats it as its first
  // and last rows.
  const std::string piece = "--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400";
  auto j = nlohmann::json::parse(
      Cli(piece + " --pieces 2 --seam-allowance 10 --bottom-allowance 8 --top-allowance 12 --json").out);
  ASSERT_EQ(j["pieces"].size(), 2u);
  // The bound is loose. The bottom outline is 2200 mm, about 1100 for each of two pieces, so the 8
  // mm strip alone adds some 8800 mm² against the 4000 asked for.
  for (const auto& p : j["pieces"]) {
    // The strips add about their widths times the edges' lengths.
    EXPECT_GT(p["area_mm2"].get<double>(), p["developed_area_mm2"].get<double>() + 8 * 500);
    EXPECT_EQ(p["cuts"].size(), 2u);
    EXPECT_GE(p["marks"].size(), 4u);  // the lines under the strips
    EXPECT_FALSE(p["kerf_warning"].get<bool>());
    // In both pieces the second marking step is measured from this point.
    EXPECT_EQ(p["marking"][1]["from"][0][0], "н0");
  }
  // G1 is held to the sheet's first size and G2 to its second, so a blank that fits only when
  // turned must already be given turned.
  j = nlohmann::json::parse(Cli(piece + " --pieces 4 --rotate best --sheet 1000x700 --json").out);
  for (const auto& p : j["pieces"]) {
    EXPECT_TRUE(p["fits_sheet"].get<bool>());
    EXPECT_LE(p["blank"]["G1"].get<double>(), 1000);
    EXPECT_LE(p["blank"]["G2"].get<double>(), 700);
  }
  // The DXF has a name but the script has none, so it takes one from the sections and numbers, and
  // the report must list it.
  CliRun run = Cli(piece + " --top-allowance 12 --dxf s.dxf --scr --osmode 33");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n600x500xd300x60x-40x400x0.5.scr\n"), std::string::npos) << run.out;
  // The 20 characters are 9 + 3 + 8, line ends included. Object snaps are set to 0 before the
  // first polyline, since a running snap could pull its points aside.
  EXPECT_EQ(Read(dir_ / "600x500xd300x60x-40x400x0.5.scr").substr(0, 20), "_osmode\r\n0\r\n_pline\r\n");
  // PERTRAK_SOURCE_DIR is a string literal joined to its neighbours; the single quotes keep a path
  // with spaces in one piece.
  const auto dxf = nlohmann::json::parse(
      Shell("/usr/bin/python3 '" PERTRAK_SOURCE_DIR "/tests/check_dxf.py' s.dxf").out);
  EXPECT_EQ(dxf["errors"], 0);
  ASSERT_EQ(dxf["closed"], nlohmann::json::array({true}));
  EXPECT_GT(dxf["vertices"][0].size(), 100u);  // the curves as points
  // Searched as dumped text, so each entry needs to be found just once, wherever it stands.
  std::string layers = dxf["entities"].dump();
  for (const char* layer : {"LINE:ROLL", "LINE:MARK", "TEXT:TEXT"}) {
    EXPECT_NE(layers.find(layer), std::string::npos) << layer;
  }

  // A good row, one whose section does not read, one with decimal commas and its own pieces and
  // seam, and a repeat of the first to make two drawings want one name.
  const std::string csv =
      "bottom,top,A3,B3,H,S,pieces,seam\n"
      "600x500,d300,60,-40,400,0.5,,\n"
      "600x500,q3,60,-40,400,0.5,,\n"
      "d400,\"d300\",\"0,5\",0,300,1,2,90\n"
      "600x500,d300,60,-40,400,0.5,,\n";
  std::filesystem::create_directory(dir_ / "svg");
  // Only this run writes drawings, so equal outputs show that neither the number of threads nor
  // the drawings change the table. Its one bad row still makes the status 1.
  CliRun one = Cli("--batch - --jobs 1 --svg svg", csv);
  CliRun two = Cli("--batch - --jobs 3", csv);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, two.out);
  std::istringstream lines(one.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 27), "bottom,top,A3,B3,H,S,G1,G2,");
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 27), "600x500,d300,60,-40,400,0.5") << line;
  // The error is the last column, so a row without one ends in a comma.
  EXPECT_EQ(line.back(), ',');  // no error
  std::getline(lines, line);
  EXPECT_NE(line.find(",\"top: no x between the sides"), std::string::npos) << line;
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 21), "d400,d300,0.5,0,300,1") << line;
  EXPECT_EQ(line.back(), ',') << line;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "svg" / "600x500xd300x60x-40x400x0.5.svg"));
  // The suffix is the row's number in the input, counting the failed row 2, so the repeat is _r4
  // and not _r2.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "svg" / "600x500xd300x60x-40x400x0.5_r4.svg"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "svg" / "d400xd300x0.5x0x300x1.svg"));  // the comma a point

  // Settings of the general transition given for the whole run are refused when the header names
  // rectangular sides.
  run = Cli("--batch - --seam 45", "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,200,150,80,100\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("a seam in degrees and --divisions are for rows of bottom,top"), std::string::npos)
      << run.err;
  // Once the header names sections, the columns it lacks are counted against that fitting's own
  // list.
  run = Cli("--batch -", "bottom,top,H\nd400,d300,300\n");
  EXPECT_NE(run.err.find("(no column A3, B3, S)"), std::string::npos) << run.err;
}

// A job keeps which fitting it is: version 2 names the general
// transition, whose sections, seam and divisions come back from it.
TEST_F(CliTest, GeneralTransitionJobs) {
  // The stream is a temporary, destroyed at the end of the statement, so the file is written and
  // closed before Cli reads it. The job spells S as "0,5" while the direct command leaves it out,
  // so equal reports also show that the comma reads as the default 0.5.
  std::ofstream(dir_ / "g.pertrak-job") << R"({"format": "pertrak-job", "version": 2, "fitting": "general",
    "fields": {"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "0,5"},
    "options": {"seam_deg": 90, "divisions": 12, "pieces": 2, "top_allowance": 5}})";
  const std::string direct =
      Cli("--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --seam 90 --divisions 12 --pieces 2 "
          "--top-allowance 5").out;
  CliRun run = Cli("--job g.pertrak-job");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, direct);
  // The command line still overrides, and a rectangular side is refused.
  EXPECT_NE(Cli("--job g.pertrak-job --top d250").out.find("верх d250"), std::string::npos);
  // A command line that contradicts the job gives status 2; the damaged jobs below give 1.
  EXPECT_EQ(Cli("--job g.pertrak-job --A1 500").status, 2);
  // The faults lie at different depths: no fitting named, a section missing, complete fields with
  // a bad option, and an unknown job version. The 10 divisions are within 8 to 360 but are not a
  // multiple of 4.
  const std::pair<const char*, const char*> damaged[] = {
      {R"({"format": "pertrak-job", "version": 2, "fields": {}})",
       "\"fitting\" is missing or is neither \"rectangular\" nor \"general\""},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "d400"}})",
       "field top is missing or not a text"},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "d4", "top": "d3",
          "A3": "0", "B3": "0", "H": "9", "S": "1"}, "options": {"divisions": 10}})",
       "option divisions: give a multiple of 4 from 8 to 360"},
      {R"({"format": "pertrak-job", "version": 4})", "job version [4] is not supported"},
  };
  for (const auto& [document, error] : damaged) {
    // Opening the file again empties it, so nothing of the previous document remains.
    std::ofstream(dir_ / "bad.pertrak-job") << document;
    run = Cli("--job bad.pertrak-job");
    EXPECT_EQ(run.status, 1) << document;
    EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
  }
}

}  // namespace
