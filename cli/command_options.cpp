/*
 * Builds the command line and settles what it means. The Add functions register options on a
 * CLI::App whose callbacks write into a CommandLine, so that object must outlive the parse. Widths
 * and sheets are read in the unit found at registration, so line.shop.unit has to hold UnitAsked's
 * answer before they are added. ParseArguments runs the parser, TakeJobOptions fills in from a job
 * what was not typed, and SettleConnectors and SettleOutputs complete the result. Functions
 * returning std::optional<int> give no value when the run may go on, otherwise the exit status to
 * stop with.
 */
#include "cli/command_options.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "export/connector_table.h"
#include "input/inch_options.h"
#include "input/number_text.h"
#include "input/settings_file.h"
#include "input/shown_text.h"
#include "output/file_write.h"
#ifdef PERTRAK_HAVE_EXPORT
#include <QGuiApplication>
#endif

namespace pertrak::cli {

namespace {

// A file name option must name something.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
    "NOT EMPTY");

bool HasControlCharacter(const std::string& text) {
  for (char c : text) {
    // The cast matters where char is signed: the UTF-8 byte 0xD0 of a Cyrillic letter would be
    // -48, below 0x20, and pass for a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// The line in Russian after a refused option `name` ("--seam-allowance")
// given as `text`: the option's own, with the value as typed; empty for
// the command line's own options.
std::string RussianLineOf(std::string_view name, const std::string& text, const std::string& extra, LengthUnit unit) {
  // "--seam-allowance" loses its two leading hyphens and becomes "seam_allowance", the form
  // OptionRefusalRussianIn is asked for; the name must therefore start with "--".
  std::string option(name.substr(2));
  for (char& c : option) {
    if (c == '-') c = '_';
  }
  std::string line = OptionRefusalRussianIn(unit, option);
  // The empty line is passed on as it is, and ParseArguments then prints the English message
  // alone.
  if (line.empty()) return line;
  return "«" + ShownPath(ShownText(text)) + "» не подходит. " + line + extra + ".";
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

}  // namespace

// Adds an option that `parse` both reads and stores, answering with an empty text when it accepts
// the value and otherwise with what it would accept. On refusal the Russian line is left in
// line.refused_russian and a ValidationError is thrown, which ParseArguments catches and prints.
// The callback keeps a pointer into `line` and its own copy of the unit.
CLI::Option* AddReadOption(CLI::App& app, CommandLine& line, const std::string& name, const std::string& help,
                           std::function<std::string(const std::string&)> parse, std::string russian_extra) {
  std::string* refused = &line.refused_russian;
  // The unit is known before the parse (UnitAsked).
  const LengthUnit unit = line.shop.unit;
  return app
      .add_option_function<std::string>(
          name,
          [name, parse = std::move(parse), refused, extra = std::move(russian_extra), unit](const std::string& text) {
            const std::string accepts = parse(text);
            if (!accepts.empty()) {
              *refused = RussianLineOf(name, text, extra, unit);
              throw CLI::ValidationError(name, "'" + ShownText(text) + "' is not accepted: give " + accepts);
            }
          },
          help)
      ->type_name("TEXT");
}

void AddPiecesOption(CLI::App& app, CommandLine& line) {
  ShopOptions& shop = line.shop;
  AddReadOption(app, line, "--pieces", "1 (default), 2 or 4 pieces",
                [&shop](const std::string& t) { return ParsePieces(t, shop.pieces); });
}

// The widths are read straight into the shop options during the parse, but a connector leaves just
// its name there; SettleConnectors looks the name up afterwards and applies it.
void AddStripOptions(CLI::App& app, CommandLine& line) {
  ShopOptions& shop = line.shop;
  // The unit is known before the parse (UnitAsked), so that a width reads
  // in it wherever --units stands.
  const LengthUnit in = shop.unit;
  const std::string unit(LengthUnitCode(in));
  AddReadOption(app, line, "--seam-allowance",
                std::string("A[,B]: strips on the first and second edge of every cut, ") + unit,
                [&shop, in](const std::string& t) { return ParseSeamAllowanceIn(in, t, shop.seam_first, shop.seam_second); });
  AddReadOption(app, line, "--bottom-allowance", "strip along the bottom edges, " + unit,
                [&shop, in](const std::string& t) { return ParseWidthIn(in, t, shop.bottom); });
  AddReadOption(app, line, "--top-allowance", "strip along the top edges, " + unit,
                [&shop, in](const std::string& t) { return ParseWidthIn(in, t, shop.top); });
  // Names only: the table they are read from is known after parsing.
  for (auto [name, help, out] :
       {std::tuple{"--seam-connector", "the cuts' connector by name (pittsburgh, snap-lock, ...): its strips "
                                       "on the first and second edge of every cut",
                   &shop.connectors.seam},
        std::tuple{"--bottom-connector", "the bottom's connector by name (drive, flange, ...): its strip",
                   &shop.connectors.bottom},
        std::tuple{"--top-connector", "the top's connector by name (drive, flange, ...): its strip",
                   &shop.connectors.top}}) {
    app.add_option_function<std::string>(
           name, [out](const std::string& t) { *out = Connector{.name = t}; }, help)
        ->type_name("NAME");
  }
  app.add_option("--connectors", line.connectors_file,
                 "the table of connectors, a JSON file (default: connectors.json in the settings folder, "
                 "or the built-in table)")
      ->check(kNotEmpty);
}

void AddTurnOption(CLI::App& app, CommandLine& line) {
  ShopOptions& shop = line.shop;
  AddReadOption(app, line, "--rotate", "each blank: none (default) or best (smallest rectangle)",
                [&shop](const std::string& t) { return ParseBlankTurn(t, shop.rotate); });
}

void AddSheetOption(CLI::App& app, CommandLine& line) {
  ShopOptions& shop = line.shop;
  const LengthUnit in = shop.unit;
  AddReadOption(app, line, "--sheet",
                "WxH: turn each piece to fit this sheet, " + std::string(LengthUnitCode(in)) + "; none: no sheet",
                [&shop, in](const std::string& t) {
                  // "none" still counts as given, so TakeJobOptions leaves the sheet alone; this
                  // is how a command line drops the sheet a job has.
                  if (t == "none") {
                    shop.sheet.reset();
                    return std::string();
                  }
                  SheetSize size;
                  const std::string accepts = ParseSheetIn(in, t, size);
                  if (accepts.empty()) shop.sheet = size;
                  return accepts;
                });
}

void AddBenchFlags(CLI::App& app, CommandLine& line) {
  app.add_flag("--bench", line.flags.bench, "fold angles and check dimensions for every piece, in every output");
  app.add_flag("--checks", line.flags.checks, "with --bench: draw the check dimensions in SVG and PDF");
}

void AddCardOption(CLI::App& app, CommandLine& line) {
#ifdef PERTRAK_HAVE_EXPORT
  app.add_option("--card", line.targets.card,
                 "write the marking card, a PDF page for each piece (with the fold angles and "
                 "check dimensions, where the fitting has them)")
      ->check(kNotEmpty);
#else
  (void)app, (void)line;
#endif
}

void AddJsonFlag(CLI::App& app, CommandLine& line) {
  app.add_flag("--json", line.json, "print the whole result as JSON");
}

void AddLanguageOption(CLI::App& app, CommandLine& line) {
  AddReadOption(app, line, "--lang", "the language of the report, the drawings and the paper: ru (default) or en",
                [&line](const std::string& t) {
                  const std::optional<Language> language = LanguageNamed(t);
                  if (!language) return std::string("ru or en");
                  line.shop.language = *language;
                  return std::string();
                });
}

void AddUnitOptions(CLI::App& app, CommandLine& line) {
  AddReadOption(app, line, "--units", "the unit lengths are typed and printed in: mm (default) or in",
                [&line](const std::string& t) {
                  const std::optional<LengthUnit> unit = LengthUnitNamed(t);
                  if (!unit) return std::string("mm or in");
                  // Sets the unit for the code that runs after the parse; the width and sheet
                  // options already hold their own copy, taken when they were added.
                  line.shop.unit = *unit;
                  return std::string();
                });
  AddReadOption(app, line, "--fraction",
                "with --units in: print lengths to the nearest 1/8, 1/16 (default), 1/32 or 1/64 inch "
                "(8, 16, 32, 64), or decimal",
                [&line](const std::string& t) { return ReadFraction(t, line.shop.rounding); });
}

namespace {

// The value of `--name` in argv (the last one given), or nothing.
std::optional<std::string_view> Asked(std::string_view name, int argc, const char* const* argv) {
  // The view points into argv and is good as long as argv is. Both spellings count and the later
  // one wins: "--units mm --units=in" gives "in", while a closing "--units" with nothing after it
  // is passed over.
  std::optional<std::string_view> value;
  const std::string with_equals = std::string(name) + "=";
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == name && i + 1 < argc) value = argv[i + 1];
    if (arg.substr(0, with_equals.size()) == with_equals) value = arg.substr(with_equals.size());
  }
  return value;
}

}  // namespace

// Looks at argv without the parser. An unknown code such as "cm" gives millimetres here without
// complaint; the callback of --units refuses it during the parse.
LengthUnit UnitAsked(int argc, const char* const* argv) {
  const std::optional<std::string_view> code = Asked("--units", argc, argv);
  const std::optional<LengthUnit> unit = code ? LengthUnitNamed(*code) : std::nullopt;
  return unit ? *unit : LengthUnit::Millimetres;
}

// Needs no parser either: ParseArguments asks for the language after a parse that may have stopped
// before --lang was stored.
Language LanguageAsked(int argc, const char* const* argv) {
  const std::optional<std::string_view> code = Asked("--lang", argc, argv);
  const std::optional<Language> language = code ? LanguageNamed(*code) : std::nullopt;
  return language ? *language : Language::Russian;
}

void AddScriptOptions(CLI::App& app, CommandLine& line) {
  app.add_flag("--scr", line.targets.scr, "write the AutoCAD script into the current directory");
  app.add_option("--osmode", line.osmode,
                 "object-snap mode the script restores (default: first line of Kiv_ini.txt)");
}

void AddDrawingOptions(CLI::App& app, CommandLine& line) {
#ifdef PERTRAK_HAVE_EXPORT
  app.add_option("--dxf", line.targets.dxf, "write the pattern as DXF (batch: into this folder)")->check(kNotEmpty);
  app.add_option("--svg", line.targets.svg, "write the pattern as SVG (batch: into this folder)")->check(kNotEmpty);
  app.add_option("--pdf", line.targets.pdf, "write a 1:1 template tiled on A4 pages (batch: into this folder)")
      ->check(kNotEmpty);
#else
  (void)app, (void)line;
#endif
}

void AddPdfPagesOption(CLI::App& app, CommandLine& line) {
#ifdef PERTRAK_HAVE_EXPORT
  OutputTargets& targets = line.targets;
  AddReadOption(app, line, "--pdf-max-pages", "largest template written, in pages, 2 to 1000000 (default 500)",
                [&targets](const std::string& t) {
                  // Read into a local first, so a refused count leaves pdf_max_pages as it was.
                  int pages = 0;
                  const std::string accepts = ReadCount(t, 2, 1000000, pages);
                  if (accepts.empty()) targets.pdf_max_pages = pages;
                  return accepts;
                });
#else
  (void)app, (void)line;
#endif
}

void AddJobOption(CLI::App& app, CommandLine& line) {
#ifdef PERTRAK_HAVE_EXPORT
  app.add_option("--job", line.job_path,
                 "run a saved job (.pertrak-job); dimensions and options given here override it")
      ->check(kNotEmpty);
#else
  (void)app, (void)line;
#endif
}

void AddBatchOptions(CLI::App& app, CommandLine& line) {
  // CLI11 looks up the excluded option at once and throws if it is not registered, so AddJsonFlag
  // has to be called on the same app before this.
  app.add_option("--batch", line.batch, "CSV file of pieces, or - for standard input")
      ->excludes("--json")
      ->check(kNotEmpty);
  unsigned& jobs = line.jobs;
  AddReadOption(app, line, "--jobs", "threads for --batch, 1 to 256 (default: the number of cores)",
                [&jobs](const std::string& t) {
                  int count = 0;
                  if (!ReadCount(t, 1, 256, count).empty()) return std::string("a whole number of threads from 1 to 256");
                  jobs = static_cast<unsigned>(count);
                  return std::string();
                });
}

namespace {

// Each connector option, and the option of the same edge's width.
constexpr struct {
  // SettleConnectors picks a row by the edge's numeric value, so the rows must stand in the order
  // of ConnectorEdge, counted from zero.
  ConnectorEdge edge;
  const char* name;
  const char* width;
} kConnectorOptions[] = {{ConnectorEdge::Seam, "--seam-connector", "--seam-allowance"},
                         {ConnectorEdge::Bottom, "--bottom-connector", "--bottom-allowance"},
                         {ConnectorEdge::Top, "--top-connector", "--top-allowance"}};

// An option this command does not register counts as not given, so callers need not know which
// options are present.
bool Given(const CLI::App& app, const char* name) {
  const CLI::Option* option = app.get_option_no_throw(name);
  return option != nullptr && option->count() > 0;
}

}  // namespace

// Looks up the chosen connectors and applies them to the strips. It has to run after the parse and
// after TakeJobOptions, since a connector may come from the job. A clash, a table that cannot be
// used or a name that cannot be read prints its reason in both languages or in the chosen one and
// ends the run.
std::optional<int> SettleConnectors(const CLI::App& app, CommandLine& line) {
  ShopOptions& shop = line.shop;
  for (const auto& o : kConnectorOptions) {
    // Stops a clash typed in one command line; where a job's strip meets one typed here,
    // TakeJobOptions has already dropped the job's.
    if (Given(app, o.name) && Given(app, o.width)) {
      std::cerr << o.name << " and " << o.width << " both set the strip of the same edge; give one of them\n"
                << "Соединение и ширина припуска для одной кромки заданы вместе: укажите что-то одно.\n";
      return kUsage;
    }
  }
  // The table is read when a connector is chosen, and also when a table file is named or a batch
  // is run, even with no connector chosen; a bad table then ends the run.
  if (!shop.connectors.Any() && line.connectors_file.empty() && line.batch.empty()) return std::nullopt;
  ConnectorTableRead table = ReadConnectorsInUse(line.connectors_file);
  if (!table.ok) {
    PrintRefusal(table.error, table.russian, line.shop.language);
    return kRejected;
  }
  if (const auto unread = ReadChosenConnectors(shop.connectors, table.table)) {
    const auto& o = kConnectorOptions[static_cast<int>(unread->edge)];
    // Given here, or kept by the job.
    const std::string where = Given(app, o.name) ? std::string(o.name)
                                                 : std::string(ConnectorOptionName(o.edge)) + " in the job";
    std::cerr << where << ": '" << ShownText(unread->name) << "' is not accepted: give " << unread->accepts << "\n"
              << "«" << ShownText(unread->name) << "» не подходит. " << ConnectorRefusalRussian(o.edge, table.table)
              << ".\n";
    return kUsage;
  }
  ApplyConnectors(shop);
  // Moved from last, because the lookup and its refusal above still read the table. Copies of the
  // options share this one constant table from here on.
  shop.connectors.table = std::make_shared<const ConnectorTable>(std::move(table.table));
  return std::nullopt;
}

// Copies each of these options from the job unless it was typed, so what is typed wins. The
// language is not among them and stays as `to` has it.
void TakeJobOptions(const CLI::App& app, const ShopOptions& from, ShopOptions& to) {
  auto given = [&app](const char* name) {
    const CLI::Option* option = app.get_option_no_throw(name);
    return option != nullptr && option->count() > 0;
  };
  if (!given("--seam")) to.seam = from.seam;
  if (!given("--pieces")) to.pieces = from.pieces;
  if (!given("--dims")) to.dims = from.dims;
  // A strip's width or connector given here replaces the job's of that edge.
  if (!given("--seam-allowance") && !given("--seam-connector")) {
    // Widths and connector go together: if the job names a seam connector and --seam-allowance 25
    // is typed, neither is copied. Taking the connector alone would set the same edge twice.
    to.seam_first = from.seam_first;
    to.seam_second = from.seam_second;
    to.connectors.seam = from.connectors.seam;
  }
  if (!given("--bottom-allowance") && !given("--bottom-connector")) {
    to.bottom = from.bottom;
    to.connectors.bottom = from.connectors.bottom;
  }
  if (!given("--top-allowance") && !given("--top-connector")) {
    to.top = from.top;
    to.connectors.top = from.connectors.top;
  }
  if (!given("--rotate")) to.rotate = from.rotate;
  if (!given("--sheet")) to.sheet = from.sheet;
  // A job typed in inches reads its texts in inches.
  if (!given("--units")) to.unit = from.unit;
  // Unit and rounding are decided apart: with --units typed and no --fraction, the job's rounding
  // still comes over.
  if (!given("--fraction")) to.rounding = from.rounding;
}

std::optional<int> ParseArguments(CLI::App& app, const CommandLine& line, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as well, as a ParseError with exit code 0, and goes on to app.exit,
    // which prints the help text.
    if (e.get_exit_code() != 0) {
      // The parser's messages may quote what was typed: shown escaped.
      std::cerr << ShownPath(e.what()) << "\n";
      if (!line.refused_russian.empty() && LanguageAsked(argc, argv) == Language::Russian) {
        std::cerr << line.refused_russian << "\n";
      }
      std::cerr << "Run with --help for more information.\n";
      return kUsage;
    }
    app.exit(e);
    return StandardOutputWritten() ? kOk : kWrite;  // --help into a full disk
  }
  return std::nullopt;
}

std::optional<int> SettleOutputs(CommandLine& line, const TemporaryFileWatch* watch) {
  // The marking card shows the fold angles and checks: it brings them.
  if (!line.targets.card.empty()) line.flags.bench = true;
  line.targets.batch = !line.batch.empty();
  line.targets.watch = watch;
  // Checked even without --scr. The mode becomes the script's last line, and a line break in it
  // would make two lines of one.
  if (line.osmode && HasControlCharacter(*line.osmode)) {
    std::cerr << "--osmode: the object-snap mode is one line without control characters\n";
    return kRejected;
  }
  // The script's last line: --osmode, or the settings file's first line.
  if (!line.targets.scr) return std::nullopt;
  // A mode given here makes the settings file unnecessary, so it may then be missing.
  if (line.osmode) {
    line.targets.osmode = *line.osmode;
    return std::nullopt;
  }
  // Only the first line of the settings file is ever read.
  const SettingsRead settings = ReadSettingsFile(kSettingsFileName);
  if (!settings.found) {
    std::cerr << kSettingsFileName << " not found in the current directory; give --osmode TEXT\n";
    return kUsage;
  }
  line.targets.osmode = settings.osmode;
  return std::nullopt;
}

// Gives a null pointer when no target needs painting, otherwise the Qt application. The caller
// must hold the pointer until the last file is painted, since releasing it destroys the
// application.
std::shared_ptr<void> StartPainting(const OutputTargets& targets) {
#ifdef PERTRAK_HAVE_EXPORT
  // SVG and PDF are painted with Qt, which needs a GUI application object;
  // no window is shown, so the offscreen platform serves.
  if (!NeedsPainting(targets)) return nullptr;
  // Files, not windows: the offscreen platform, whatever the environment
  // asks for.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application object is made, as its start can already print warnings.
  qInstallMessageHandler(QuietQtMessages);
  // QGuiApplication keeps a reference to the count and uses the argument array for its whole life,
  // so both are static; the array ends in a null pointer as main's does.
  static int qt_argc = 1;
  static char name[] = "pertrak-cli";
  static char* qt_argv[] = {name, nullptr};
  return std::make_shared<QGuiApplication>(qt_argc, qt_argv);
#else
  (void)targets;
  return nullptr;
#endif
}

// Flushes the C++ stream first, as its text may still have to pass through stdout's buffer, then
// that buffer; ferror catches a failure left by an earlier write. errno is cleared beforehand so
// that an old error is not named, and EIO serves when a failure left no reason.
bool StandardOutputWritten() {
  errno = 0;
  std::cout.flush();
  const bool ok = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!ok) std::cerr << "standard output: " << SystemReason(errno != 0 ? errno : EIO) << "\n";
  return ok;
}

}  // namespace pertrak::cli
