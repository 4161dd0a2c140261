/*
 * Runs one batch: picks the input stream, checks that the output folders exist, prepares callbacks
 * that write a row's files, and hands them all to RunBatch, which returns a summary. The callbacks
 * are set when some file output is asked for, and the three of them end in WriteFittingFiles,
 * whichever kind of row they serve. They hold a reference into `line`, so it must stay alive while
 * RunBatch works. The summary then decides the exit status.
 */
#include "cli/batch_run.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "input/shown_text.h"
#include "output/batch.h"
#include "cli/fitting_run.h"
#include "output/file_write.h"
#include "output/pattern_scene.h"
#include "output/rect_fitting.h"
#include "output/script_file.h"
#include "output/template_content.h"

namespace pertrak::cli {

int RunBatchFile(const CommandLine& line, const GeneralOptions& general_options, bool general_only,
                 const ParameterTexts& texts) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (line.batch != "-") {
    std::error_code ec;
    // Opening a folder for reading can succeed on Linux and fail at the first read, so it is
    // refused here with a plain reason.
    if (std::filesystem::is_directory(line.batch, ec)) {
      std::cerr << ShownPath(line.batch) << ": " << SystemReason(EISDIR) << "\n";
      return kUsage;
    }
    // Cleared so that an old error is not reported; ENOENT serves if the open fails without
    // setting errno.
    errno = 0;
    file.open(line.batch, std::ios::binary);
    if (!file) {
      std::cerr << ShownPath(line.batch) << ": " << SystemReason(errno != 0 ? errno : ENOENT) << "\n";
      return kUsage;
    }
    in = &file;
  }
  for (const std::string* dir : {&line.targets.dxf, &line.targets.svg, &line.targets.pdf}) {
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
    // Nothing for the first second, then at most five updates a second. A run of 0.8 s prints no
    // progress, and `shown` stays false, so the closing count is skipped too.
    if (now - start < std::chrono::seconds(1) || now - last < std::chrono::milliseconds(200)) return;
    last = now;
    shown = true;
    std::fprintf(stderr, "\r%zu rows", rows);
    std::fflush(stderr);
  };
  const OutputTargets& t = line.targets;
  const bool files = t.scr || !t.dxf.empty() || !t.svg.empty() || !t.pdf.empty();
  // Rows of a header without a fitting column come with their fitting's
  // own figures: their files are written as a result's.
  RowFiles rect_files = nullptr;
  if (files) {
    rect_files = [&t, language = line.shop.language](const FieldTexts& texts, const std::string& name,
                                                     const Calculation& c, const ShopCalculation* shop) {
      return WriteFittingFiles(t, RectFiles(texts, c, shop, name, language), name).error;
    };
  }
  GeneralBatch general;
  general.defaults = GeneralDefaults(general_options, line.shop);
  general.only = general_only;
  if (general_options.named_seam) general.named_seam = "--seam " + ShownText(*general_options.named_seam);
  if (files) {
    general.files = [&t](const std::string& name, const GeneralCalculation& g, const GeneralReport& report,
                         const PatternScene& scene) {
      FittingResult result;
      result.scene = scene;
      // This closure and the next refer to the arguments of this call, so they must run inside
      // WriteFittingFiles and not be kept.
      result.script = [&](const std::string& osmode) { return MakeSceneScriptFile(name, scene, osmode); };
      result.template_content = [&] { return GeneralTemplateContent(g, report, scene); };
      return WriteFittingFiles(t, result, name).error;
    };
  }
  // Rows that name their fitting: the run's parameters, and their files.
  FittingBatch named;
  named.texts = texts;
  if (files) {
    named.files = [&t](const std::string& name, const FittingResult& result) {
      return WriteFittingFiles(t, result, name).error;
    };
  }
  std::ios::sync_with_stdio(false);
  const BatchSummary summary =
      RunBatch(*in, std::cout, rect_files, progress, line.shop, line.jobs, line.flags.bench, general, named);
  if (shown) std::fprintf(stderr, "\r%zu rows, %zu failed\n", summary.rows, summary.failed);
  // The order ranks the outcomes: a failed write comes before refused input, and both before
  // failed rows. With 3 of 100 rows failed and nothing else wrong, the status is kRejected.
  if (!summary.write_error.empty()) {
    std::cerr << "standard output: " << summary.write_error << "\n";
    return kWrite;
  }
  if (!summary.input_error.empty()) {
    std::cerr << (line.batch == "-" ? "standard input" : ShownPath(line.batch)) << ": " << summary.input_error
              << "\n";
    return kRejected;
  }
  if (!StandardOutputWritten()) return kWrite;
  return summary.failed == 0 ? kOk : kRejected;
}

}  // namespace pertrak::cli
