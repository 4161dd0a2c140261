// pertrak-cli: the calculation without a window.
//
//   pertrak-cli fittings [--json]        the fittings and their parameters
//   pertrak-cli FITTING --NAME VALUE ...  one fitting of the catalogue
//   pertrak-cli --H 300 ...              the form without a fitting's name
//
// Exit status: 0 done, 1 an input was rejected (in batch mode: a row
// failed), 2 usage error, 3 the geometry failed, 4 a file could not be
// written.
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

#include "cli/batch_run.h"
#include "cli/command_options.h"
#include "cli/fitting_command.h"
#include "cli/fitting_run.h"
#include "cli/interrupt_cleanup.h"
#include "cli/legacy_forms.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/shop_options.h"
#include "input/shown_text.h"
#include "output/fitting_catalogue.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/job_file.h"
#endif

namespace {

using namespace pertrak;
using namespace pertrak::cli;

// Runs the fitting a legacy form maps to.
int RunCall(const FittingCall& call, const CommandLine& line) {
  const std::optional<Fitting> fitting = FindFitting(call.fitting);
  return RunFitting(*fitting, call.texts, line.shop, line.flags, line.targets, line.json);
}

// The form without a fitting's name, as it always was.
int RunLegacyForm(int argc, char** argv, const TemporaryFileWatch* watch) {
  CLI::App app{"Pertrak: the flat pattern of an oblique rectangular transition piece"};
  CommandLine line;
  line.shop.unit = UnitAsked(argc, argv);
  FieldTexts texts;
  FieldTexts& t = texts;
  app.add_option("--H", t.H, "height of the piece, mm")->capture_default_str();
  app.add_option("--S", t.S, "sheet thickness, mm")->capture_default_str();
  app.add_option("--A1", t.A1, "bottom section side along A, mm")->capture_default_str();
  app.add_option("--B1", t.B1, "bottom section side along B, mm")->capture_default_str();
  app.add_option("--A2", t.A2, "top section side along A, mm")->capture_default_str();
  app.add_option("--B2", t.B2, "top section side along B, mm")->capture_default_str();
  app.add_option("--A3", t.A3, "shift of the top section along A, mm")->capture_default_str();
  app.add_option("--B3", t.B3, "shift of the top section along B, mm")->capture_default_str();
  AddJsonFlag(app, line);
  AddLanguageOption(app, line);
  AddUnitOptions(app, line);
  AddBenchFlags(app, line);
  AddScriptOptions(app, line);
  AddDrawingOptions(app, line);
  AddCardOption(app, line);
  // Shop options: each text goes through the core's own reader, which says
  // what the option accepts; a refused shop option's line in Russian
  // follows the message.
  ShopOptions& shop = line.shop;
  GeneralOptions general;
  AddReadOption(
      app, line, "--seam",
      "where the piece is cut open: 0-M, 1-M1, 2-M2 (default), 3-M3, or I..IV; with "
      "--bottom/--top a direction in degrees (0 faces +A, 90 faces +B; default 270)",
      [&shop, &general](const std::string& t) {
        const std::string accepts = ParseSeam(t, shop.seam);
        if (accepts.empty()) {
          general.seam_deg.reset();
          general.seam_text.reset();
          general.named_seam = t;
          return accepts;
        }
        if (double degrees = 0; ReadDegrees(t, degrees)) {
          general.seam_deg = degrees;
          general.seam_text = t;
          general.named_seam.reset();
          return std::string();
        }
        return accepts + ", or a direction in degrees with --bottom/--top";
      },
      "; для общего перехода (--bottom/--top) — направление в градусах");
  AddPdfPagesOption(app, line);
  AddPiecesOption(app, line);
  AddReadOption(app, line, "--dims",
                "what the sides measure: allowance (default; outside with --bottom/--top), outside, "
                "inside, mean",
                [&shop, &general](const std::string& t) {
                  const std::string accepts = ParseDimsMeasure(t, shop.dims);
                  if (accepts.empty()) general.dims = shop.dims;
                  return accepts;
                });
  app.add_option("--bottom", general.bottom,
                 "the general transition's bottom section: 500x600, 500x600r50, d400, o600x300");
  app.add_option("--top", general.top, "its top section, in the same forms");
  AddReadOption(app, line, "--divisions",
                "with --bottom/--top: marking points a full turn of a curve (8..360, a multiple of "
                "4; default 24)",
                [&general](const std::string& t) {
                  if (!ReadCount(t, 8, 360, general.divisions).empty()) {
                    return std::string("a multiple of 4 from 8 to 360");
                  }
                  general.divisions_text = t;
                  return std::string();
                });
  for (auto [name, about, tilt] : {std::tuple{"--tilt-a", "A (its +B side rises)", &general.tilt_a},
                                   std::tuple{"--tilt-b", "B, after A (its +A side rises)", &general.tilt_b}}) {
    app.add_option_function<std::string>(
        name, [tilt](const std::string& t) { *tilt = t; },
        std::string("with --bottom/--top: the top's plane turned about its ") + about + ", degrees (default 0)");
  }
  AddStripOptions(app, line);
  AddTurnOption(app, line);
  AddSheetOption(app, line);
  AddJobOption(app, line);
  AddBatchOptions(app, line);
  if (const auto status = ParseArguments(app, line, argc, argv)) return *status;

  // A job: its fitting and parameters, the command line's texts over them.
  std::optional<FittingCall> job_call;
  bool general_job = false;
#ifdef PERTRAK_HAVE_EXPORT
  if (!line.job_path.empty()) {
    const JobRead job = ReadJobFile(line.job_path);
    if (!job.ok) {
      PrintRefusal(job.error, job.russian, line.shop.language);
      return kRejected;
    }
    general_job = SectionsJob(job.job.fitting);
    // The fields the job holds where the command line gives none, for a
    // rectangular job run with --bottom/--top.
    for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
      if (app.count("--" + std::string(FieldName(f))) == 0) TextOf(texts, f) = TextOf(job.job.texts, f);
    }
    // What the command line typed, by parameter name.
    ParameterTexts given;
    for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
      const std::string name(FieldName(f));
      if (app.count("--" + name) > 0) given[name] = TextOf(texts, f);
    }
    if (app.count("--bottom") > 0) given["bottom"] = general.bottom;
    if (app.count("--top") > 0) given["top"] = general.top;
    if (app.count("--seam") > 0) given["seam"] = general.named_seam.value_or(general.seam_text.value_or(""));
    if (general.divisions_text) given["divisions"] = *general.divisions_text;
    if (app.count("--dims") > 0) given["dims"] = std::string(DimsMeasureName(line.shop.dims));
    if (general.tilt_a) given["tilt-a"] = *general.tilt_a;
    if (general.tilt_b) given["tilt-b"] = *general.tilt_b;
    FittingCall call;
    if (const auto other = JobForm(job.job.fitting, job.job.parameters, given, call);
        other && !(other == "bottom" || other == "top" || other == "divisions")) {
      std::cerr << "--" << *other << ": not a parameter of the job's fitting " << job.job.fitting << "\n";
      return kUsage;
    }
    job_call = call;
    TakeJobOptions(app, job.job.options, line.shop);
    // A job saved with the bench's figures brings them.
    if (job.job.bench) line.flags.bench = true;
  }
#endif
  // A comma in a dimension or a section is its decimal point, in the file
  // names too.
  CommasToPoints(texts);
  CommasToPoints(general.bottom);
  CommasToPoints(general.top);
  if (const auto status = SettleConnectors(app, line)) return *status;
  if (const auto status = SettleOutputs(line, watch)) return *status;
  const std::shared_ptr<void> painting = StartPainting(line.targets);

  const bool bottom_given = app.count("--bottom") > 0, top_given = app.count("--top") > 0;
  if (bottom_given || top_given || general_job) {
    // The general transition takes its sections, the shifts, H, S, the
    // seam's direction, the divisions, what the sizes measure and the
    // drawings.
    if (!general_job && bottom_given != top_given) {
      std::cerr << "--bottom and --top go together\n";
      return kUsage;
    }
    if (general.named_seam) {
      std::cerr << "--seam: '" << ShownText(*general.named_seam)
                << "' is a place on the rectangular fitting; with --bottom/--top give the seam's "
                   "direction in degrees (0 faces +A, 90 faces +B)\n";
      return kUsage;
    }
    if (line.targets.batch) {
      std::cerr << "--bottom/--top: a batch names its sections in the columns bottom and top\n";
      return kUsage;
    }
    for (const char* side : {"--A1", "--B1", "--A2", "--B2"}) {
      if (app.count(side) > 0) {
        std::cerr << side << ": with --bottom/--top the sections give the sides\n";
        return kUsage;
      }
    }
    for (const char* other : {"--bench", "--card", "--checks"}) {
      // --card is missing from a build without the PDF writer.
      const CLI::Option* given = app.get_option_no_throw(other);
      if (given != nullptr && given->count() > 0) {
        std::cerr << other << ": not available with --bottom/--top yet\n";
        return kUsage;
      }
    }
    if (general_job) return RunCall(*job_call, line);
    return RunCall(TransitionForm(general, texts), line);
  }
  const bool general_only = general.seam_deg.has_value() || app.count("--divisions") > 0;
  if (!line.targets.card.empty() && line.targets.batch) {
    std::cerr << "--card: the marking card is one piece's; not with --batch\n";
    return kUsage;
  }
  if (general.seam_deg && !line.targets.batch) {
    std::cerr << "--seam: a direction in degrees is for --bottom/--top; give 0-M, 1-M1, 2-M2, "
                 "3-M3 or I..IV\n";
    return kUsage;
  }
  for (const char* tilt : {"--tilt-a", "--tilt-b"}) {
    if (app.count(tilt) > 0) {
      std::cerr << tilt << ": the top's tilt is for --bottom/--top (or a batch's column " << (tilt + 2) << ")\n";
      return kUsage;
    }
  }
  if (app.count("--divisions") > 0 && !line.targets.batch) {
    std::cerr << "--divisions: marking divisions are for --bottom/--top\n";
    return kUsage;
  }
  if (line.targets.batch) {
    return RunBatchFile(line, general, general_only,
                        LegacyBatchTexts(general, app.count("--dims") > 0, line.shop));
  }
  if (job_call) return RunCall(*job_call, line);
  return RunCall(RectangularForm(texts, line.shop), line);
}

}  // namespace

int main(int argc, char** argv) {
  // First, before any other thread starts.
  const TemporaryFileWatch* watch = CleanUpOnInterrupt();
  // A first argument that is not an option names the fitting (or the
  // list of them).
  if (argc > 1 && argv[1][0] != '-') return RunFittingCommand(argc, argv, watch);
  return RunLegacyForm(argc, argv, watch);
}
