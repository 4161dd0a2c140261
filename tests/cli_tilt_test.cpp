// The general transition's tilted top on the command line: a level top
// writes what it always wrote (tests/golden/level_top, written before the
// tilts came), the catalogue lists the tilts, both forms and a batch take
// them, a job keeps them, and a tilt out of bounds is refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli_fixture.h"

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;
using pertrak::testing::Written;

struct LevelCase {
  const char* args;
  const char* golden;  // the files' stem in tests/golden/level_top
  // False where there is no stored .dxf and .json to compare with, so those two checks are left
  // out for that case.
  bool dxf_and_json;
};

TEST_F(CliTest, LevelTopWritesWhatItAlwaysWrote) {
  // The third case has no "transition" word: section options alone also select the general
  // transition, and that older form has to keep its output as well.
  const LevelCase cases[] = {
      {"transition --bottom 800x600r50 --top o500x200 --A3 -120.5 --B3 33 --H 350 --seam 200.5 --pieces 2",
       "curved", false},
      {"transition --bottom 700x400 --top 300x250 --A3 80 --B3 -30 --H 300 --seam 90 --seam-allowance 8,5 "
       "--bottom-allowance 10",
       "strips", true},
      {"--bottom 500x500 --top 200x200 --A3 20 --B3 10 --H 250 --seam 45 --pieces 2", "legacy", true},
  };
  const std::string golden = PERTRAK_SOURCE_DIR "/tests/golden/level_top/";
  for (const LevelCase& c : cases) {
    // Left out, typed as 0, typed as -0 and 0,0: the same bytes.
    for (const char* tilts : {"", " --tilt-a 0 --tilt-b 0", " --tilt-a -0 --tilt-b 0,0"}) {
      // A zero tilt must vanish completely, whatever its spelling: a minus sign kept from -0 would
      // show up in a comparison below. In 0,0 the comma is a decimal one, unlike in
      // --seam-allowance 8,5, where it separates two widths.
      const std::string args = std::string(c.args) + tilts;
      SCOPED_TRACE(args);
      const CliRun report = Cli(args);
      ASSERT_EQ(report.status, 0) << report.err;
      EXPECT_EQ(report.out, Read(golden + c.golden + ".txt"));
      const Written w = Run(args + " --scr --osmode 4133 --svg p.svg" + (c.dxf_and_json ? " --dxf p.dxf" : ""));
      ASSERT_EQ(w.status, 0) << w.err;
      EXPECT_EQ(w.files.at("p.svg"), Read(golden + c.golden + ".svg"));
      // The script's name is built from the dimensions, so it is looked up by its ending. The flag
      // makes sure that one was found, as the loop alone would pass with no script written.
      bool script = false;
      for (const auto& [name, bytes] : w.files) {
        if (!name.ends_with(".scr")) continue;
        script = true;
        EXPECT_EQ(bytes, Read(golden + c.golden + ".scr")) << name;
      }
      EXPECT_TRUE(script);
      if (!c.dxf_and_json) continue;
      EXPECT_EQ(w.files.at("p.dxf"), Read(golden + c.golden + ".dxf"));
      const CliRun json = Cli(args + " --json");
      ASSERT_EQ(json.status, 0) << json.err;
      EXPECT_EQ(json.out, Read(golden + c.golden + ".json"));
    }
  }
}

TEST_F(CliTest, CatalogueListsTheTilts) {
  const CliRun run = Cli("fittings --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  // The loops skip whatever does not match, so a missing fitting or parameter would go unnoticed
  // without this count.
  int found = 0;
  for (const auto& f : j["fittings"]) {
    if (f["id"] != "transition") continue;
    for (const auto& p : f["parameters"]) {
      if (p["name"] != "tilt-a" && p["name"] != "tilt-b") continue;
      ++found;
      EXPECT_EQ(p["kind"], "angle");
      // The default is listed as text, as it would be typed, not as a JSON number.
      EXPECT_EQ(p["default"], "0");
      EXPECT_NE(p["bounds"].get<std::string>().find("меньше 90°"), std::string::npos);
    }
  }
  EXPECT_EQ(found, 2);
}

TEST_F(CliTest, BothFormsTakeTheTiltsAndSayThem) {
  const std::string piece = "--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400";
  // This form gets the angle with a decimal comma and the next one with a point; since both
  // outputs are compared as a whole, the two spellings have to mean the same number.
  const CliRun named = Cli("transition " + piece + " --tilt-a 30 --tilt-b -12,5");
  ASSERT_EQ(named.status, 0) << named.err;
  // The line breaks at both ends pin the text down to a complete line. The angle is printed with a
  // point even though it was typed with a comma.
  EXPECT_NE(named.out.find("\nНаклон верха: вокруг A 30°; вокруг B -12.5°;\n"), std::string::npos) << named.out;
  const CliRun legacy = Cli(piece + " --tilt-a 30 --tilt-b -12.5");
  ASSERT_EQ(legacy.status, 0) << legacy.err;
  EXPECT_EQ(legacy.out, named.out);
  // Its files are named for the tilts too, apart from the level top's.
  const Written files = Run("transition " + piece + " --tilt-a 30 --tilt-b -12,5 --scr --osmode 4133");
  ASSERT_EQ(files.status, 0) << files.err;
  // The name joins bottom, top, A3, B3, H, S and then the two tilts with x; the 0.5 is the default
  // thickness, as the piece does not give one. Without the tilts in it, this script would
  // overwrite the one of the level piece.
  EXPECT_TRUE(files.files.count("600x500xd300x60x-40x400x0.5x30x-12.5.scr")) << files.out;
  // One tilt: only it is said.
  const CliRun one = Cli("transition " + piece + " --tilt-b 7.25");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.out.find("\nНаклон верха: вокруг B 7.25°;\n"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("вокруг A"), std::string::npos);
  const CliRun json = Cli("transition " + piece + " --tilt-a 30 --json");
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["tilt_a_deg"], 30.0);
  // A tilt that is zero is left out of the JSON, not written as 0.
  EXPECT_FALSE(j.contains("tilt_b_deg"));
  // The tilted top is not the level one.
  const CliRun level = Cli("transition " + piece + " --json");
  ASSERT_EQ(level.status, 0) << level.err;
  const auto k = nlohmann::json::parse(level.out);
  EXPECT_FALSE(k.contains("tilt_a_deg"));
  // A margin of 1000 mm² is far more than rounding could cause, so the tilt must really have
  // changed the shape and not just the text.
  EXPECT_GT(std::fabs(j["developed_area_mm2"].get<double>() - k["developed_area_mm2"].get<double>()), 1000.0);
}

TEST_F(CliTest, TiltsOutOfBoundsAreRefusedByName) {
  struct Case {
    std::string args, named;
  };
  // The limit itself is excluded, so exactly 90 is refused. The fourth and fifth angles are below
  // 90 and fail only with their sections: tilted 30° about its middle, a 1000 mm top drops by 500
  // × sin 30° = 250 mm at one end, with just 100 mm of height under it. The fifth top drops only
  // about 87 mm of 300, but its plane, carried on to the bottom's edge 1000 mm away, falls by 1732
  // mm.
  const Case cases[] = {
      {"transition --tilt-a 90", "tilt-a"},
      {"transition --tilt-b -95.5", "tilt-b"},
      {"transition --tilt-b abc", "tilt-b"},
      {"transition --bottom 600x500 --top 1000x200 --A3 0 --B3 0 --H 100 --tilt-b 30", "tilt-b"},
      {"--bottom 2000x2000 --top d200 --A3 0 --B3 0 --H 300 --tilt-a 60", "tilt-a"},
      // Not the rectangular fitting's.
      {"--tilt-a 10", "--tilt-a"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << "\n" << run.err;
  }
}

TEST_F(CliTest, BatchRowsTakeTiltColumns) {
  const std::string rows =
      "bottom,top,A3,B3,H,S,tilt-a,tilt-b\n"
      "600x500,d300,60,-40,400,0.5,,\n"
      "600x500,d300,60,-40,400,0.5,30,-12.5\n"
      "600x500,d300,60,-40,400,0.5,95,0\n";
  const CliRun run = Cli("transition --batch -", rows);
  EXPECT_NE(run.status, 0);  // the last row fails
  const std::vector<std::string> lines = Lines(run.out);
  // A header and three rows: the refused row keeps its line, like the others.
  ASSERT_EQ(lines.size(), 4u) << run.out << run.err;
  // The search for the name begins at the row's own 95, so it has to be found in the text after
  // the angle. If the row did not repeat the value, the start would be npos and the check would
  // fail.
  EXPECT_NE(lines[3].find("tilt-a", lines[3].find(",95,")), std::string::npos) << lines[3];
  // Each row as the same piece run alone.
  for (const auto& [line, tilts] : {std::pair{lines[1], std::string()},
                                    std::pair{lines[2], std::string(" --tilt-a 30 --tilt-b -12.5")}}) {
    // The single run does not give S and relies on its default being the 0.5 of the rows. Empty
    // tilt cells are matched with a command that has no tilt options at all.
    ExpectRowIsRunAlone(line, "transition --bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400" + tilts);
  }
}

TEST_F(CliTest, JobKeepsTheTilts) {
  // A version 3 job with the tilts, and one without them: level.
  const std::string tilted =
      R"({"format": "pertrak-job", "version": 3, "fitting": "transition", "parameters": )"
      R"({"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40", "H": "400", "tilt-a": "30", )"
      R"("tilt-b": "-12.5"}, "options": {}})";
  const std::string level =
      R"({"format": "pertrak-job", "version": 3, "fitting": "transition", "parameters": )"
      R"({"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40", "H": "400"}, "options": {}})";
  // The single quotes pass the JSON through the shell unchanged, which works as long as neither
  // text contains a single quote itself. Printing through %s keeps printf from interpreting
  // anything in it.
  ASSERT_EQ(Shell("printf '%s' '" + tilted + "' > t.pertrak-job && printf '%s' '" + level +
                  "' > l.pertrak-job").status,
            0);
  const std::string piece = "transition --bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400";
  const CliRun job = Cli("--job t.pertrak-job");
  ASSERT_EQ(job.status, 0) << job.err;
  // The job has to give the same report, character for character, as its parameters typed as
  // options.
  EXPECT_EQ(job.out, Cli(piece + " --tilt-a 30 --tilt-b -12.5").out);
  const CliRun flat = Cli("--job l.pertrak-job");
  ASSERT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(flat.out, Cli(piece).out);
  // The command line's tilt over the job's.
  const CliRun over = Cli("--job t.pertrak-job --tilt-a 10");
  ASSERT_EQ(over.status, 0) << over.err;
  // Only the tilt named on the command line is replaced: tilt-a goes from 30 to 10 while tilt-b
  // stays at the -12.5 of the job.
  EXPECT_EQ(over.out, Cli(piece + " --tilt-a 10 --tilt-b -12.5").out);
}

}  // namespace
