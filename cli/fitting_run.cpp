/*
 * Runs one fitting and turns its result into files, then a report. The files are written before
 * anything goes to standard output, so the report can name the script file and a failed write
 * leaves only the error, on standard error.
 */
#include "cli/fitting_run.h"

#include <iostream>
#include <sstream>

#include "export/catalogue_json.h"
#include "output/file_write.h"
#include "output/script_file.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/marking_card.h"
#endif

namespace pertrak::cli {

WrittenFiles WriteFittingFiles(const OutputTargets& t, const FittingResult& result, const std::string& name) {
  WrittenFiles written;
  if (t.scr) {
    ScriptFile file = result.script(t.osmode);
    if (t.batch) file.name = name + ".scr";
    // script_file is set only once the write has passed Check, so the report names no script that
    // failed; the drawings and card below are still tried after such a failure.
    if (written.Check(WriteFileAtomically(file.name, file.content, t.watch))) written.script_file = file.name;
  }
  WriteDrawings(t, result.scene, result.template_content, name, written, result.unit);
#ifdef PERTRAK_HAVE_EXPORT
  // result.card is a callable that may be empty, so it is tested before the call and run only when
  // a card path was given.
  if (!t.card.empty() && result.card) {
    written.Check(WriteMarkingCard(TargetPath(t, t.card, name, ".card.pdf"), result.card(), name, t.watch));
  }
#endif
  return written;
}

int RunFitting(const Fitting& fitting, const ParameterTexts& texts, const ShopOptions& shop,
               const RunFlags& flags, const OutputTargets& targets, bool json) {
  const FittingResult result = fitting.run(texts, shop, flags);
  // A refused fitting returns here, before its scene or script is used.
  if (result.failure) return ReportFailure(*result.failure, shop.language);
  const WrittenFiles written = WriteCatching([&] { return WriteFittingFiles(targets, result, result.name); });
  if (!written.error.empty()) {
    std::cerr << written.error << "\n";
    return 4;
  }
  std::ostringstream text;
  if (json) {
    text << FittingJsonText(result, written.script_file) << "\n";
  } else {
    for (const std::string& line : result.lines) text << line << "\n";
    if (written.script_file) text << *written.script_file << "\n";
  }
  return WriteStandardOutput(text.str()) ? 0 : 4;
}

}  // namespace pertrak::cli
