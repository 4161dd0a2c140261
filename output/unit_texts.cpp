/*
 * Wraps a fitting so that texts typed in inches reach its run and its schematic as millimetre
 * texts. The wrappers convert a copy of the texts, refuse with the parameter's name when one does
 * not read, and otherwise call the wrapped function; in millimetres they pass everything through.
 */
#include "output/unit_texts.h"

#include "input/float_text.h"
#include "input/inch_section.h"
#include "input/inch_text.h"
#include "input/section.h"
#include "output/script_file.h"

namespace pertrak {
namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

ResultFailure Refusal(const std::string& name, const std::string& why, const std::string& russian) {
  return {ResultFailure::Refused, name, why, "Поле " + name + ": " + russian + "."};
}

}  // namespace

std::optional<ResultFailure> LengthTextInMillimetres(const std::string& name, std::string_view inches,
                                                     std::string& mm_text) {
  double mm = 0;
  std::string russian;
  const std::string why = ParseInches(inches, "", mm, russian);
  if (!why.empty()) return Refusal(name, why, russian);
  // Written only after `inches` has been read, since TextsInMillimetres passes one string as both.
  // The test turns a negative zero into plain 0, so no "-0" is written.
  mm_text = ShortestText(mm == 0 ? 0.0 : mm);
  return std::nullopt;
}

std::optional<ResultFailure> TextsInMillimetres(const FittingInfo& info, ParameterTexts& texts) {
  // Works on a copy, so a refusal halfway leaves `texts` without a mix of units.
  ParameterTexts out = texts;
  for (auto& [name, text] : out) {
    const FittingParameter* p = info.Parameter(name);
    if (p == nullptr || Blank(text)) continue;
    if (p->kind == ParameterKind::Length) {
      if (std::optional<ResultFailure> why = LengthTextInMillimetres(name, text, text)) return why;
    } else if (p->kind == ParameterKind::Section) {
      Section section;
      std::string russian;
      const std::string why = ParseSectionInches(text, section, russian);
      if (!why.empty()) return Refusal(name, why, russian);
      text = SectionText(section);
    }
  }
  texts = std::move(out);
  return std::nullopt;
}

// Wrap a fitting once only: the shop options still say inches inside, so a second wrapper would
// turn 1 into 25.4 and then into 645.16.
Fitting InEveryUnit(Fitting fitting) {
  fitting.run = [info = fitting.info, run = std::move(fitting.run)](
                    const ParameterTexts& texts, const ShopOptions& shop, const RunFlags& flags) {
    if (shop.unit == LengthUnit::Millimetres) return run(texts, shop, flags);
    ParameterTexts mm = texts;
    if (std::optional<ResultFailure> why = TextsInMillimetres(info, mm)) {
      FittingResult out;
      out.fitting = info.id;
      out.failure = std::move(why);
      return out;
    }
    FittingResult out = run(mm, shop, flags);
    if (out.failure) return out;
    // Set before the script is made, because the lambda below copies the unit, name and scene as
    // they are at that moment.
    out.unit = shop.unit;
    // The outline and the lines in decimal inches, as the DXF and the SVG.
    out.script = [name = out.name, scene = out.scene, unit = out.unit](const std::string& osmode) {
      return MakeSceneScriptFile(name, scene, osmode, unit);
    };
    return out;
  };
  // An empty schematic stays empty; wrapped, it would look present and throw when called.
  if (fitting.schematic) {
    fitting.schematic = [info = fitting.info, schematic = std::move(fitting.schematic)](
                            const ParameterTexts& texts, const ShopOptions& shop, ResultFailure& why) {
      if (shop.unit == LengthUnit::Millimetres) return schematic(texts, shop, why);
      ParameterTexts mm = texts;
      if (std::optional<ResultFailure> refused = TextsInMillimetres(info, mm)) {
        why = std::move(*refused);
        // Spelled out because both returns of the lambda must have the same type.
        return std::optional<PatternScene>();
      }
      return schematic(mm, shop, why);
    };
  }
  return fitting;
}

}  // namespace pertrak
