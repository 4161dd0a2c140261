// The files pertrak-cli writes for one piece.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "geometry/general_transition.h"
#include "output/file_write.h"
#include "output/general_report.h"
#include "output/piece_result.h"
#include "output/template_content.h"

namespace pertrak::cli {

struct OutputTargets {
  bool scr = false;
  std::string osmode;  // the script's last line
  // Paths of the files; in batch mode, folders for one file per row.
  std::string dxf, svg, pdf;
  std::optional<double> pdf_max_pages;  // the PDF's own limit when not set
  std::string card;                     // the marking card's PDF (one piece only)
  bool batch = false;
  const TemporaryFileWatch* watch = nullptr;  // told of temporary files
};

// With --bench: the pieces the fold angles and checks belong to (the one
// piece of the plain pattern when no shop option is given), their figures,
// and whether the drawings show the checks.
struct BenchOutputs {
  const ShopCalculation* shop = nullptr;
  const std::vector<PieceBench>* pieces = nullptr;
  bool checks = false;
};

struct WrittenFiles {
  std::string error;  // empty when every file was written
  std::optional<std::string> script_file;
  // Keeps the first failure's message; whether `result` was written.
  bool Check(const WriteResult& result);
};

// Where a file goes: `option` itself, or in batch mode the file `name` +
// `extension` in the folder `option`.
std::string TargetPath(const OutputTargets& targets, const std::string& option, const std::string& name,
                       const char* extension);

// Writes the DXF, the SVG and the PDF template `t` asks for, of `scene`,
// the template of `pdf_content` (made only when a PDF is asked for); in
// batch mode into their folders under `name`. Without the exports, none.
void WriteDrawings(const OutputTargets& t, const PatternScene& scene,
                   const std::function<PdfContent()>& pdf_content, const std::string& name,
                   WrittenFiles& written);

// Runs `write`; what it throws is the files' error.
WrittenFiles WriteCatching(const std::function<WrittenFiles()>& write);

// Writes every requested file. In batch mode each goes into its folder (the
// script file into the current directory) under `batch_name`. With a
// shop calculation the files draw its pieces, and the PDF carries its
// report; without one, the plain pattern.
WrittenFiles WriteOutputs(const OutputTargets& targets, const FieldTexts& texts,
                          const Calculation& calculation,
                          const ShopCalculation* shop = nullptr,
                          const std::string& batch_name = {},
                          const BenchOutputs* bench = nullptr);

// The same for a general transition's row of a batch.
WrittenFiles WriteGeneralOutputs(const OutputTargets& targets, const GeneralCalculation& g,
                                 const GeneralReport& report, const PatternScene& scene,
                                 const std::string& name);

// Writes `text` to standard output at once; false, with the system's
// reason on standard error, when it cannot (a full disk, a closed pipe).
bool WriteStandardOutput(const std::string& text);

// Prints why there is no result ("field: message" and its second line)
// and returns the exit status: 1 refused, 2 usage, 3 geometry.
int ReportFailure(const ResultFailure& failure);

// Whether any requested output needs Qt's painting (SVG, PDF).
bool NeedsPainting(const OutputTargets& targets);

}  // namespace pertrak::cli
