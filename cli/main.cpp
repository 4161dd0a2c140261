// pertrak-cli: the calculation without a window.
//
// Exit status: 0 done, 1 an input was rejected (in batch mode: a row
// failed), 2 usage error, 3 the geometry failed, 4 a file could not be
// written.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "cli/general_run.h"
#include "cli/interrupt_cleanup.h"
#include "export/result_json.h"
#include "output/piece_result.h"
#include "cli/outputs.h"
#include "geometry/calculation.h"
#include "input/errors.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/settings_file.h"
#include "input/shown_text.h"
#include "input/shop_options.h"
#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "output/bench_report.h"
#include "output/shop_report.h"
#include "output/batch.h"
#include "output/file_write.h"
#include "output/report.h"
#ifdef PERTRAK_HAVE_EXPORT
#include <QGuiApplication>

#include "export/job_file.h"
#endif

namespace {

using namespace pertrak;

enum ExitCode { kOk = 0, kRejected = 1, kUsage = 2, kGeometry = 3, kWrite = 4 };

// Everything written to standard output reached it: flushes it and reports
// a failed write (a full disk, a closed pipe) with the system's reason.
bool StandardOutputWritten() {
  errno = 0;
  std::cout.flush();
  const bool ok = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!ok) {
    std::cerr << "standard output: " << SystemReason(errno != 0 ? errno : EIO) << "\n";
  }
  return ok;
}

bool HasControlCharacter(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

struct Options {
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  FieldTexts texts;
  ShopOptions shop;
  bool json = false;
  bool bench = false;   // fold angles and check dimensions
  bool checks = false;  // the checks drawn in SVG and PDF too
  std::optional<std::string> osmode;
  std::string batch;
  cli::OutputTargets targets;
  cli::GeneralOptions general;
  bool general_only = false;  // a seam in degrees or --divisions given
};

// The script's last line: --osmode, or the settings file's first line.
bool ResolveOsmode(Options& options) {
  if (!options.targets.scr) return true;
  if (options.osmode) {
    options.targets.osmode = *options.osmode;
    return true;
  }
  // Only the first line of the settings file is ever read.
  const SettingsRead settings = ReadSettingsFile(kSettingsFileName);
  if (!settings.found) {
    std::cerr << kSettingsFileName
              << " not found in the current directory; give --osmode TEXT\n";
    return false;
  }
  options.targets.osmode = settings.osmode;
  return true;
}

int RunOne(const Options& options) {
  const PieceResult result = WorkOutPiece(options.texts, options.shop, options.bench);
  if (result.failure) return cli::ReportFailure(*result.failure);

  cli::BenchOutputs bench;
  if (result.with_bench) {
    bench.shop = result.BenchPieces();
    bench.pieces = &result.bench;
    bench.checks = options.checks;
  }
  const cli::WrittenFiles written = cli::WriteCatching([&] {
    return cli::WriteOutputs(options.targets, options.texts, *result.calculation,
                             result.shop ? &*result.shop : nullptr, {}, options.bench ? &bench : nullptr);
  });
  if (!written.error.empty()) {
    std::cerr << written.error << "\n";
    return kWrite;
  }

  std::ostringstream text;
  if (options.json) {
    nlohmann::ordered_json j = PieceJson(result);
    if (written.script_file) j["script_file"] = *written.script_file;
    text << j.dump(2) << "\n";
  } else {
    for (const std::string& line : result.Lines()) text << line << "\n";
    if (written.script_file) text << *written.script_file << "\n";
  }
  return cli::WriteStandardOutput(text.str()) ? kOk : kWrite;
}

int RunBatchFile(const Options& options) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.batch != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(options.batch, ec)) {
      std::cerr << ShownPath(options.batch) << ": " << SystemReason(EISDIR) << "\n";
      return kUsage;
    }
    errno = 0;
    file.open(options.batch, std::ios::binary);
    if (!file) {
      std::cerr << ShownPath(options.batch) << ": " << SystemReason(errno != 0 ? errno : ENOENT)
                << "\n";
      return kUsage;
    }
    in = &file;
  }
  for (const std::string* dir : {&options.targets.dxf, &options.targets.svg,
                                 &options.targets.pdf}) {
    std::error_code ec;
    if (!dir->empty() && !std::filesystem::is_directory(*dir, ec)) {
      std::cerr << ShownPath(*dir) << ": not a folder\n";
      return kUsage;
    }
  }

  // A progress line for long runs, only on a terminal.
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  bool shown = false;
  auto progress = [&](std::size_t rows) {
    if (!terminal) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start < std::chrono::seconds(1) ||
        now - last < std::chrono::milliseconds(200)) {
      return;
    }
    last = now;
    shown = true;
    std::fprintf(stderr, "\r%zu rows", rows);
    std::fflush(stderr);
  };
  RowFiles files = nullptr;
  const cli::OutputTargets& t = options.targets;
  if (t.scr || !t.dxf.empty() || !t.svg.empty() || !t.pdf.empty()) {
    files = [&t](const FieldTexts& texts, const std::string& name, const Calculation& c,
                 const ShopCalculation* shop) {
      return cli::WriteOutputs(t, texts, c, shop, name).error;
    };
  }
  GeneralBatch general;
  general.defaults = cli::GeneralDefaults(options.general, options.shop);
  general.only = options.general_only;
  if (options.general.named_seam) general.named_seam = "--seam " + ShownText(*options.general.named_seam);
  if (t.scr || !t.dxf.empty() || !t.svg.empty() || !t.pdf.empty()) {
    general.files = [&t](const std::string& name, const GeneralCalculation& g,
                         const GeneralReport& report, const PatternScene& scene) {
      return cli::WriteGeneralOutputs(t, g, report, scene, name).error;
    };
  }
  std::ios::sync_with_stdio(false);
  const BatchSummary summary = RunBatch(*in, std::cout, files, progress, options.shop, options.jobs,
                                        options.bench, general);
  if (shown) std::fprintf(stderr, "\r%zu rows, %zu failed\n", summary.rows, summary.failed);
  if (!summary.write_error.empty()) {
    std::cerr << "standard output: " << summary.write_error << "\n";
    return kWrite;
  }
  if (!summary.input_error.empty()) {
    std::cerr << (options.batch == "-" ? "standard input" : ShownPath(options.batch)) << ": "
              << summary.input_error << "\n";
    return kRejected;
  }
  if (!StandardOutputWritten()) return kWrite;
  return summary.failed == 0 ? kOk : kRejected;
}

#ifdef PERTRAK_HAVE_EXPORT
// Qt's own warnings (about the platform, fonts or the runtime folder) are
// not the user's business: the program reports its own failures.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::abort();
  }
}
#endif

// The line in Russian after a refused shop option `name` ("--seam-allowance")
// given as `text`: the option's own, with the value as typed; empty for
// the command line's own options.
std::string RussianLineOf(std::string_view name, const std::string& text) {
  std::string option(name.substr(2));
  for (char& c : option) {
    if (c == '-') c = '_';
  }
  std::string line = OptionRefusalRussian(option);
  if (option == "seam") line += "; для общего перехода (--bottom/--top) — направление в градусах";
  if (line.empty()) return line;
  return "«" + ShownPath(ShownText(text)) + "» не подходит. " + line + ".";
}

// A file name option must name something.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
    "NOT EMPTY");

}  // namespace

int main(int argc, char** argv) {
  // First, before any other thread starts.
  const TemporaryFileWatch* watch = cli::CleanUpOnInterrupt();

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
  app.add_flag("--bench", options.bench,
               "fold angles and check dimensions for every piece, in every output");
  app.add_flag("--checks", options.checks, "with --bench: draw the check dimensions in SVG and PDF");
  app.add_flag("--scr", options.targets.scr,
               "write the AutoCAD script into the current directory");
  app.add_option("--osmode", options.osmode,
                 "object-snap mode the script restores (default: first line of Kiv_ini.txt)");
#ifdef PERTRAK_HAVE_EXPORT
  app.add_option("--dxf", options.targets.dxf, "write the pattern as DXF (batch: into this folder)")
      ->check(kNotEmpty);
  app.add_option("--svg", options.targets.svg, "write the pattern as SVG (batch: into this folder)")
      ->check(kNotEmpty);
  app.add_option("--pdf", options.targets.pdf,
                 "write a 1:1 template tiled on A4 pages (batch: into this folder)")
      ->check(kNotEmpty);
  app.add_option("--card", options.targets.card,
                 "write the marking card, a PDF page for each piece (brings the fold angles and "
                 "checks of --bench with it)")
      ->check(kNotEmpty);
#endif
  // Shop options: each text goes through the core's own reader, which says
  // what the option accepts; a refused shop option's line in Russian
  // follows the message.
  std::string refused_russian;
  auto shop_option = [&app, &refused_russian](const char* name, const char* help, auto parse) {
    app.add_option_function<std::string>(
           name,
           [name, parse, &refused_russian](const std::string& text) {
             const std::string accepts = parse(text);
             if (!accepts.empty()) {
               refused_russian = RussianLineOf(name, text);
               throw CLI::ValidationError(
                   name, "'" + ShownText(text) + "' is not accepted: give " + accepts);
             }
           },
           help)
        ->type_name("TEXT");
  };
  ShopOptions& shop = options.shop;
  cli::GeneralOptions& general = options.general;
  shop_option("--seam",
              "where the piece is cut open: 0-M, 1-M1, 2-M2 (default), 3-M3, or I..IV; with "
              "--bottom/--top a direction in degrees (0 faces +A, 90 faces +B; default 270)",
              [&shop, &general](const std::string& t) {
                const std::string accepts = ParseSeam(t, shop.seam);
                if (accepts.empty()) {
                  general.seam_deg.reset();
                  general.named_seam = t;
                  return accepts;
                }
                if (double degrees = 0; ReadDegrees(t, degrees)) {
                  general.seam_deg = degrees;
                  general.named_seam.reset();
                  return std::string();
                }
                return accepts + ", or a direction in degrees with --bottom/--top";
              });
#ifdef PERTRAK_HAVE_EXPORT
  shop_option("--pdf-max-pages", "largest template written, in pages, 2 to 1000000 (default 500)",
              [&options](const std::string& t) {
                int pages = 0;
                const std::string accepts = ReadCount(t, 2, 1000000, pages);
                if (accepts.empty()) options.targets.pdf_max_pages = pages;
                return accepts;
              });
#endif
  shop_option("--pieces", "1 (default), 2 or 4 pieces",
              [&shop](const std::string& t) { return ParsePieces(t, shop.pieces); });
  shop_option("--dims",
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
  shop_option("--divisions",
              "with --bottom/--top: marking points a full turn of a curve (8..360, a multiple of "
              "4; default 24)",
              [&general](const std::string& t) {
                return ReadCount(t, 8, 360, general.divisions).empty()
                           ? std::string()
                           : std::string("a multiple of 4 from 8 to 360");
              });
  shop_option("--seam-allowance", "A[,B]: strips on the first and second edge of every cut, mm",
              [&shop](const std::string& t) {
                return ParseSeamAllowance(t, shop.seam_first, shop.seam_second);
              });
  shop_option("--bottom-allowance", "strip along the bottom edges, mm",
              [&shop](const std::string& t) { return ParseWidth(t, shop.bottom); });
  shop_option("--top-allowance", "strip along the top edges, mm",
              [&shop](const std::string& t) { return ParseWidth(t, shop.top); });
  shop_option("--rotate", "each blank: none (default) or best (smallest rectangle)",
              [&shop](const std::string& t) { return ParseBlankTurn(t, shop.rotate); });
  shop_option("--sheet", "WxH: turn each piece to fit this sheet, mm; none: no sheet",
              [&shop](const std::string& t) {
                if (t == "none") {
                  shop.sheet.reset();
                  return std::string();
                }
                SheetSize size;
                const std::string accepts = ParseSheet(t, size);
                if (accepts.empty()) shop.sheet = size;
                return accepts;
              });
#ifdef PERTRAK_HAVE_EXPORT
  std::string job_path;
  app.add_option("--job", job_path,
                 "run a saved job (.pertrak-job); dimensions and options given here override it")
      ->check(kNotEmpty);
#endif
  auto* batch = app.add_option("--batch", options.batch,
                               "CSV file of pieces, or - for standard input");
  batch->excludes("--json")->check(kNotEmpty);
  shop_option("--jobs", "threads for --batch, 1 to 256 (default: the number of cores)",
              [&options](const std::string& t) {
                int jobs = 0;
                if (!ReadCount(t, 1, 256, jobs).empty()) {
                  return std::string("a whole number of threads from 1 to 256");
                }
                options.jobs = static_cast<unsigned>(jobs);
                return std::string();
              });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) {
      // The parser's messages may quote what was typed: shown escaped.
      std::cerr << ShownPath(e.what()) << "\n";
      if (!refused_russian.empty()) std::cerr << refused_russian << "\n";
      std::cerr << "Run with --help for more information.\n";
      return kUsage;
    }
    app.exit(e);
    return StandardOutputWritten() ? kOk : kWrite;  // --help into a full disk
  }
  // The general transition: sections given on the command line, empty or
  // not, or a job of that fitting.
  bool general_job = false;
#ifdef PERTRAK_HAVE_EXPORT
  if (!job_path.empty()) {
    const JobRead job = ReadJobFile(job_path);
    if (!job.ok) {
      std::cerr << job.error << "\n" << job.russian << "\n";
      return kRejected;
    }
    // The job's values where the command line gives none.
    if (job.job.IsGeneral()) {
      general_job = true;
      if (app.count("--bottom") == 0) general.bottom = job.job.bottom;
      if (app.count("--top") == 0) general.top = job.job.top;
      if (app.count("--seam") == 0) general.seam_deg = job.job.seam_deg;
      if (app.count("--divisions") == 0) general.divisions = job.job.divisions;
      if (app.count("--dims") == 0) general.dims = job.job.options.dims;
    }
    for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3,
                    Field::B3}) {
      if (app.count("--" + std::string(FieldName(f))) == 0) {
        TextOf(options.texts, f) = TextOf(job.job.texts, f);
      }
    }
    const ShopOptions& from = job.job.options;
    ShopOptions& to = options.shop;
    if (app.count("--seam") == 0) to.seam = from.seam;
    if (app.count("--pieces") == 0) to.pieces = from.pieces;
    if (app.count("--dims") == 0) to.dims = from.dims;
    if (app.count("--seam-allowance") == 0) {
      to.seam_first = from.seam_first;
      to.seam_second = from.seam_second;
    }
    if (app.count("--bottom-allowance") == 0) to.bottom = from.bottom;
    if (app.count("--top-allowance") == 0) to.top = from.top;
    if (app.count("--rotate") == 0) to.rotate = from.rotate;
    if (app.count("--sheet") == 0) to.sheet = from.sheet;
    // A job saved with the bench's figures brings them.
    if (job.job.bench) options.bench = true;
  }
#endif
  // A comma in a dimension or a section is its decimal point, in the file
  // names too.
  CommasToPoints(options.texts);
  CommasToPoints(general.bottom);
  CommasToPoints(general.top);
  // The marking card shows the fold angles and checks: it brings them.
  if (!options.targets.card.empty()) options.bench = true;
  options.targets.batch = !options.batch.empty();
  options.targets.watch = watch;
  if (options.osmode && HasControlCharacter(*options.osmode)) {
    std::cerr << "--osmode: the object-snap mode is one line without control characters\n";
    return kRejected;
  }
  if (!ResolveOsmode(options)) return kUsage;

#ifdef PERTRAK_HAVE_EXPORT
  // SVG and PDF are painted with Qt, which needs a GUI application object;
  // no window is shown, so the offscreen platform serves.
  std::unique_ptr<QGuiApplication> painting;
  if (cli::NeedsPainting(options.targets)) {
    // Files, not windows: the offscreen platform, whatever the
    // environment asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    static int qt_argc = 1;
    static char name[] = "pertrak-cli";
    static char* qt_argv[] = {name, nullptr};
    painting = std::make_unique<QGuiApplication>(qt_argc, qt_argv);
  }
#endif
  const bool bottom_given = app.count("--bottom") > 0, top_given = app.count("--top") > 0;
  if (bottom_given || top_given || general_job) {
    // The general transition takes its sections, the shifts, H, S, the
    // seam's direction, the divisions, what the sizes measure and the
    // drawings; the rest is the rectangular fitting's for now.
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
    if (options.targets.batch) {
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
    return cli::RunGeneral(general, options.shop, options.texts, options.targets, options.json);
  }
  options.general_only = general.seam_deg.has_value() || app.count("--divisions") > 0;
  if (!options.targets.card.empty() && options.targets.batch) {
    std::cerr << "--card: the marking card is one piece's; not with --batch\n";
    return kUsage;
  }
  if (general.seam_deg && !options.targets.batch) {
    std::cerr << "--seam: a direction in degrees is for --bottom/--top; give 0-M, 1-M1, 2-M2, "
                 "3-M3 or I..IV\n";
    return kUsage;
  }
  if (app.count("--divisions") > 0 && !options.targets.batch) {
    std::cerr << "--divisions: marking divisions are for --bottom/--top\n";
    return kUsage;
  }
  return options.targets.batch ? RunBatchFile(options) : RunOne(options);
}
