// pertrak-cli: the calculation without a window.
//
// Exit status: 0 done, 1 an input was rejected, 2 usage error, 3 the
// geometry failed, 4 a file could not be written.
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "app/errors.h"
#include "app/input_check.h"
#include "app/settings_file.h"
#include "cli/json_result.h"
#include "geometry/calculation.h"
#include "output/file_write.h"
#include "output/report.h"
#include "output/script_file.h"

namespace {

using namespace pertrak;

enum ExitCode { kOk = 0, kRejected = 1, kUsage = 2, kGeometry = 3, kWrite = 4 };

// A carriage return in a message is a line break for the terminal.
std::string ShowBreaks(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

struct Options {
  FieldTexts texts;
  bool json = false;
  bool scr = false;
  std::optional<std::string> osmode;
};

int Run(const Options& options) {
  const InputCheck check = CheckInput(options.texts);
  if (check.failure) {
    std::cerr << FieldName(check.failure->field) << ": "
              << ShowBreaks(check.failure->message) << "\n";
    return kRejected;
  }
  const AcceptedInput& input = *check.accepted;

  std::optional<Calculation> calculation;
  std::optional<Report> report;
  try {
    calculation = Calculate(input);
    report = MakeReport(*calculation);
  } catch (const Error& e) {
    std::cerr << e.what() << "\n";
    return kGeometry;
  }

  std::optional<std::string> script_name;
  if (options.scr) {
    std::string osmode;
    if (options.osmode) {
      osmode = *options.osmode;
    } else {
      const SettingsRead settings = ReadSettingsFile(kSettingsFileName);
      if (!settings.found) {
        std::cerr << kSettingsFileName
                  << " not found in the current directory; give --osmode TEXT"
                  << "\n";
        return kUsage;
      }
      osmode = settings.osmode;
    }
    const ScriptFile file = MakeScriptFile(
        options.texts, calculation->layout,
        calculation->model.lengths.M_0, osmode);
    const WriteResult written = WriteFileAtomically(file.name, file.content);
    if (!written.ok) {
      std::cerr << written.error << "\n";
      return kWrite;
    }
    script_name = file.name;
  }

  if (options.json) {
    auto j = cli::ResultJson(*calculation, *report, input.credit_fired);
    if (script_name) j["script_file"] = *script_name;
    std::cout << j.dump(2) << "\n";
  } else {
    std::cout << report->g1_label << "\n" << report->g2_label << "\n";
    for (const std::string& line : report->lines) std::cout << line << "\n";
    if (script_name) std::cout << *script_name << "\n";
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pertrak: the flat pattern of an oblique rectangular transition piece"};
  Options options;
  FieldTexts& t = options.texts;
  app.add_option("--H", t.H, "height of the piece, mm")->capture_default_str();
  app.add_option("--S", t.S, "sheet thickness, mm")->capture_default_str();
  app.add_option("--A1", t.A1, "bottom section side along A, mm")->capture_default_str();
  app.add_option("--B1", t.B1, "bottom section side along B, mm")->capture_default_str();
  app.add_option("--A2", t.A2, "top section side along A, mm")->capture_default_str();
  app.add_option("--B2", t.B2, "top section side along B, mm")->capture_default_str();
  app.add_option("--A3", t.A3, "shift of the top section along A, mm")->capture_default_str();
  app.add_option("--B3", t.B3, "shift of the top section along B, mm")->capture_default_str();
  app.add_flag("--json", options.json, "print the whole result as JSON");
  app.add_flag("--scr", options.scr, "write the AutoCAD script into the current directory");
  app.add_option("--osmode", options.osmode,
                 "object-snap mode the script restores (default: first line of Kiv_ini.txt)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? kOk : kUsage;
  }
  return Run(options);
}
