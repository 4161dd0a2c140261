/*
 * Describes a straight duct with two slanted ends to the catalogue and supplies the two functions
 * that work on its typed parameters. RunMitre makes the full result: it reads and checks the
 * texts, calculates, builds the report and the scene, then adds the name, title and card.
 * Schematic only draws a side view, and forgives angles that RunMitre would refuse. Both read the
 * same parameter names with the same defaults, and treat lengths as millimetres by the time they
 * arrive here.
 */
#include "output/mitre_fitting.h"

#include <cmath>
#include <memory>
#include <tuple>

#include "geometry/general_check.h"
#include "geometry/mitre_duct.h"
#include "geometry/piece_cutout.h"
#include "input/errors.h"
#include "input/float_text.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/elbow_schematic.h"
#include "output/general_fitting.h"
#include "output/general_report.h"
#include "output/measure_text.h"
#include "output/piece_solid.h"
#include "output/script_file.h"
#include "output/shop_report.h"
#include "output/template_content.h"

namespace pertrak {
namespace {

// The first argument of each parameter is the key by which the functions below look up its text,
// so renaming one here means renaming it there too.
FittingInfo MitreInfo() {
  FittingInfo info;
  info.id = "mitre";
  info.title = "Патрубок со срезами под углом";
  info.solid_title = "Патрубок в пространстве";
  // The shortest side is H − A/2 · |tg + tg|. With H 500, A 400 and both angles 45° it is 500 −
  // 200 · 2 = 100, so S may be at most 20. Angles of 30° and −30° cancel out, and both sides keep
  // the full H.
  const char* const angle_bounds = "по модулю меньше 90°; самая короткая сторона не менее 5 × S";
  info.parameters = {
      MakeParameter("section", "Сечение", "форма и размеры сечения поперек оси", ParameterKind::Section, "d400",
                    kSectionFormBounds),
      MakeParameter("H", "H, мм", "длина по оси между плоскостями срезов", ParameterKind::Length, "500",
                    "не более 100000; самая короткая сторона, H − A/2 · |tg(угла низа) + tg(угла верха)|, "
                    "не менее 5 × S"),
      MakeParameter("bottom-angle", "Угол низа, °",
                    "наклон плоскости низа от поперечной, вокруг оси B: положительный удлиняет сторону +A",
                    ParameterKind::Angle, "0", angle_bounds),
      MakeParameter("top-angle", "Угол верха, °",
                    "наклон плоскости верха от поперечной, вокруг оси B: положительный удлиняет сторону +A",
                    ParameterKind::Angle, "0", angle_bounds),
      SheetParameter(),
      SeamParameter(),
      DivisionsParameter(),
      DimsParameter("что измеряют размеры сечения"),
  };
  info.options = {"strips", "turn", "sheet"};
  return info;
}

// The texts of `given` (or the defaults) read into `in`, commas being
// points; a refusal naming the parameter when one does not read (an empty
// length in the unit typed: the others are in millimetres by now).
std::optional<ResultFailure> ReadMitreTexts(const FittingInfo& info, const ParameterTexts& given, LengthUnit unit,
                                            InchRounding rounding, MitreInput& in) {
  // The refusals give their bounds in the unit the lengths were typed in.
  in.unit = unit;
  // The texts are read one at a time and the first refusal ends the reading, so `in` is only
  // partly filled after a failure and must not be used.
  in.rounding = rounding;
  if (auto why = ReadSectionText("section", "Сечение", TextOrDefault(info, given, "section"), in.section)) {
    return why;
  }
  for (const auto& [name, value, title] :
       {std::tuple{"H", &in.H, "Поле H (длина по оси между плоскостями)"},
        std::tuple{"S", &in.S, "Поле S (толщина листа)"}}) {
    // The text is kept twice: `typed` for quoting back in a refusal, `pointed` for parsing, where
    // "12,5" has become "12.5".
    const std::string typed = TextOrDefault(info, given, name);
    std::string pointed = typed;
    CommasToPoints(pointed);
    try {
      *value = ParseNumber(pointed);
    } catch (const Error&) {
      // Only a text with no characters at all is reported as empty, and in the unit the user typed
      // in. The other message always asks for millimetres.
      return ResultFailure{ResultFailure::Refused, name, "'" + ShownText(typed) + "' is not a number",
                           pointed.empty() ? std::string(title) + (unit == LengthUnit::Inches
                                                                       ? " пусто: введите длину в дюймах."
                                                                       : " пусто: введите число в миллиметрах.")
                                           : std::string(title) + ": введите число в миллиметрах, например 12.5."};
    }
  }
  if (auto why = ReadTiltText(info, given, "bottom-angle", "Угол низа", in.bottom_deg)) return why;
  if (auto why = ReadTiltText(info, given, "top-angle", "Угол верха", in.top_deg)) return why;
  if (auto why = ReadSeamText(info, given, in.seam_deg)) return why;
  if (auto why = ReadDivisionsText(info, given, in.divisions)) return why;
  if (auto why = ReadDimsText(info, given, in.dims)) return why;
  // The check of the whole shape comes last because it takes the complete input, and limits such
  // as the shortest side depend on the section, H, S and both angles together. Its message names
  // the field to blame.
  if (const auto problem = FindMitreProblem(in)) {
    return ResultFailure{ResultFailure::Refused, problem->field, problem->message, Sentence(problem->russian)};
  }
  return std::nullopt;
}

// The files' name: the section, H, the angles and S as typed, joined by
// "x", a comma being the point.
std::string MitreName(const FittingInfo& info, const ParameterTexts& given) {
  // For a d400 section, H 500, angles 0 and 30 and S 1,5 the name is "d400x500x0x30x1.5". Commas
  // are turned into points once, after joining. The seam, the divisions and what the sizes measure
  // are left out, so runs differing only in those share a name.
  std::string name;
  for (const char* p : {"section", "H", "bottom-angle", "top-angle", "S"}) {
    name += (name.empty() ? "" : "x") + TextOrDefault(info, given, p);
  }
  CommasToPoints(name);
  return name;
}

FittingResult RunMitre(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                       const RunFlags& flags) {
  FittingResult out;
  out.fitting = info.id;
  // Each step assigns its failure and tests it in one go, so a refused run returns with the
  // fitting's id and the reason and nothing else filled in.
  if ((out.failure = RefusedOutright(info, given, flags))) return out;
  MitreInput in;
  if ((out.failure = ReadMitreTexts(info, given, shop.unit, shop.rounding, in))) return out;
  auto r = std::make_shared<GeneralResult>();
  // The calculation comes first, as both the report and the scene are built from it. An Error from
  // any of the three becomes the run's failure; exceptions of other types pass through to the
  // caller.
  try {
    r->calculation = CalculateMitre(in, shop);
    r->report = PiecesReport(r->calculation, MitreHead(in, shop));
    // The report keeps a copy of the input along with its text.
    r->report.mitre = in;
    r->scene = MakeGeneralScene(r->calculation);
  } catch (const Error& e) {
    out.failure = CalculationFailure(e, "патрубка");
    return out;
  }
  // The name uses the texts as given, while the title below is built from the values read, printed
  // in the options' unit.
  out.name = MitreName(info, given);
  const std::string title = TypedSection(in.section, shop) + " H " + TypedLength(in.H, shop) + ", " +
                            Short(in.bottom_deg) + "°/" + Short(in.top_deg) + "°";
  TakeGeneralResult(out, r, title);
  AddGeneralCard(out, info, given, shop);
  return out;
}

// The side view from the texts as typed; a text that does not read, or an
// angle out of its bounds, is drawn as its default or square.
std::optional<PatternScene> Schematic(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                                      ResultFailure& why) {
  MitreInput in;
  // A section, H or S that does not read leaves nothing to draw, so the function fills `why` and
  // returns no scene. The angles, the seam and `dims` are not worth refusing a picture for: they
  // keep the value a new MitreInput starts with. FindMitreProblem is not called here.
  std::string section = TextOrDefault(info, given, "section"), russian;
  CommasToPoints(section);
  if (const std::string wrong = ParseSection(section, in.section, russian); !wrong.empty()) {
    why = {ResultFailure::Refused, "section", wrong, Sentence("Сечение: " + russian)};
    return std::nullopt;
  }
  for (const auto& [name, value] : {std::pair{"H", &in.H}, std::pair{"S", &in.S}}) {
    std::string text = TextOrDefault(info, given, name);
    CommasToPoints(text);
    try {
      *value = ParseNumber(text);
    } catch (const Error& e) {
      why = {ResultFailure::Refused, name, e.what(), e.russian()};
      return std::nullopt;
    }
  }
  for (const auto& [name, value] : {std::pair{"bottom-angle", &in.bottom_deg}, std::pair{"top-angle", &in.top_deg},
                                    std::pair{"seam", &in.seam_deg}}) {
    // A cut at 90° would run along the axis and never cross the duct, so 89.9 is taken and 90 or
    // −90 is not. The seam is only a position around the section and takes any angle that reads.
    if (double degrees = 0; ReadDegrees(TextOrDefault(info, given, name), degrees) &&
                            (std::string(name) == "seam" || std::fabs(degrees) < 90)) {
      *value = degrees;
    }
  }
  // Parsed into a local first, so that a text that does not read leaves in.dims untouched.
  DimsMeasure dims = DimsMeasure::Outside;
  if (ParseDimsMeasure(TextOrDefault(info, given, "dims"), dims).empty()) in.dims = dims;
  // In the shop options' language and unit.
  return MitreSchematicScene(in, shop);
}

}  // namespace

// Shared by the report, which puts these lines at its top. The side lengths are taken from
// MitreEnds rather than worked out here, so `in` should already have passed the checks in
// ReadMitreTexts.
std::vector<std::string> MitreHead(const MitreInput& in, const ShopOptions& options) {
  const Language language = options.language;
  const bool inches = options.unit == LengthUnit::Inches;
  const MitreFrames ends = MitreEnds(in);
  return {
      SayWith(language, "Патрубок со срезами под углом: сечение {}; H {}; угол низа {}°; угол верха {}°; S {};",
              {TypedSection(in.section, options), TypedLength(in.H, options), Short(in.bottom_deg),
               Short(in.top_deg), TypedThickness(in.S, options)}),
      SayWith(language,
              inches ? "Длина по средней линии: сторона +A {}; сторона −A {};"
                     : "Длина по средней линии: сторона +A {} мм; сторона −A {} мм;",
              {LengthIn(ends.plus_a_side, options, ShownLength), LengthIn(ends.minus_a_side, options, ShownLength)}),
      SayWith(language, "Размеры сечения: {};", {SectionMeasureText(in.dims, language)}),
      SayWith(language, "Делений на полный оборот: {}; шов: {}°;", {std::to_string(in.divisions), Short(in.seam_deg)}),
  };
}

// RunMitre and Schematic get the description back as their `info` argument, so the defaults they
// fall back on are the ones declared in MitreInfo.
Fitting MitreFitting() { return CatalogueEntry(MitreInfo(), RunMitre, Schematic); }

}  // namespace pertrak
