// Runs pertrak-cli as a user would, in a fresh folder, and keeps what it
// wrote and its exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"

namespace pertrak::testing {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out, err;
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
  ScratchDir dir_{"pertrak-cli"};
};

}  // namespace pertrak::testing
