/*
 * Turns the typed texts of a segmented elbow into a finished result, with its scene, report, name
 * and solid, or into a refusal that names the parameter at fault. ElbowInfo declares the
 * parameters, and the readers look each text up there by its id, falling back to the default.
 * RunElbow reads them strictly, calculates, and builds the report from ElbowHead and GoreTitles;
 * Schematic reads the same texts more leniently and draws just the side view. ElbowFitting hands
 * the three to the catalogue, and they share no state beyond what is passed in.
 */
#include "output/elbow_fitting.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "geometry/duct_check.h"
#include "input/errors.h"
#include "input/float_text.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/elbow_schematic.h"
#include "output/elbow_strip.h"
#include "output/general_fitting.h"
#include "output/general_report.h"
#include "output/measure_text.h"
#include "output/piece_solid.h"
#include "output/shop_report.h"
#include "output/template_content.h"

namespace pertrak {
namespace {

// The ids given here are the keys that ReadElbowTexts, Schematic and ElbowName pass to
// TextOrDefault, so renaming one means changing those calls too. An empty default is a choice of
// its own for three parameters: no end section, R taken from the sections, and seams that
// alternate.
FittingInfo ElbowInfo() {
  FittingInfo info;
  info.id = "elbow";
  info.title = "Отвод из сегментов";
  info.solid_title = "Отвод в пространстве";
  // Made ahead of the list because its bounds are joined from two texts; it still takes second
  // place in the list.
  FittingParameter to = MakeParameter("to", "Сечение в конце", "для отвода с переходом: сечение в конце поперек оси",
                                      ParameterKind::Section, "", "");
  to.bounds = std::string("пусто — как в начале; ") + kSectionFormBounds;
  info.parameters = {
      MakeParameter("section", "Сечение", "сечение в начале поперек оси: A в плоскости поворота, B поперек нее",
                    ParameterKind::Section, "d400", kSectionFormBounds),
      to,
      MakeParameter("angle", "Угол поворота, °", "на сколько отвод поворачивает ось", ParameterKind::Angle, "90",
                    "от 5 до 180"),
      MakeParameter("gores", "Звеньев", "число звеньев, крайние — половинные", ParameterKind::Count, "5",
                    "от 2 до 40; звено поворачивает на β = угол / (звеньев − 1) не более 90°"),
      MakeParameter("radius", "R, мм", "радиус осевой линии отвода", ParameterKind::Length, "",
                    "больше половины наружного размера A большего сечения и не более 100000; "
                    "пусто — R равен A сечения (большему из двух)"),
      SheetParameter(),
      MakeParameter("seam", "Шов, °",
                    "направление шва в сечении: 0° к спинке, 90° к +B, 180° к горловине; один для всех звеньев",
                    ParameterKind::Angle, "",
                    "любое направление в градусах; пусто — у горловины и спинки поочередно, "
                    "чтобы круглые и овальные звенья раскладывались на одной полосе"),
      DivisionsParameter(),
      DimsParameter("что измеряют размеры сечений"),
  };
  info.options = {"strips", "turn", "sheet"};
  return info;
}

// A text that does not read: what the parameter accepts, in English and
// in Russian.
ResultFailure Unread(const std::string& name, const std::string& text, const std::string& accepts,
                     const std::string& russian) {
  const std::string shown = ShownText(text);
  // A text refused here is a Usage failure, while a length that is not a number is Refused in
  // ReadLength. The Russian text must come without its full stop, which is added here.
  return {ResultFailure::Usage, name, "'" + shown + "' is not accepted: give " + accepts,
          "«" + shown + "» не подходит. " + russian + "."};
}

// A length read in millimetres (inches are turned into millimetres before
// the run, all but an empty text, which is refused in the unit typed).
std::optional<ResultFailure> ReadLength(const FittingInfo& info, const ParameterTexts& given, const char* name,
                                        const char* title, LengthUnit unit, double& value) {
  const std::string typed = TextOrDefault(info, given, name);
  // The commas are changed in a copy, so that "12,5" reads as 12.5 while a refusal still quotes
  // the text as it was typed.
  std::string pointed = typed;
  CommasToPoints(pointed);
  try {
    // When the parse throws, nothing is assigned and `value` keeps what it held before the call.
    value = ParseNumber(pointed);
  } catch (const Error&) {
    return ResultFailure{ResultFailure::Refused, name, "'" + ShownText(typed) + "' is not a number",
                         Blank(pointed) ? std::string(title) + (unit == LengthUnit::Inches
                                                                    ? " пусто: введите длину в дюймах."
                                                                    : " пусто: введите число в миллиметрах.")
                                        : std::string(title) + ": введите число в миллиметрах, например 12.5."};
  }
  return std::nullopt;
}

// R when its text is empty: the larger section's A, as typed.
double DefaultRadius(const ElbowInput& in) { return in.to ? std::max(in.section.A, in.to->A) : in.section.A; }

// The texts of `given` (or the defaults) read into `in`; a refusal naming
// the parameter when one does not read or the elbow has a problem.
std::optional<ResultFailure> ReadElbowTexts(const FittingInfo& info, const ParameterTexts& given, LengthUnit unit,
                                            InchRounding rounding, ElbowInput& in) {
  // The refusals give their bounds in the unit the lengths were typed in.
  in.unit = unit;
  in.rounding = rounding;
  // The texts are read one after another and the first that fails is returned, so the caller sees
  // one refusal at a time. By then `in` is partly filled and must not be calculated from.
  if (auto why = ReadSectionText("section", "Сечение", TextOrDefault(info, given, "section"), in.section)) {
    return why;
  }
  // A blank text leaves in.to unset, which means an elbow of one section. The end is read into a
  // local first, so in.to is set only once its text has been read in full.
  if (const std::string to = TextOrDefault(info, given, "to"); !Blank(to)) {
    Section end;
    if (auto why = ReadSectionText("to", "Сечение в конце", to, end)) return why;
    in.to = end;
  }
  const std::string angle = TextOrDefault(info, given, "angle");
  if (!ReadDegrees(angle, in.angle_deg)) {
    return Unread("angle", angle, "an angle in degrees from 5 to 180",
                  "Угол поворота: укажите угол в градусах, от 5 до 180");
  }
  const std::string gores = TextOrDefault(info, given, "gores");
  // ReadCount answers with what it accepts, and an empty answer means the count was read; hence
  // the refusal when the text is not empty.
  if (const std::string accepts = ReadCount(gores, 2, 40, in.gores); !accepts.empty()) {
    return Unread("gores", gores, accepts, "Звеньев: укажите целое число от 2 до 40");
  }
  // Must come after both sections, since the default is taken from them: a start A of 400 with an
  // end A of 300 gives R 400.
  if (Blank(TextOrDefault(info, given, "radius"))) {
    in.radius = DefaultRadius(in);
  } else if (auto why = ReadLength(info, given, "radius", "Поле R (радиус осевой линии)", unit, in.radius)) {
    return why;
  }
  if (auto why = ReadLength(info, given, "S", "Поле S (толщина листа)", unit, in.S)) return why;
  // A blank seam leaves seam_deg unset, which is not the same as 0: unset means seams that
  // alternate between throat and heel, 0 puts the seam at the heel.
  if (const std::string seam = TextOrDefault(info, given, "seam"); !Blank(seam)) {
    double degrees = 0;
    if (!ReadDegrees(seam, degrees)) {
      return Unread("seam", seam, "a direction in degrees (0 faces the heel, 180 the throat), or nothing",
                    "Шов: укажите направление в градусах (0 — к спинке, 180 — к горловине) или оставьте пустым");
    }
    in.seam_deg = degrees;
  }
  if (auto why = ReadDivisionsText(info, given, in.divisions)) return why;
  if (auto why = ReadDimsText(info, given, in.dims)) return why;
  // Comes last because it judges the elbow as a whole, so each field must hold its final value by
  // now, the default R included.
  if (const auto problem = FindElbowProblem(in)) {
    return ResultFailure{ResultFailure::Refused, problem->field, problem->message, Sentence(problem->russian)};
  }
  return std::nullopt;
}

// The files' name: the sections, the angle, the gores, R and S as typed
// (R as taken when left empty), joined by "x", a comma being the point.
std::string ElbowName(const FittingInfo& info, const ParameterTexts& given, const ElbowInput& in) {
  // Built from the texts, not the numbers, so the name keeps the typed form; `in` tells only
  // whether there is an end section and which R was taken for a blank one. Texts d400, d300, 90,
  // 5, 600 and 1 give "d400-d300x90x5x600x1" before NameText.
  std::string name = TextOrDefault(info, given, "section");
  if (in.to) name += "-" + TextOrDefault(info, given, "to");
  name += "x" + TextOrDefault(info, given, "angle") + "x" + TextOrDefault(info, given, "gores");
  const std::string radius = TextOrDefault(info, given, "radius");
  name += "x" + (Blank(radius) ? Short(in.radius) : radius) + "x" + TextOrDefault(info, given, "S");
  return NameText(std::move(name));
}

// The title's sections, written from the values read and in the shop's form, unlike ElbowName,
// which joins the typed texts.
std::string SectionsText(const ElbowInput& in, const ShopOptions& options) {
  return TypedSection(in.section, options) + (in.to ? "-" + TypedSection(*in.to, options) : std::string());
}

FittingResult RunElbow(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                       const RunFlags& flags) {
  FittingResult out;
  out.fitting = info.id;
  // The assignment inside the condition is meant: the failure is stored in the result and tested
  // at once, so a refused run returns with just the fitting's id and the failure.
  if ((out.failure = RefusedOutright(info, given, flags))) return out;
  ElbowInput in;
  if ((out.failure = ReadElbowTexts(info, given, shop.unit, shop.rounding, in))) return out;
  auto r = std::make_shared<GeneralResult>();
  PieceSolid solid;
  std::optional<PatternScene> paper;
  try {
    ElbowCalculation elbow = CalculateElbow(in, shop);
    PatternScene strip;
    // The scene and the solid both read the whole elbow, so they must be made before elbow.all is
    // moved out below. MakeElbowScene leaves `strip` without blanks when NestGores finds no strip
    // or seams that do not alternate between 180 and 0.
    r->scene = MakeElbowScene(elbow, &strip);
    // The strip is drawn only where the gores nest on it.
    const bool nested = !strip.blanks.empty();
    // `nested` is kept as a flag because `strip` is moved from here, while the report below still
    // needs the answer.
    if (nested) paper = std::move(strip);
    solid = ElbowSolid(elbow);
    r->calculation = std::move(elbow.all);
    // The head and the titles read elbow.frames, so the report has to be made before the frames
    // are moved into the summary below.
    r->report = PiecesReport(r->calculation, ElbowHead(in, elbow.frames, nested, shop),
                             GoreTitles(elbow.frames, shop));
    r->report.elbow = ElbowSummary{in, std::move(elbow.frames), nested};
  } catch (const Error& e) {
    // An Error from any step above ends here as a refusal. The half-built calculation is dropped,
    // since `out` takes it over only after this block.
    out.failure = CalculationFailure(e, "отвода");
    return out;
  }
  out.name = ElbowName(info, given, in);
  const std::string title = SayWith(shop.language, "Отвод {}, {}°, {} зв., R {}",
                                    {SectionsText(in, shop), Short(in.angle_deg), std::to_string(in.gores),
                                     TypedLength(in.radius, shop)});
  TakeGeneralResult(out, r, title, std::move(paper));
  AddGeneralCard(out, info, given, shop, "звено");
  out.solid = std::move(solid);
  return out;
}

// The side view from the texts as typed; a section, S or R that does not
// read refuses it, as do an angle, gores or R out of the bounds it can be
// drawn within; a seam or a measure that does not read is drawn as its
// default.
std::optional<PatternScene> Schematic(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                                      ResultFailure& why) {
  // FindElbowProblem is not called here, so an elbow that RunElbow refuses may still be sketched;
  // sizes that cannot be placed throw further down.
  ElbowInput in;
  const LengthUnit unit = shop.unit;
  if (auto refused = ReadSectionText("section", "Сечение", TextOrDefault(info, given, "section"), in.section)) {
    why = *refused;
    return std::nullopt;
  }
  if (const std::string to = TextOrDefault(info, given, "to"); !Blank(to)) {
    Section end;
    if (auto refused = ReadSectionText("to", "Сечение в конце", to, end)) {
      why = *refused;
      return std::nullopt;
    }
    in.to = end;
  }
  // S and R are read before the angle and the gores, the other way round from ReadElbowTexts. With
  // both S and the angle unreadable, the sketch names S and the run names the angle.
  if (auto refused = ReadLength(info, given, "S", "Поле S (толщина листа)", unit, in.S)) {
    why = *refused;
    return std::nullopt;
  }
  if (Blank(TextOrDefault(info, given, "radius"))) {
    in.radius = DefaultRadius(in);
  } else if (auto refused = ReadLength(info, given, "radius", "Поле R (радиус осевой линии)", unit, in.radius)) {
    why = *refused;
    return std::nullopt;
  }
  const std::string angle = TextOrDefault(info, given, "angle"), gores = TextOrDefault(info, given, "gores");
  if (!ReadDegrees(angle, in.angle_deg)) {
    why = Unread("angle", angle, "an angle in degrees from 5 to 180",
                 "Угол поворота: укажите угол в градусах, от 5 до 180");
    return std::nullopt;
  }
  if (const std::string accepts = ReadCount(gores, 2, 40, in.gores); !accepts.empty()) {
    why = Unread("gores", gores, accepts, "Звеньев: укажите целое число от 2 до 40");
    return std::nullopt;
  }
  // A seam that does not read leaves seam_deg unset, where ReadElbowTexts would refuse it.
  if (double degrees = 0; ReadDegrees(TextOrDefault(info, given, "seam"), degrees)) in.seam_deg = degrees;
  // Parsed into a local, so a text that is not accepted cannot disturb the default in in.dims; an
  // empty answer means it was read.
  DimsMeasure dims = DimsMeasure::Outside;
  if (ParseDimsMeasure(TextOrDefault(info, given, "dims"), dims).empty()) in.dims = dims;
  try {
    // In the shop options' language and unit.
    return ElbowSchematicScene(in, shop);
  } catch (const Error& e) {
    // The field is left empty, because the error does not say which parameter caused it.
    why = {ResultFailure::Refused, "", e.what(), Sentence(e.russian())};
    return std::nullopt;
  }
}

// "у горловины", "у спинки" or the seam's direction.
std::string SeamPlace(double seam_deg, Language language) {
  // The comparison is exact: 180 and 0 get words, and any other direction is written as a number,
  // so 90 gives «шов 90°».
  if (seam_deg == 180) return std::string(Say(language, "шов у горловины"));
  if (seam_deg == 0) return std::string(Say(language, "шов у спинки"));
  return SayWith(language, "шов {}°", {Short(seam_deg)});
}

}  // namespace

// `nested` may be true only when e.strip is set, for the strip's width and length are read from it
// unchecked. RunElbow keeps to this, since NestGores yields nothing without a strip.
std::vector<std::string> ElbowHead(const ElbowInput& in, const ElbowFrames& e, bool nested,
                                   const ShopOptions& options) {
  const Language language = options.language;
  const bool inches = options.unit == LengthUnit::Inches;
  auto length = [&options](double mm) { return LengthIn(mm, options, ShownLength); };
  // The first gore is a half one and turns by half of β. For 90° and 5 gores β is 90 / 4 = 22.5°
  // and a half gore turns 11.25°, so 2 × 11.25 + 3 × 22.5 makes 90. The test keeps front() from an
  // empty list.
  const double half_turn = e.gores.empty() ? 0 : e.gores.front().turn_deg;
  const std::string sections =
      in.to ? SayWith(language, "{}, в конце {}", {TypedSection(in.section, options), TypedSection(*in.to, options)})
            : TypedSection(in.section, options);
  std::vector<std::string> head = {
      SayWith(language, "Отвод из сегментов: сечение {}; угол {}°; звеньев {}; R {}; S {};",
              {sections, Short(in.angle_deg), std::to_string(in.gores), TypedLength(in.radius, options),
               TypedThickness(in.S, options)}),
      SayWith(language,
              inches ? "Длина по осевой линии {}; по горловине {}; по спинке {} (по средней линии);"
                     : "Длина по осевой линии {} мм; по горловине {} мм; по спинке {} мм (по средней линии);",
              {length(e.centreline), length(e.throat), length(e.heel)}),
      SayWith(language,
              inches ? "Звено поворачивает на β = {}°, крайние половинные — на {}°; оси звеньев вместе {};"
                     : "Звено поворачивает на β = {}°, крайние половинные — на {}°; оси звеньев вместе {} мм;",
              {Short(e.beta_deg), Short(half_turn), length(e.axes_length)}),
  };
  if (nested) {
    head.push_back(SayWith(language,
                           inches ? "Звенья раскладываются на полосе шириной {} и длиной {} шов к шву, без отходов "
                                    "(на чертеже справа);"
                                  : "Звенья раскладываются на полосе шириной {} мм и длиной {} мм шов к шву, без "
                                    "отходов (на чертеже справа);",
                           {length(e.strip->width), length(e.strip->length)}));
  }
  head.push_back(SayWith(language, "Размеры сечения: {};", {SectionMeasureText(in.dims, language)}));
  // What counts is whether a seam was given, not its value: a typed 0 is reported as 0°, not as
  // alternating.
  const std::string seam =
      in.seam_deg ? SayWith(language, "{}° (0° у спинки, 180° у горловины)", {Short(*in.seam_deg)})
                  : std::string(Say(language, "у горловины и спинки поочередно"));
  head.push_back(SayWith(language, "Делений на полный оборот: {}; шов: {};", {std::to_string(in.divisions), seam}));
  head.emplace_back(Say(language, "Низ звена — его срез ближе к началу отвода, верх — дальше;"));
  return head;
}

std::vector<std::string> GoreTitles(const ElbowFrames& e, const ShopOptions& options) {
  const Language language = options.language;
  const bool inches = options.unit == LengthUnit::Inches;
  std::vector<std::string> titles;
  const std::size_t count = e.gores.size();
  // The titles follow the order of e.gores, the order in which NestGores also pairs gores with
  // pieces; numbers start at 1, as do the strip's labels.
  for (std::size_t k = 0; k < count; ++k) {
    const ElbowGore& g = e.gores[k];
    // The four templates take the same six values in the same order, so a placeholder added or
    // moved in one must be changed in all of them.
    const char* const title =
        inches ? (g.half ? "Звено {} из {} (половинное, {}°; горловина {}, спинка {}; {}):"
                         : "Звено {} из {} ({}°; горловина {}, спинка {}; {}):")
               : (g.half ? "Звено {} из {} (половинное, {}°; горловина {} мм, спинка {} мм; {}):"
                         : "Звено {} из {} ({}°; горловина {} мм, спинка {} мм; {}):");
    titles.push_back(SayWith(language, title,
                             {std::to_string(k + 1), std::to_string(count), Short(g.turn_deg),
                              LengthIn(g.throat, options, ShownLength), LengthIn(g.heel, options, ShownLength),
                              SeamPlace(g.seam_deg, language)}));
  }
  return titles;
}

Fitting ElbowFitting() { return CatalogueEntry(ElbowInfo(), RunElbow, Schematic); }

}  // namespace pertrak
