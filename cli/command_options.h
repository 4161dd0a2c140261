// The options pertrak-cli shares between its forms: the shop options read
// by the core's own readers, the outputs, and what happens between parsing
// and running (the settings file's object-snap mode, the painting Qt needs).
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "cli/outputs.h"
#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak::cli {

enum ExitCode { kOk = 0, kRejected = 1, kUsage = 2, kGeometry = 3, kWrite = 4 };

// What a command line asks for, beside the fitting's own texts.
struct CommandLine {
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  ShopOptions shop;
  RunFlags flags;  // --bench, --checks
  bool json = false;
  std::optional<std::string> osmode;
  std::string batch;
  std::string job_path;
  OutputTargets targets;
  // The Russian line after a refused option, printed under the parser's
  // message.
  std::string refused_russian;
  // --connectors: the table of connectors the names are read from (the
  // settings folder's, or the defaults, when not given).
  std::string connectors_file;
};

// An option whose text goes through `parse`, which returns what the option
// accepts when the text is refused (empty when it reads). A refused text
// is a usage error naming the option, with its line in Russian (the
// option's own, followed by `russian_extra`).
CLI::Option* AddReadOption(CLI::App& app, CommandLine& line, const std::string& name,
                           const std::string& help, std::function<std::string(const std::string&)> parse,
                           std::string russian_extra = {});

// The shop options, one call per name of kShopOptionNames ("strips" adds
// three options; "bench" adds --bench, --checks and --card).
void AddPiecesOption(CLI::App& app, CommandLine& line);
void AddStripOptions(CLI::App& app, CommandLine& line);
void AddTurnOption(CLI::App& app, CommandLine& line);
void AddSheetOption(CLI::App& app, CommandLine& line);
void AddBenchFlags(CLI::App& app, CommandLine& line);  // --bench, --checks
void AddCardOption(CLI::App& app, CommandLine& line);

// The outputs, in pieces so that the legacy form keeps its order of help.
void AddJsonFlag(CLI::App& app, CommandLine& line);
// --lang ru|en: the language of the report, the drawings and the paper.
void AddLanguageOption(CLI::App& app, CommandLine& line);
// --units mm|in and --fraction 8|16|32|64|decimal: the unit lengths are
// typed and printed in, and how inches are rounded when printed.
void AddUnitOptions(CLI::App& app, CommandLine& line);
// The unit --units asks for in argv, read before the parse so that the
// shop options' widths read in it wherever --units stands; millimetres
// without one or with one that does not read.
LengthUnit UnitAsked(int argc, const char* const* argv);
// The language --lang asks for in argv[0..argc), read before the parse so
// that the help is in it too; Russian without one or with one that does
// not read (which the parse then refuses).
Language LanguageAsked(int argc, const char* const* argv);
void AddScriptOptions(CLI::App& app, CommandLine& line);  // --scr, --osmode
void AddDrawingOptions(CLI::App& app, CommandLine& line);  // --dxf, --svg, --pdf
void AddPdfPagesOption(CLI::App& app, CommandLine& line);
void AddJobOption(CLI::App& app, CommandLine& line);
void AddBatchOptions(CLI::App& app, CommandLine& line);  // --batch, --jobs

// The connectors named on the command line or kept by a job, read from
// the table (--connectors, or the settings folder's connectors.json when
// there is one, or the defaults), their strips put into the shop options.
// The table is read too for a batch, whose rows may name connectors. An
// exit status when the program ends here: a name and a width for the same
// edge, a name not in the table or for the other place (usage), a table
// that does not read (refused).
std::optional<int> SettleConnectors(const CLI::App& app, CommandLine& line);

// The shop options of a job, `from`, put into `to` where the command line
// `app` gave none of its own.
void TakeJobOptions(const CLI::App& app, const ShopOptions& from, ShopOptions& to);

// Parses argv[1..] into `app`; an exit status when the program ends here
// (--help, or a usage error already reported).
std::optional<int> ParseArguments(CLI::App& app, const CommandLine& line, int argc, const char* const* argv);

// Everything after parsing that every form does before it runs: the
// batch flag and the watch on the targets, the card bringing the bench,
// the object-snap mode. An exit status when the program ends here.
std::optional<int> SettleOutputs(CommandLine& line, const TemporaryFileWatch* watch);

// The painting SVG and PDF need, while it lives (nothing when no output
// needs it).
std::shared_ptr<void> StartPainting(const OutputTargets& targets);

// Flushes standard output; false, with the system's reason, when it failed.
bool StandardOutputWritten();

}  // namespace pertrak::cli
