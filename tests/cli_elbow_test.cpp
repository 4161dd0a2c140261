// The segmented elbow on the command line, taken from the catalogue
// alone: its help and its place in the list, its JSON against the round
// elbow's closed forms, its files, and a batch of its rows among others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tests/cli_fixture.h"

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;
using pertrak::testing::Written;

// These tests run the elbow as a user would, through the command line, and judge it by exit
// status, output text, JSON and files written. The expected geometry is worked out afresh from the
// section, angle, gores and radius, so it shares no code with the program. Tests that read a
// result assert the status first, since a failed run has nothing to parse. Later tests reuse the
// same d400, 90 degree, five-gore elbow for files and batch rows.
constexpr double kDegree = std::numbers::pi / 180;

TEST_F(CliTest, ElbowHelpListsItsParametersAndOptions) {
  const CliRun run = Cli("elbow --help");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* flag : {"--section", "--to", "--angle", "--gores", "--radius", "--S", "--seam", "--divisions",
                           "--dims", "--seam-allowance", "--bottom-allowance", "--top-allowance", "--rotate", "--sheet",
                           "--json", "--dxf", "--svg", "--pdf", "--scr"}) {
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
  }
  // The space after "--bottom" matters: without it the search would hit --bottom-allowance, which
  // the elbow must list.
  for (const char* flag : {"--pieces", "--bench", "--H ", "--bottom "}) {
    EXPECT_EQ(run.out.find(flag), std::string::npos) << flag;
  }
  const CliRun list = Cli("fittings --json");
  ASSERT_EQ(list.status, 0) << list.err;
  const auto j = nlohmann::json::parse(list.out);
  // Counting the matches makes a missing elbow fail too; the loop alone would pass with nothing
  // checked.
  int found = 0;
  for (const auto& f : j["fittings"]) {
    if (f["id"] != "elbow") continue;
    ++found;
    EXPECT_EQ(f["options"], nlohmann::json::array({"strips", "turn", "sheet"}));
    EXPECT_EQ(f["parameters"].size(), 9u);
    EXPECT_TRUE(f["schematic"].get<bool>());
  }
  EXPECT_EQ(found, 1);
}

// A round elbow of one section: its centreline R x angle, its throat and
// heel 2 (N - 1) (R -+ r) tan(beta / 2), its area the mean line's length
// times the axes, and the strip its gores nest on as wide as that length.
TEST_F(CliTest, ElbowJsonHasTheRoundElbowsClosedForms) {
  struct Case {
    double D, angle;
    int gores;
    double R, S;
  };
  // The second case has an angle that does not divide evenly (62.5 / 3) and a radius unequal to
  // the diameter, so formulas that agree only for round numbers are caught.
  for (const Case& c : {Case{400, 90, 5, 400, 0.5}, Case{315, 62.5, 4, 377.7, 0.7}}) {
    char args[200];
    std::snprintf(args, sizeof args, "elbow --section d%g --angle %g --gores %d --radius %g --S %g --json", c.D,
                  c.angle, c.gores, c.R, c.S);
    SCOPED_TRACE(args);
    const CliRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    // The end gores are halves, so N gores make N - 1 full steps: 90 / 4 = 22.5 degrees for the
    // first case. The radius is the mean line's, (400 - 0.5) / 2 = 199.75. Here beta is in
    // radians, while the JSON gives degrees.
    const double r = (c.D - c.S) / 2, beta = c.angle / (c.gores - 1) * kDegree;
    // For the first case 8 * 400 * tan(11.25°) = 636.52, slightly more than the arc of 628.32,
    // because the gores' axes are tangents to it.
    const double axes = 2 * (c.gores - 1) * c.R * std::tan(beta / 2), round = 2 * std::numbers::pi * r;
    EXPECT_EQ(j["engine"], "general");
    EXPECT_TRUE(j["to"].is_null());
    EXPECT_EQ(j["gores"], c.gores);
    EXPECT_TRUE(j["seam_deg"].is_null());
    EXPECT_NEAR(j["beta_deg"].get<double>(), c.angle / (c.gores - 1), 1e-12);
    EXPECT_NEAR(j["centreline_mm"].get<double>(), c.R * c.angle * kDegree, 1e-9);
    EXPECT_NEAR(j["throat_mm"].get<double>(), 2 * (c.gores - 1) * (c.R - r) * std::tan(beta / 2), 1e-9);
    EXPECT_NEAR(j["heel_mm"].get<double>(), 2 * (c.gores - 1) * (c.R + r) * std::tan(beta / 2), 1e-9);
    EXPECT_NEAR(j["strip"]["width_mm"].get<double>(), round, 1e-9);
    EXPECT_NEAR(j["strip"]["length_mm"].get<double>(), axes, 1e-9);
    EXPECT_TRUE(j["strip"]["nested"].get<bool>());
    // The tolerance is relative, as the area is near 800,000 mm2, far larger than the lengths
    // above.
    EXPECT_NEAR(j["developed_area_mm2"].get<double>(), round * axes, 1e-9 * round * axes);
    ASSERT_EQ(j["pieces"].size(), static_cast<std::size_t>(c.gores));
    for (std::size_t k = 0; k < j["pieces"].size(); ++k) {
      const auto& gore = j["pieces"][k]["gore"];
      EXPECT_EQ(gore["half"].get<bool>(), k == 0 || k + 1 == j["pieces"].size());
      // Seams alternate between opposite sides, so neighbouring gores never have theirs in line.
      EXPECT_EQ(gore["seam_deg"].get<double>(), k % 2 == 0 ? 180.0 : 0.0);
    }
    EXPECT_EQ(j["report"][0].get<std::string>().rfind("Отвод из сегментов: сечение d", 0), 0u);
  }
}

TEST_F(CliTest, ElbowWritesEveryFile) {
  const std::string piece = "elbow --section d400 --angle 90 --gores 5 --radius 400";
  const Written w = Run(piece + " --scr --osmode 4133 --dxf p.dxf --svg p.svg --pdf p.pdf");
  ASSERT_EQ(w.status, 0) << w.err;
  // No thickness is given, so the 0.5 ending the name is the default; the other parts follow the
  // order section, angle, gores, radius.
  const std::string scr = "d400x90x5x400x0.5.scr";
  ASSERT_TRUE(w.files.count(scr)) << w.out;
  EXPECT_NE(w.files.at(scr).find("_pline"), std::string::npos);
  EXPECT_NE(w.files.at(scr).find("4133"), std::string::npos);
  EXPECT_NE(w.files.at("p.dxf").find("LWPOLYLINE"), std::string::npos);
  EXPECT_NE(w.files.at("p.svg").find("<svg"), std::string::npos);
  // The template as a reader sees it: its title, the gores' blanks and
  // the strip they nest on.
  EXPECT_NE(w.files.at("p.pdf").find("Отвод d400, 90°, 5 зв., R 400"), std::string::npos);
  EXPECT_NE(w.files.at("p.pdf").find("Заготовки: #1"), std::string::npos);
  // These are the closed forms of the JSON test, rounded: 2 pi * 199.75 = 1255.07 by 636.52.
  EXPECT_NE(w.files.at("p.pdf").find("Полоса 1255.07 × 636.52"), std::string::npos);
  const CliRun alone = Cli(piece);
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(Lines(w.out).front(), Lines(alone.out).front());
}

TEST_F(CliTest, ElbowRowsInAMixedBatch) {
  // The header joins both fittings' columns, and a row leaves empty those it does not use.
  const std::string rows =
      "fitting,section,angle,gores,radius,to,H,top-angle\n"
      "elbow,d400,90,5,400,,,\n"
      "mitre,d400,,,,,500,30\n"
      "elbow,500x300,60,4,700,400x300,,\n"
      "elbow,d400,90,5,150,,,\n";
  const CliRun run = Cli("--batch -", rows);
  EXPECT_NE(run.status, 0);  // the last row fails
  const std::vector<std::string> lines = Lines(run.out);
  // The header and four rows: the failed row still gets its line.
  ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
  // The search starts at the echoed cell 150, so "radius" must come after it, in the error text.
  // If the cell is absent, the search starts past the end and the check fails.
  EXPECT_NE(lines[4].find("radius", lines[4].find(",150,")), std::string::npos) << lines[4];
  for (const auto& [line, args] :
       {std::pair{lines[1], std::string("--section d400 --angle 90 --gores 5 --radius 400")},
        std::pair{lines[3], std::string("--section 500x300 --to 400x300 --angle 60 --gores 4 --radius 700")}}) {
    ExpectRowIsRunAlone(line, "elbow " + args);
  }
}

TEST_F(CliTest, ElbowRefusesByName) {
  struct Case {
    std::string args, named;
  };
  // With 180 degrees and 2 gores the single step is 180, whose half has no finite tangent; the
  // refusal must name the gores, not the angle.
  const Case cases[] = {
      {"elbow --angle 200", "angle"},   {"elbow --gores 41", "gores"}, {"elbow --angle 180 --gores 2", "gores"},
      {"elbow --radius 199", "radius"}, {"elbow --to 400x", "to"},     {"elbow --pieces 2", "--pieces"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << "\n" << run.err;
  }
}

}  // namespace
