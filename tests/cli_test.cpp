// Runs pertrak-cli as a user would and checks its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "geometry/calculation.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out, err;
};

class CliTest : public ::testing::Test {
 protected:
  // Runs the program in the test's folder with the given arguments (already
  // quoted for the shell).
  CliRun Cli(const std::string& args, const std::string& input = "") {
    const fs::path out = dir_ / ".out", err = dir_ / ".err", in = dir_ / ".in";
    std::ofstream(in) << input;
    const std::string command = "cd '" + dir_.path().string() + "' && '" PERTRAK_CLI
                                "' " + args + " <'" + in.string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
    fs::remove(out);
    fs::remove(err);
    fs::remove(in);
    return run;
  }
  static std::string Read(const fs::path& p) { return pertrak::testing::ScratchDir::Read(p); }
  pertrak::testing::ScratchDir dir_{"pertrak-cli"};
};

TEST_F(CliTest, JsonReadsBackToTheSameDoubles) {
  const CliRun run = Cli("--json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  const pertrak::Calculation c =
      pertrak::OpredTipaRazv(*pertrak::CheckInput({}).accepted);
  EXPECT_EQ(j["dims"]["A1"].get<double>(), c.dims.A1);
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
  EXPECT_NEAR(j["blank_area_mm2"].get<double>(), c.layout.G1 * c.layout.G2, 1e-6);
  EXPECT_NEAR(j["mass_kg"]["pattern"]["steel"].get<double>(), 2.062, 0.0005);
  EXPECT_FALSE(j.contains("script_file"));
}

TEST_F(CliTest, PlainOutputIsWhatTheWindowShows) {
  const CliRun run = Cli("--A3 0 --B3 0");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 13);
  EXPECT_EQ(run.out.find("(M): M_0= "), run.out.find('\n', run.out.find('\n') + 1) + 1);
}

struct StatusCase {
  std::string args;
  int status;
  std::string err;  // expected start of standard error
};

TEST_F(CliTest, ExitStatusAndMessage) {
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
  for (const StatusCase& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args;
  }
}

TEST_F(CliTest, ScriptFileTakesTheSettingsLine) {
  std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << "175\r\n";
  CliRun run = Cli("--scr --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string name = "300x0.5x500x600x200x150x80x100.scr";
  EXPECT_EQ(nlohmann::json::parse(run.out)["script_file"], name);
  std::string content = Read(dir_ / name);
  EXPECT_EQ(content.substr(content.size() - 14), "_osmode\r\n175\r\n");

  run = Cli("--scr --osmode 4133 --H 310");
  ASSERT_EQ(run.status, 0) << run.err;
  content = Read(dir_ / "310x0.5x500x600x200x150x80x100.scr");
  EXPECT_EQ(content.substr(content.size() - 15), "_osmode\r\n4133\r\n");
  EXPECT_NE(run.out.find("310x0.5x500x600x200x150x80x100.scr\n"), std::string::npos);
}

TEST_F(CliTest, FailedScriptWriteExitsWithFour) {
  const fs::path target = dir_ / "300x0.5x500x600x200x150x80x100.scr";
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms::owner_read);
  const CliRun run = Cli("--scr --osmode 1");
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(Read(target), "old");
}

TEST_F(CliTest, BatchFromStandardInputWithFilesPerRow) {
  fs::create_directory(dir_ / "dxf");
  const std::string csv =
      "H,S,A1,B1,A2,B2,A3,B3\n"
      "300,0.5,500,600,200,150,80,100\n"
      "300,0.5,500,600,500,600,0,0\n";
  CliRun run = Cli("--batch - --scr --osmode 7 --dxf dxf", csv);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  EXPECT_TRUE(run.err.empty()) << run.err;  // no progress line off a terminal
  for (const char* name : {"300x0.5x500x600x200x150x80x100", "300x0.5x500x600x500x600x0x0"}) {
    EXPECT_TRUE(fs::exists(dir_ / (std::string(name) + ".scr"))) << name;
    EXPECT_TRUE(fs::exists(dir_ / "dxf" / (std::string(name) + ".dxf"))) << name;
  }

  std::ofstream(dir_ / "pieces.csv") << csv << "300,0.5,500,499,200,150,80,100\n";
  run = Cli("--batch pieces.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);
  EXPECT_NE(run.out.find("B1: "), std::string::npos);

  EXPECT_EQ(Cli("--batch missing.csv").status, 2);
  EXPECT_EQ(Cli("--batch - --dxf no-such-folder", csv).status, 2);
}

TEST_F(CliTest, ShopFloorFilesForOnePiece) {
  const CliRun run = Cli("--dxf p.dxf --svg p.svg --pdf p.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"p.dxf", "p.svg", "p.pdf"}) {
    EXPECT_GT(fs::file_size(dir_ / name), 1000u) << name;
  }
  EXPECT_EQ(Cli("--pdf no-such-folder/p.pdf").status, 4);
}

}  // namespace
