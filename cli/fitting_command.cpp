#include "cli/fitting_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/batch_run.h"
#include "cli/command_options.h"
#include "cli/fitting_run.h"
#include "cli/legacy_forms.h"
#include "export/catalogue_json.h"
#include "export/connector_table.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/fitting_catalogue.h"
#include "output/parameter_text.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/job_file.h"
#endif

namespace pertrak::cli {

namespace {

// The options each shop option of the catalogue brings, as typed.
std::vector<std::string> OptionFlags(std::string_view option) {
  // These lists feed the printed catalogue, while AddShopOptions does the registering; a flag
  // added to one has to be added to the other. An unknown name gives an empty list and so prints
  // nothing.
  if (option == "pieces") return {"--pieces"};
  if (option == "strips") {
    return {"--seam-allowance", "--bottom-allowance", "--top-allowance", "--seam-connector", "--bottom-connector",
            "--top-connector", "--connectors"};
  }
  if (option == "turn") return {"--rotate"};
  if (option == "sheet") return {"--sheet"};
  if (option == "bench") return {"--bench", "--checks", "--card"};
  return {};
}

// The names come from the catalogue entry, and one that matches none of the tests adds no option
// and reports nothing. The order of the entry's list is the order of registration.
void AddShopOptions(CLI::App& app, CommandLine& line, const FittingInfo& info) {
  for (const std::string& option : info.options) {
    if (option == "pieces") AddPiecesOption(app, line);
    if (option == "strips") AddStripOptions(app, line);
    if (option == "turn") AddTurnOption(app, line);
    if (option == "sheet") AddSheetOption(app, line);
    if (option == "bench") {
      AddBenchFlags(app, line);
      AddCardOption(app, line);
    }
  }
}

// A parameter's line of help: its label, what it measures, its bounds and
// its default.
std::string ParameterHelp(const FittingParameter& p, const ShopOptions& asked) {
  const Language language = asked.language;
  // A length left out takes its default in millimetres: shown in the unit
  // asked for.
  const std::string default_text =
      ParameterTextIn(p, p.default_text, LengthUnit::Millimetres, asked.unit).value_or(p.default_text);
  return ParameterLabel(p, asked) + ": " + std::string(Say(language, p.measures)) + "; " +
         ParameterBounds(p, asked) +
         (p.default_text.empty() ? " (empty by default)" : " (default " + default_text + ")");
}

std::string KnownNames() {
  std::string names;
  for (const Fitting& f : FittingCatalogue()) names += (names.empty() ? "" : ", ") + f.info.id;
  return names;
}

// The catalogue for a person: each fitting's id and title, its parameters
// with their labels, bounds and defaults, and the shop options it takes.
std::string CatalogueText(Language language) {
  std::ostringstream text;
  bool first = true;
  for (const Fitting& f : FittingCatalogue()) {
    if (!first) text << "\n";
    first = false;
    text << f.info.id << ": " << Say(language, f.info.title) << "\n";
    for (const FittingParameter& p : f.info.parameters) {
      text << "  --" << p.name << "  " << Say(language, p.label) << ": " << Say(language, p.bounds)
           << (p.default_text.empty() ? "; empty by default" : "; default " + p.default_text) << "\n";
    }
    std::string options;
    for (const std::string& option : f.info.options) {
      for (const std::string& flag : OptionFlags(option)) options += (options.empty() ? "" : " ") + flag;
    }
    if (!options.empty()) text << "  shop options: " << options << "\n";
  }
  return text.str();
}

int ListFittings(int argc, char** argv) {
  CLI::App app{"The fittings pertrak-cli lays out, with their parameters", "pertrak-cli fittings"};
  CommandLine line;
  AddJsonFlag(app, line);
  AddLanguageOption(app, line);
  if (const auto status = ParseArguments(app, line, argc - 1, argv + 1)) return *status;
  const std::string text =
      line.json ? CatalogueJson(FittingCatalogue()).dump(2) + "\n" : CatalogueText(line.shop.language);
  return WriteStandardOutput(text) ? kOk : kWrite;
}

// The table of connectors in use (--connectors, the settings folder's or
// the built-in one), as its file is written: a shop's starting point.
int ListConnectors(int argc, char** argv) {
  CLI::App app{"The table of connectors in use, as its JSON file", "pertrak-cli connectors"};
  CommandLine line;
  app.add_option("--connectors", line.connectors_file, "the table to read (default: the settings folder's)");
  AddLanguageOption(app, line);
  if (const auto status = ParseArguments(app, line, argc - 1, argv + 1)) return *status;
  ConnectorTableRead table = ReadConnectorsInUse(line.connectors_file);
  if (!table.ok) {
    PrintRefusal(table.error, table.russian, line.shop.language);
    return kRejected;
  }
  return WriteStandardOutput(ConnectorTableDocument(table.table)) ? kOk : kWrite;
}

}  // namespace

int RunFittingCommand(int argc, char** argv, const TemporaryFileWatch* watch) {
  const std::string id = argv[1];
  if (id == "fittings") return ListFittings(argc, argv);
  if (id == "connectors") return ListConnectors(argc, argv);
  const std::optional<Fitting> fitting = FindFitting(id);
  if (!fitting) {
    std::cerr << "'" << ShownText(id) << "' is not a fitting; give one of: " << KnownNames()
              << " (pertrak-cli fittings lists them)\n";
    return kUsage;
  }
  const FittingInfo& info = fitting->info;
  ShopOptions asked;
  asked.language = LanguageAsked(argc - 1, argv + 1);
  asked.unit = UnitAsked(argc - 1, argv + 1);
  CLI::App app{std::string(Say(asked.language, info.title)), "pertrak-cli " + info.id};
  CommandLine line;
  line.shop.unit = UnitAsked(argc - 1, argv + 1);
  ParameterTexts texts;
  for (const FittingParameter& p : info.parameters) {
    app.add_option_function<std::string>(
           "--" + p.name, [&texts, name = p.name](const std::string& text) { texts[name] = text; },
           ParameterHelp(p, asked))
        ->type_name(std::string(KindName(p.kind)) == "count" ? "COUNT" : "TEXT");
  }
  AddShopOptions(app, line, info);
  // Every fitting has its marking card; with the bench's figures where the
  // fitting has them (the bench's own options add it then).
  if (!info.Takes("bench")) AddCardOption(app, line);
  AddJsonFlag(app, line);
  AddLanguageOption(app, line);
  AddUnitOptions(app, line);
  AddScriptOptions(app, line);
  AddDrawingOptions(app, line);
  AddPdfPagesOption(app, line);
  AddJobOption(app, line);
  AddBatchOptions(app, line);
  if (const auto status = ParseArguments(app, line, argc - 1, argv + 1)) return *status;
#ifdef PERTRAK_HAVE_EXPORT
  if (!line.job_path.empty()) {
    // The job's parameters and options, the command line's over them.
    const JobRead job = ReadJobFile(line.job_path);
    if (!job.ok) {
      PrintRefusal(job.error, job.russian, line.shop.language);
      return kRejected;
    }
    if (job.job.fitting != info.id) {
      std::cerr << "--job: " << ShownPath(line.job_path) << " is a job of " << job.job.fitting << ", not of "
                << info.id << "; run it as pertrak-cli " << job.job.fitting << " --job\n";
      return kUsage;
    }
    ParameterTexts merged = job.job.parameters;
    for (const auto& [name, text] : texts) merged[name] = text;
    texts = std::move(merged);
    TakeJobOptions(app, job.job.options, line.shop);
    if (job.job.bench && info.Takes("bench")) line.flags.bench = true;
  }
#endif
  if (const auto status = SettleConnectors(app, line)) return *status;
  if (const auto status = SettleOutputs(line, watch)) return *status;
  // The card brings the bench's figures only where the fitting has them.
  if (!info.Takes("bench")) line.flags.bench = false;
  if (!line.targets.card.empty() && line.targets.batch) {
    std::cerr << "--card: the marking card is one piece's; not with --batch\n";
    return kUsage;
  }
  const std::shared_ptr<void> painting = StartPainting(line.targets);
  if (line.targets.batch) {
    // A header without a fitting column still selects the fitting by its
    // columns; the parameters given apply where they can.
    GeneralOptions general;
    bool general_only = false;
    if (const auto why = HeaderBatchOptions(info.id, texts, line.shop, general, general_only)) {
      return ReportFailure(*why, line.shop.language);
    }
    return RunBatchFile(line, general, general_only, texts);
  }
  return RunFitting(*fitting, texts, line.shop, line.flags, line.targets, line.json);
}

}  // namespace pertrak::cli
