/*
 * Shared steps for fittings whose outcome is a GeneralResult: making their parameters, reading the
 * typed texts, and filling a FittingResult. The readers return nothing on success, with the value
 * in their last argument, or a refusal. CatalogueEntry binds a fitting's plain functions to its
 * info. After a calculation TakeGeneralResult fills in the figures and the file makers, and
 * AddGeneralCard then adds the marking card, which needs the result the former stored. The file
 * makers share ownership of that result, so they can be called long after the run.
 */
#include "output/general_fitting.h"

#include <utility>

#include "input/errors.h"
#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/inch_section.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/general_report.h"
#include "output/measure_text.h"
#include "output/piece_solid.h"
#include "output/shop_report.h"
#include "output/script_file.h"
#include "output/template_content.h"

namespace pertrak {

FittingParameter MakeParameter(const char* name, const char* label, const char* measures, ParameterKind kind,
                               const char* default_text, const char* bounds) {
  FittingParameter p;
  p.name = name;
  p.label = label;
  p.measures = measures;
  p.kind = kind;
  p.default_text = default_text;
  p.bounds = bounds;
  return p;
}

FittingParameter SheetParameter() {
  return MakeParameter("S", "S, мм", "толщина листа", ParameterKind::Length, "0.5", "не менее 0.1 и не более 100");
}

FittingParameter SeamParameter() {
  return MakeParameter("seam", "Шов, °", "направление шва: 0° к +A, 90° к +B, 270° к −B", ParameterKind::Angle,
                       "270", "любое направление в градусах");
}

FittingParameter DivisionsParameter() {
  return MakeParameter("divisions", "Делений", "точек разметки на полный оборот кривой", ParameterKind::Count,
                       "24", "кратно 4, от 8 до 360");
}

// choices and choice_labels are paired by index, so a new measure goes into both at the same
// place. The default must be one of the choices as typed.
FittingParameter DimsParameter(const char* measures) {
  FittingParameter dims = MakeParameter(
      "dims", "Размеры", measures, ParameterKind::Choice, "outside",
      "outside (наружные), inside (внутренние), mean (по средней линии) или allowance (с припуском на толщину)");
  dims.choices = {"outside", "inside", "mean", "allowance"};
  dims.choice_labels = {"наружные", "внутренние", "по средней линии", "с припуском на толщину"};
  return dims;
}

// Negative zero compares equal to 0 and is replaced by plain 0.0, so that no "-0" is shown.
std::string Short(double v) { return ShortestText(v == 0 ? 0.0 : v); }

std::string TypedLength(double mm, const ShopOptions& options) { return LengthIn(mm, options, Short); }

// In inches the sheet takes a fixed rounding of its own and not the options' rounding, which
// TypedLength follows.
std::string TypedThickness(double S, const ShopOptions& options) {
  return options.unit == LengthUnit::Inches ? FormatInches(S, InchRounding{0, 3}) : Short(S);
}

std::string TypedSection(const Section& section, const ShopOptions& options) {
  return options.unit == LengthUnit::Inches ? SectionTextInches(section, options.rounding) : SectionText(section);
}

// An empty line stays empty, and a line that already ends in a point does not get a second one.
std::string Sentence(std::string line) {
  if (!line.empty() && line.back() != '.') line += '.';
  return line;
}

// True for an empty text as well. Only spaces and tabs count as blank, so a line break makes the
// text not blank.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// "600,5 x 400" becomes "600.5x400".
std::string NameText(std::string text) {
  CommasToPoints(text);
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
  return text;
}

// The text is taken by value because its commas are changed in place; the caller's copy stays as
// typed. ParseSection gives the reason twice, in English as its return value and in Russian
// through `russian`, and only the Russian one is led by the title.
std::optional<ResultFailure> ReadSectionText(const std::string& name, const std::string& title, std::string text,
                                             Section& out) {
  CommasToPoints(text);
  std::string russian;
  if (const std::string why = ParseSection(text, out, russian); !why.empty()) {
    return ResultFailure{ResultFailure::Usage, name, why, Sentence(title + ": " + russian)};
  }
  return std::nullopt;
}

// Checks that need no text to be read. An unknown parameter is reported before the bench flag, and
// the flag is refused whatever the fitting, so this is only for fittings without bench figures.
std::optional<ResultFailure> RefusedOutright(const FittingInfo& info, const ParameterTexts& given,
                                             const RunFlags& flags) {
  if (auto unknown = UnknownParameterRefusal(info, given)) return unknown;
  if (!flags.bench) return std::nullopt;
  return ResultFailure{ResultFailure::Usage, "--bench", "not available for " + info.id + " yet",
                       "Углы сгибов и контрольные размеры пока считаются только для перехода "
                       "с прямоугольника на прямоугольник: снимите этот флажок."};
}

// Builds its refusal itself instead of through TextRefused, because its Russian line is led by the
// title of this particular tilt and not looked up by an option's name.
std::optional<ResultFailure> ReadTiltText(const FittingInfo& info, const ParameterTexts& given, const char* name,
                                          const std::string& russian_title, double& degrees) {
  const std::string text = TextOrDefault(info, given, name);
  if (ReadDegrees(text, degrees)) return std::nullopt;
  const std::string shown = ShownText(text);
  return ResultFailure{ResultFailure::Usage, name,
                       "'" + shown + "' is not accepted: give an angle in degrees, less than 90 either way",
                       "«" + shown + "» не подходит. " + russian_title +
                           ": укажите угол в градусах, по модулю меньше 90."};
}

// The field is the parameter's name, "seam", while the Russian line is looked up under the
// option's name, "seam_deg".
std::optional<ResultFailure> ReadSeamText(const FittingInfo& info, const ParameterTexts& given, double& seam_deg) {
  const std::string seam = TextOrDefault(info, given, "seam");
  if (ReadDegrees(seam, seam_deg)) return std::nullopt;
  return TextRefused("seam", seam, "a direction in degrees (0 faces +A, 90 faces +B)", "seam_deg");
}

// ReadCount returns an empty string on success. Its own reason is dropped for the fixed wording
// below.
std::optional<ResultFailure> ReadDivisionsText(const FittingInfo& info, const ParameterTexts& given,
                                               int& divisions) {
  const std::string text = TextOrDefault(info, given, "divisions");
  if (ReadCount(text, 8, 360, divisions).empty()) return std::nullopt;
  return TextRefused("divisions", text, "a multiple of 4 from 8 to 360", "divisions");
}

// ParseDimsMeasure returns the accepted values when the text does not read, and they go straight
// into the refusal, so the list is not repeated here.
std::optional<ResultFailure> ReadDimsText(const FittingInfo& info, const ParameterTexts& given, DimsMeasure& dims) {
  const std::string text = TextOrDefault(info, given, "dims");
  if (const std::string accepts = ParseDimsMeasure(text, dims); !accepts.empty()) {
    return TextRefused("dims", text, accepts, "dims");
  }
  return std::nullopt;
}

// Both functions must be given: a null `schematic` would still be wrapped in a lambda, so the form
// would see a schematic that is there and crash on calling it.
Fitting CatalogueEntry(
    FittingInfo info,
    FittingResult (*run)(const FittingInfo&, const ParameterTexts&, const ShopOptions&, const RunFlags&),
    std::optional<PatternScene> (*schematic)(const FittingInfo&, const ParameterTexts&, const ShopOptions&,
                                             ResultFailure&)) {
  Fitting f;
  f.info = std::move(info);
  // Captured from f.info because the argument has been moved from by now. Each closure holds its
  // own copy, so the entry can be moved about freely, and a later change to f.info does not reach
  // run or schematic.
  f.run = [info = f.info, run](const ParameterTexts& texts, const ShopOptions& shop, const RunFlags& flags) {
    return run(info, texts, shop, flags);
  };
  f.schematic = [info = f.info, schematic](const ParameterTexts& texts, const ShopOptions& shop,
                                           ResultFailure& why) { return schematic(info, texts, shop, why); };
  return f;
}

// out.name must be set before this call, since the script maker copies it here. An empty
// template_title keeps the content's own title, and `paper`, when given, replaces the scene in the
// template only.
void TakeGeneralResult(FittingResult& out, std::shared_ptr<GeneralResult> r, std::string template_title,
                       std::optional<PatternScene> paper) {
  out.lines = r->report.lines;
  out.scene = r->scene;
  out.table = r->Table();
  out.solid = GeneralSolid(r->calculation);
  const PatternScene& s = r->scene;
  // G1 and G2 are the drawing's extent across and up: from -10 to 590 across gives a G1 of 600.
  // The values follow the order of FittingFigures' members.
  out.figures = {s.extent.max_x - s.extent.min_x, s.extent.max_y - s.extent.min_y, r->calculation.developed_area,
                 r->report.blank_area, r->report.blank, r->report.pieces};
  out.script = [r, name = out.name](const std::string& osmode) {
    return MakeSceneScriptFile(name, r->scene, osmode);
  };
  out.template_content = [r, title = std::move(template_title), paper = std::move(paper)] {
    PdfContent content = GeneralTemplateContent(r->calculation, r->report, paper ? *paper : r->scene);
    if (!title.empty()) content.title = title;
    return content;
  };
  // Moved last, since everything above reads through `r`; the closures hold their own shared
  // copies.
  out.transition = std::move(r);
}

namespace {

// A parameter's text (in millimetres, as the run reads it) in inches: a
// length or a section to the options' rounding, the sheet in decimal
// inches; other texts, and a text that does not read, as they are.
std::string InchesText(const FittingParameter& p, const std::string& text, const ShopOptions& shop) {
  // A copy is converted so that a text that does not read is returned with its commas as typed.
  std::string pointed = text;
  CommasToPoints(pointed);
  if (p.kind == ParameterKind::Section) {
    Section section;
    if (ParseSection(pointed, section).empty()) return TypedSection(section, shop);
  } else if (p.kind == ParameterKind::Length) {
    // ParseNumber throws on a text that is not a number. The error is swallowed because the card
    // can still show the text as it stands.
    try {
      const double mm = ParseNumber(pointed);
      // The sheet is told from other lengths by its name alone, so a thickness parameter under
      // another name would be rounded as a length.
      return p.name == "S" ? TypedThickness(mm, shop) : TypedLength(mm, shop);
    } catch (const Error&) {
    }
  }
  return text;
}

// A parameter's label on the card: in inches without its ", мм", the
// values carrying their marks.
std::string CardLabel(const FittingParameter& p, const ShopOptions& shop) {
  // "S, мм" becomes "S" in inches. A label without this ending, such as "Шов, °", goes through Say
  // in either unit.
  constexpr std::string_view kMillimetres = ", мм";
  if (shop.unit == LengthUnit::Inches && p.label.ends_with(kMillimetres)) {
    return p.label.substr(0, p.label.size() - kMillimetres.size());
  }
  return std::string(Say(shop.language, p.label));
}

}  // namespace

// Does nothing until TakeGeneralResult has stored the transition. The line is put together now,
// from the title, the name, the parameters in their order and the strips.
void AddGeneralCard(FittingResult& out, const FittingInfo& info, const ParameterTexts& given,
                    const ShopOptions& shop, const std::string& noun) {
  if (!out.transition) return;
  const Language language = shop.language;
  const bool inches = shop.unit == LengthUnit::Inches;
  std::string line = std::string(Say(language, info.title)) + " " + out.name + ".";
  for (const FittingParameter& p : info.parameters) {
    std::string text = ShownText(TextOrDefault(info, given, p.name));
    // A parameter left blank is skipped, so that no label stands on the card with nothing after
    // it.
    if (Blank(text)) continue;
    if (inches) text = InchesText(p, text, shop);
    line += " " + CardLabel(p, shop) + ": " + text + ";";
  }
  if (info.Takes("strips")) {
    auto length = [&shop](double mm) { return LengthIn(mm, shop, ShownLength); };
    line += SayWith(language, " припуски: шов {} и {}, низ {}, верх {};",
                    {length(shop.seam_first), length(shop.seam_second), length(shop.bottom), length(shop.top)});
  }
  // Each item ends in ";", and the last one is turned into the closing point. With no items the
  // line already ends in a point, which is written over with the same.
  line.back() = '.';
  // Captures copies, not the arguments, which may be gone when the card is asked for; the table is
  // made only then.
  out.card = [r = out.transition, line, noun] { return MakeGeneralCardPlan(r->calculation, r->Table(), line, noun); };
}

}  // namespace pertrak
