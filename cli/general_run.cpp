/*
 * Takes the general transition from its section texts to files and a printed report. RunGeneral
 * fills the defaults, works out the piece, writes the outputs through WriteGeneralOutputs and
 * prints last. The calculation, report and scene come from one result, so the drawings and the
 * printed lines describe the same piece.
 */
#include "cli/general_run.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "export/result_json.h"
#include "input/section.h"
#include "output/file_write.h"
#include "output/script_file.h"

namespace pertrak::cli {

GeneralInput GeneralDefaults(const GeneralOptions& options, const ShopOptions& shop) {
  GeneralInput in;
  // Options left out fall back here: with nothing given, the piece is measured outside, has 24
  // divisions and is cut open at 270 degrees.
  in.dims = options.dims.value_or(DimsMeasure::Outside);
  in.divisions = options.divisions;
  in.seam_deg = options.seam_deg.value_or(270);
  TakeCutting(in, shop);
  return in;
}

WrittenFiles WriteGeneralOutputs(const OutputTargets& t, const GeneralCalculation& g,
                                 const GeneralReport& report, const PatternScene& scene,
                                 const std::string& name) {
  WrittenFiles written;
  if (t.scr) {
    const ScriptFile file = MakeSceneScriptFile(name, scene, t.osmode);
    if (written.Check(WriteFileAtomically(file.name, file.content, t.watch))) written.script_file = file.name;
  }
  // The template content is passed as a function that refers to g, report and scene, so it must be
  // called before this function returns.
  WriteDrawings(t, scene, [&] { return GeneralTemplateContent(g, report, scene); }, name, written);
  return written;
}

int RunGeneral(const GeneralOptions& options, const ShopOptions& shop, const FieldTexts& texts,
               const OutputTargets& targets, bool json) {
  const GeneralResult result =
      WorkOutGeneral(options.bottom, options.top, texts, GeneralDefaults(options, shop));
  // This check must come before the calculation, report and scene are used below.
  if (result.failure) return ReportFailure(*result.failure);
  const WrittenFiles written = WriteCatching([&] {
    return WriteGeneralOutputs(targets, result.calculation, result.report, result.scene,
                               GeneralName(options.bottom, options.top, texts));
  });
  if (!written.error.empty()) {
    std::cerr << written.error << "\n";
    return 4;
  }
  std::ostringstream text;
  if (json) {
    nlohmann::ordered_json j = GeneralJson(result.calculation, result.report);
    // The script's name is added only after a successful write, so the key is absent when no
    // script was asked for.
    if (written.script_file) j["script_file"] = *written.script_file;
    text << j.dump(2) << "\n";
  } else {
    for (const std::string& line : result.report.lines) text << line << "\n";
    if (written.script_file) text << *written.script_file << "\n";
  }
  return WriteStandardOutput(text.str()) ? 0 : 4;
}

}  // namespace pertrak::cli
