// Runs pertrak-cli as a user would, in a fresh folder, and keeps what it
// wrote (the files it left too, a PDF as a reader sees it) and its exit
// status; checks a run against the status and message it must end with.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scratch_dir.h"

namespace pertrak::testing {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out, err;
};

// A run and how it must end: its exit status and the start of its
// standard error.
struct StatusCase {
  std::string args;
  int status;
  std::string err;
};

// Everything one run writes: its status, standard output and error, and
// every file it left in the test's folder but jobs (a PDF as seen, see
// SeePdf).
struct Written {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;
  bool operator==(const Written&) const = default;
};

class CliTest : public ::testing::Test {
 protected:
  // Runs the program in the test's folder with the given arguments (already
  // quoted for the shell).
  CliRun Cli(const std::string& args, const std::string& input = "",
             const std::string& environment = "") {
    const fs::path in = dir_ / ".in";
    std::ofstream(in) << input;
    return Shell(environment + " '" PERTRAK_CLI "' " + args + " <'" + in.string() + "'");
  }
  // Runs a shell command line in the test's folder; $CLI names the program.
  CliRun Shell(const std::string& line) {
    const fs::path out = dir_ / ".out", err = dir_ / ".err", in = dir_ / ".in";
    // Through bash, so that lines may quote bytes as $'\xff'.
    const fs::path script = dir_ / ".line.sh";
    std::ofstream(script) << "cd '" << dir_.path().string() << "' && CLI='" PERTRAK_CLI "' && { "
                          << line << "; } >'" << out.string() << "' 2>'" << err.string() << "'\n";
    const std::string command = "bash '" + script.string() + "'";
    const int raw = std::system(command.c_str());
    CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
    fs::remove(out);
    fs::remove(err);
    fs::remove(in);
    fs::remove(script);
    return run;
  }
  // Runs `c.args` and checks that it ends as `c` says; returns the run for
  // further checks.
  CliRun CliEnds(const StatusCase& c) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args << "\n" << run.err;
    return run;
  }
  // The PDF `name` in the test's folder as a reader sees it: its text as
  // standard output, and the md5 of its pages drawn at 20 dpi in grey as
  // standard error (its bytes change from run to run, since its font
  // subsets get fresh names).
  CliRun SeePdf(const std::string& name) {
    return Shell("pdftotext -layout '" + name + "' - && mkdir -p pages && pdftoppm -r 20 -gray '" + name +
                 "' pages/p && cat pages/*.pgm | md5sum | cut -d' ' -f1 >&2 && rm -r pages");
  }
  // Runs the program as Cli does and takes everything it wrote, removing
  // the files it left.
  Written Run(const std::string& args, const std::string& input = "") {
    Written w;
    const CliRun run = Cli(args, input);
    w.status = run.status;
    w.out = run.out;
    w.err = run.err;
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.path())) found.push_back(entry.path());
    for (const fs::path& path : found) {
      const std::string name = path.filename().string();
      if (name.ends_with(".pertrak-job")) {
        // The job read, not written.
      } else if (name.ends_with(".pdf")) {
        const CliRun seen = SeePdf(name);
        EXPECT_EQ(seen.status, 0) << seen.err;
        w.files[name] = seen.out + seen.err;
      } else {
        w.files[name] = Read(path);
      }
      fs::remove(path);
    }
    return w;
  }
  // The files in the test's folder whose names end in `suffix`.
  std::vector<std::string> FilesEndingIn(const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.size() >= suffix.size() && name.ends_with(suffix)) names.push_back(name);
    }
    return names;
  }
  static std::string Read(const fs::path& p) { return ScratchDir::Read(p); }
  // The lines of a text, without their ends.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
      lines.push_back(text.substr(at, next - at));
    }
    return lines;
  }
  // A batch's row line holds the developed area of `command` run alone.
  void ExpectRowIsRunAlone(const std::string& row, const std::string& command) {
    const CliRun one = Cli(command + " --json");
    ASSERT_EQ(one.status, 0) << one.err;
    const auto j = nlohmann::json::parse(one.out);
    char area[64];
    std::snprintf(area, sizeof area, ",%.2f,", j["developed_area_mm2"].get<double>());
    EXPECT_NE(row.find(area), std::string::npos) << row << " " << area;
  }
  ScratchDir dir_{"pertrak-cli"};
};

}  // namespace pertrak::testing
