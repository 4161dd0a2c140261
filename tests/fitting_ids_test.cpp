// A new fitting is a change to the core alone: the front ends (the window,
// the command line, the page) walk the catalogue and never name a
// fitting. Only the command line's mapping of its older forms names one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

namespace fs = std::filesystem;

// The files under `folder` a front end is built from: sources, headers,
// scripts and pages, not its tests or installed packages.
std::vector<fs::path> FrontEndFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "node_modules" || name == "tests")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() &&
        (ext == ".cpp" || ext == ".h" || ext == ".ts" || ext == ".mjs" || ext == ".js" || ext == ".html")) {
      files.push_back(it->path());
    }
  }
  return files;
}

// Whether `text` holds `id` as a string: "id" in C++; "id", 'id' or `id`
// in a script or a page.
bool NamesId(const std::string& text, const std::string& id, bool script) {
  for (char quote : {'"', '\'', '`'}) {
    if (!script && quote != '"') continue;
    if (text.find(quote + id + quote) != std::string::npos) return true;
  }
  return false;
}

TEST(FittingIdsTest, OnlyTheCommandLinesOlderFormsNameAFitting) {
  std::vector<std::string> ids = {"rectangular", "general"};  // the ids older jobs and requests used
  for (const Fitting& f : FittingCatalogue()) ids.push_back(f.info.id);
  const fs::path source(PERTRAK_SOURCE_DIR);
  std::set<std::string> naming;
  for (const char* folder : {"app", "cli", "web"}) {
    for (const fs::path& file : FrontEndFiles(source / folder)) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      for (const std::string& id : ids) {
        const std::string ext = file.extension().string();
        if (NamesId(text.str(), id, ext != ".cpp" && ext != ".h")) naming.insert(fs::relative(file, source).generic_string() + ": " + id);
      }
    }
  }
  std::set<std::string> allowed;
  for (const std::string& naming_file : naming) {
    if (naming_file.rfind("cli/legacy_forms.", 0) == 0) allowed.insert(naming_file);
  }
  for (const std::string& n : allowed) naming.erase(n);
  EXPECT_TRUE(naming.empty()) << [&] {
    std::string list;
    for (const std::string& n : naming) list += "\n  " + n;
    return "front-end files that name a fitting:" + list;
  }();
  EXPECT_FALSE(allowed.empty()) << "the command line's older forms map to the catalogue in cli/legacy_forms";
}

}  // namespace
}  // namespace pertrak
