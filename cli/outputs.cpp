#include "cli/outputs.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "output/file_write.h"
#include "output/pattern_scene.h"
#include "output/script_file.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/dxf_export.h"
#include "export/pdf_export.h"
#include "export/marking_card.h"
#include "output/svg_export.h"
#endif

namespace pertrak::cli {

bool WriteStandardOutput(const std::string& text) {
  std::cout.flush();
  errno = 0;
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                  std::fflush(stdout) == 0;
  if (!ok) std::cerr << "standard output: " << SystemReason(errno != 0 ? errno : EIO) << "\n";
  return ok;
}

int ReportFailure(const ResultFailure& f) {
  if (!f.field.empty()) std::cerr << f.field << ": ";
  std::cerr << f.message << "\n";
  if (!f.detail.empty()) std::cerr << f.detail << "\n";
  switch (f.kind) {
    case ResultFailure::Refused: return 1;
    case ResultFailure::Usage: return 2;
    case ResultFailure::Geometry: return 3;
  }
  return 1;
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
  return (std::filesystem::path(option) / (name + extension)).string();
}

void WriteDrawings(const OutputTargets& t, const PatternScene& scene,
                   const std::function<PdfContent()>& pdf_content, const std::string& name,
                   WrittenFiles& written) {
#ifdef PERTRAK_HAVE_EXPORT
  if (!t.dxf.empty()) written.Check(WriteDxf(TargetPath(t, t.dxf, name, ".dxf"), scene, t.watch));
  if (!t.svg.empty()) written.Check(WriteSvg(TargetPath(t, t.svg, name, ".svg"), scene, t.watch));
  if (!t.pdf.empty()) {
    PdfOptions pdf;
    if (t.pdf_max_pages) pdf.max_pages = *t.pdf_max_pages;
    pdf.watch = t.watch;
    written.Check(WritePdf(TargetPath(t, t.pdf, name, ".pdf"), pdf_content(), pdf));
  }
#else
  (void)t, (void)scene, (void)pdf_content, (void)name, (void)written;
#endif
}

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

WrittenFiles WriteOutputs(const OutputTargets& t, const FieldTexts& texts,
                          const Calculation& c, const ShopCalculation* shop,
                          const std::string& batch_name, const BenchOutputs* bench) {
  WrittenFiles written;
  const std::string name = t.batch && !batch_name.empty() ? batch_name : PieceName(texts);
  auto target = [&](const std::string& option, const char* extension) {
    return TargetPath(t, option, name, extension);
  };
  auto check = [&written](const WriteResult& result) { return written.Check(result); };

  // The script draws lines only: the drawing without the bench's texts.
  const PatternScene plain = shop != nullptr ? MakeShopScene(*shop) : MakeScene(c.layout);
  const PatternScene scene =
      bench != nullptr ? MakeShopScene(*bench->shop, bench->pieces, bench->checks) : plain;
  if (t.scr) {
    ScriptFile file = shop != nullptr
                          ? MakeSceneScriptFile(texts, plain, t.osmode)
                          : MakeScriptFile(texts, c.layout, c.model.lengths.M_0, t.osmode);
    if (t.batch) file.name = name + ".scr";
    if (check(WriteFileAtomically(file.name, file.content, t.watch))) {
      written.script_file = file.name;
    }
  }
  WriteDrawings(t, scene, [&] {
    if (bench == nullptr) return TemplateContent(c, shop, name);
    PdfContent content = TemplateContent(c, shop, name, *bench->shop, *bench->pieces);
    content.scene = scene;
    return content;
  }, name, written);
#ifdef PERTRAK_HAVE_EXPORT
  if (!t.card.empty() && bench != nullptr) {
    check(WriteMarkingCard(target(t.card, ".card.pdf"),
                           CardContent{texts, *bench->shop, *bench->pieces, name}, t.watch));
  }
#endif
  return written;
}

WrittenFiles WriteGeneralOutputs(const OutputTargets& t, const GeneralCalculation& g,
                                 const GeneralReport& report, const PatternScene& scene,
                                 const std::string& name) {
  WrittenFiles written;
  if (t.scr) {
    const ScriptFile file = MakeSceneScriptFile(name, scene, t.osmode);
    if (written.Check(WriteFileAtomically(file.name, file.content, t.watch))) written.script_file = file.name;
  }
  WriteDrawings(t, scene, [&] { return GeneralTemplateContent(g, report, scene); }, name, written);
  return written;
}

}  // namespace pertrak::cli
