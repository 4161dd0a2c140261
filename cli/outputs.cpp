/*
 * Carries a piece's results out of the program: text to standard output, refusals to standard
 * error, drawings to files. WriteDrawings sends each writer's result through WrittenFiles::Check,
 * so a failed DXF does not stop the SVG or the PDF from being tried. WriteCatching puts exceptions
 * into the same `error` field, which leaves a caller one place to look.
 */
#include "cli/outputs.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "output/file_write.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/dxf_export.h"
#include "export/pdf_export.h"
#include "output/svg_export.h"
#endif

namespace pertrak::cli {

bool WriteStandardOutput(const std::string& text) {
  // Flushing first keeps text already queued in std::cout ahead of this text. errno is cleared so
  // that a stale value is not reported, and EIO stands in when the failure set none.
  std::cout.flush();
  errno = 0;
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                  std::fflush(stdout) == 0;
  if (!ok) std::cerr << "standard output: " << SystemReason(errno != 0 ? errno : EIO) << "\n";
  return ok;
}

int ReportFailure(const ResultFailure& f, Language language) {
  if (!f.field.empty()) std::cerr << f.field << ": ";
  std::cerr << f.message << "\n";
  if (!f.detail.empty() && language == Language::Russian) std::cerr << f.detail << "\n";
  switch (f.kind) {
    case ResultFailure::Refused: return 1;
    case ResultFailure::Usage: return 2;
    case ResultFailure::Geometry: return 3;
  }
  return 1;
}

void PrintRefusal(const std::string& english, const std::string& russian, Language language) {
  std::cerr << english << "\n";
  if (language == Language::Russian) std::cerr << russian << "\n";
}

bool NeedsPainting(const OutputTargets& t) {
  return !t.svg.empty() || !t.pdf.empty() || !t.card.empty();
}

bool WrittenFiles::Check(const WriteResult& result) {
  if (!result.ok && error.empty()) error = result.error;
  return result.ok;
}

std::string TargetPath(const OutputTargets& t, const std::string& option, const std::string& name,
                       const char* extension) {
  if (!t.batch) return option;
  // With option "out", name "r1" and extension ".dxf" this gives out/r1.dxf. An absolute `name`
  // would replace the folder, so it has to be relative.
  return (std::filesystem::path(option) / (name + extension)).string();
}

void WriteDrawings(const OutputTargets& t, const PatternScene& scene,
                   const std::function<PdfContent()>& pdf_content, const std::string& name,
                   WrittenFiles& written, LengthUnit unit) {
#ifdef PERTRAK_HAVE_EXPORT
  if (!t.dxf.empty()) written.Check(WriteDxf(TargetPath(t, t.dxf, name, ".dxf"), scene, t.watch, unit));
  if (!t.svg.empty()) written.Check(WriteSvg(TargetPath(t, t.svg, name, ".svg"), scene, t.watch, unit));
  if (!t.pdf.empty()) {
    PdfOptions pdf;
    if (t.pdf_max_pages) pdf.max_pages = *t.pdf_max_pages;
    pdf.watch = t.watch;
    written.Check(WritePdf(TargetPath(t, t.pdf, name, ".pdf"), pdf_content(), pdf));
  }
#else
  (void)t, (void)scene, (void)pdf_content, (void)name, (void)written, (void)unit;
#endif
}

// bad_alloc is caught ahead of its base std::exception to get its own text. When `write` throws,
// its partial result is lost: only `error` is set, and `script_file` stays empty.
WrittenFiles WriteCatching(const std::function<WrittenFiles()>& write) {
  WrittenFiles written;
  try {
    written = write();
  } catch (const std::bad_alloc&) {
    written.error = "out of memory";
  } catch (const std::exception& e) {
    written.error = e.what();
  }
  return written;
}

}  // namespace pertrak::cli
