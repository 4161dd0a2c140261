// The duct cut at an angle on the command line, taken from the catalogue
// alone: its help, its JSON against the round duct's closed forms, its
// files, a batch of its rows among others, a job, and its refusals by name.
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

constexpr double kDegree = std::numbers::pi / 180;

// The length of an ellipse of half axes p and q: Ramanujan's second
// formula, far closer than a hundredth of a millimetre for these.
double EllipseLength(double p, double q) {
  const double h = (p - q) * (p - q) / ((p + q) * (p + q));
  return std::numbers::pi * (p + q) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

TEST_F(CliTest, MitreHelpListsItsParametersAndOptions) {
  const CliRun run = Cli("mitre --help");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* flag : {"--section", "--H", "--bottom-angle", "--top-angle", "--S", "--seam", "--divisions",
                           "--dims", "--seam-allowance", "--bottom-allowance", "--top-allowance", "--rotate",
                           "--sheet", "--json", "--dxf", "--svg", "--pdf", "--scr"}) {
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
  }
  for (const char* flag : {"--pieces", "--bench", "--A3", "--bottom "}) {
    EXPECT_EQ(run.out.find(flag), std::string::npos) << flag;
  }
  const CliRun list = Cli("fittings --json");
  ASSERT_EQ(list.status, 0) << list.err;
  const auto j = nlohmann::json::parse(list.out);
  int found = 0;
  for (const auto& f : j["fittings"]) {
    if (f["id"] != "mitre") continue;
    ++found;
    EXPECT_EQ(f["options"], nlohmann::json::array({"strips", "turn", "sheet"}));
    EXPECT_EQ(f["parameters"].size(), 8u);
    EXPECT_TRUE(f["schematic"].get<bool>());
  }
  EXPECT_EQ(found, 1);
}

// A round duct cut at one end: its bottom edge is the circle, its top the
// ellipse r / cos(t) by r, its area the circle's length times H, its
// sides H +- r tan(t).
TEST_F(CliTest, MitreJsonHasTheRoundDuctsClosedForms) {
  struct Case {
    double D, H, top, S;
  };
  for (const Case& c : {Case{400, 500, 30, 0.5}, Case{315, 420.5, -47.25, 0.7}}) {
    char args[200];
    std::snprintf(args, sizeof args, "mitre --section d%g --H %g --top-angle %g --S %g --seam 200.5 --json", c.D,
                  c.H, c.top, c.S);
    SCOPED_TRACE(args);
    const CliRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    const double r = (c.D - c.S) / 2, t = c.top * kDegree;
    EXPECT_EQ(j["engine"], "general");
    EXPECT_EQ(j["section"], "d" + std::to_string(static_cast<int>(c.D)));
    EXPECT_EQ(j["top_angle_deg"], c.top);
    EXPECT_EQ(j["bottom_angle_deg"], 0.0);
    EXPECT_NEAR(j["sides_mm"]["plus_a"].get<double>(), c.H + r * std::tan(t), 1e-9);
    EXPECT_NEAR(j["sides_mm"]["minus_a"].get<double>(), c.H - r * std::tan(t), 1e-9);
    ASSERT_EQ(j["pieces"].size(), 1u);
    const auto& piece = j["pieces"][0];
    EXPECT_NEAR(piece["edge_lengths_mm"]["bottom"].get<double>(), 2 * std::numbers::pi * r, 0.01);
    EXPECT_NEAR(piece["edge_lengths_mm"]["top"].get<double>(), EllipseLength(r / std::cos(t), r), 0.01);
    const double area = 2 * std::numbers::pi * r * c.H;
    EXPECT_NEAR(j["developed_area_mm2"].get<double>(), area, 1e-9 * area);
    EXPECT_NEAR(piece["developed_area_mm2"].get<double>(), area, 1e-9 * area);
    EXPECT_GT(piece["edges"]["top"].size(), 24u);
    EXPECT_EQ(j["report"][0].get<std::string>().rfind("Патрубок со срезами под углом: сечение d", 0), 0u);
  }
}

TEST_F(CliTest, MitreWritesEveryFile) {
  const std::string piece = "mitre --section 500x300r40 --H 600 --bottom-angle -20 --top-angle 35,5 --seam 200.5";
  const Written w = Run(piece + " --scr --osmode 4133 --dxf p.dxf --svg p.svg --pdf p.pdf");
  ASSERT_EQ(w.status, 0) << w.err;
  const std::string scr = "500x300r40x600x-20x35.5x0.5.scr";
  ASSERT_TRUE(w.files.count(scr)) << w.out;
  EXPECT_NE(w.files.at(scr).find("_pline"), std::string::npos);
  EXPECT_NE(w.files.at(scr).find("4133"), std::string::npos);
  EXPECT_NE(w.files.at("p.dxf").find("LWPOLYLINE"), std::string::npos);
  EXPECT_NE(w.files.at("p.svg").find("<svg"), std::string::npos);
  // The template as a reader sees it: its title and blank.
  EXPECT_NE(w.files.at("p.pdf").find("500x300r40 H 600, -20°/35.5°"), std::string::npos) << w.files.at("p.pdf");
  EXPECT_NE(w.files.at("p.pdf").find("Заготовка"), std::string::npos);
  // The report the files came with is the one printed alone.
  const CliRun alone = Cli(piece);
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(Lines(w.out).front(), Lines(alone.out).front());
}

TEST_F(CliTest, MitreRowsInAMixedBatch) {
  const std::string rows =
      "fitting,section,H,bottom-angle,top-angle,seam,bottom,top\n"
      "mitre,d400,500,0,30,,,\n"
      "transition,,400,,,,600x500,d300\n"
      "mitre,500x300,700,20,-35,200.5,,\n"
      "mitre,d400,500,0,95,,,\n";
  const CliRun run = Cli("--batch -", rows);
  EXPECT_NE(run.status, 0);  // the last row fails
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
  EXPECT_NE(lines[4].find("top-angle", lines[4].find(",95,")), std::string::npos) << lines[4];
  // Each good mitre row as the same duct run alone.
  for (const auto& [line, args] :
       {std::pair{lines[1], std::string("--section d400 --H 500 --top-angle 30")},
        std::pair{lines[3], std::string("--section 500x300 --H 700 --bottom-angle 20 --top-angle -35 --seam 200.5")}}) {
    ExpectRowIsRunAlone(line, "mitre " + args);
  }
}

TEST_F(CliTest, MitreJobRunsAsTyped) {
  const std::string job =
      R"({"format": "pertrak-job", "version": 3, "fitting": "mitre", "parameters": )"
      R"({"section": "o600x300", "H": "450", "bottom-angle": "15", "top-angle": "-22.5"}, "options": {}})";
  ASSERT_EQ(Shell("printf '%s' '" + job + "' > m.pertrak-job").status, 0);
  const CliRun run = Cli("--job m.pertrak-job");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Cli("mitre --section o600x300 --H 450 --bottom-angle 15 --top-angle -22.5").out);
}

TEST_F(CliTest, MitreRefusesByName) {
  struct Case {
    std::string args, named;
  };
  const Case cases[] = {
      {"mitre --top-angle 90", "top-angle"},
      {"mitre --bottom-angle -91", "bottom-angle"},
      {"mitre --section d400 --H 100 --top-angle 45", "H"},
      {"mitre --section 400x", "section"},
      {"mitre --pieces 2", "--pieces"},
      {"mitre --tilt-a 3", "--tilt-a"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << "\n" << run.err;
  }
}

}  // namespace
