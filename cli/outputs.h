// The files pertrak-cli writes for one piece.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "output/file_write.h"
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
// batch mode into their folders under `name`; the DXF and the SVG in
// `unit`. Without the exports, none.
void WriteDrawings(const OutputTargets& t, const PatternScene& scene,
                   const std::function<PdfContent()>& pdf_content, const std::string& name,
                   WrittenFiles& written, LengthUnit unit = LengthUnit::Millimetres);

// Runs `write`; what it throws is the files' error.
WrittenFiles WriteCatching(const std::function<WrittenFiles()>& write);

// Writes `text` to standard output at once; false, with the system's
// reason on standard error, when it cannot (a full disk, a closed pipe).
bool WriteStandardOutput(const std::string& text);

// Prints why there is no result ("field: message", and in Russian its
// line in Russian) and returns the exit status: 1 refused, 2 usage,
// 3 geometry.
int ReportFailure(const ResultFailure& failure, Language language);

// Prints a refusal's English line, and its Russian line when the output is
// in Russian.
void PrintRefusal(const std::string& english, const std::string& russian, Language language);

// Whether any requested output needs Qt's painting (SVG, PDF).
bool NeedsPainting(const OutputTargets& targets);

}  // namespace pertrak::cli
