/*
 * Puts the general transition into the catalogue as a parameter list, a run and a schematic that
 * share the same parameter names and defaults. The run has the texts read into an input, works the
 * transition out and then fills in the name, the result and the card, returning at the first
 * failure. The schematic reads the texts by itself and goes straight to a drawing, so it passes
 * over some texts that the run refuses.
 */
#include "output/transition_fitting.h"

#include <cmath>
#include <tuple>

#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/general_fitting.h"
#include "output/general_report.h"
#include "output/general_schematic.h"

namespace pertrak {

namespace {

// The first argument of each parameter is a key: the run, the schematic and ReadTransitionTexts
// look texts up by the same literal strings, so a renamed parameter must be renamed there too.
FittingInfo TransitionInfo() {
  FittingInfo info;
  info.id = "transition";
  info.title = "Переход между любыми параллельными сечениями";
  info.solid_title = "Переход в пространстве";
  info.parameters = {
      MakeParameter("bottom", "Нижнее сечение", "форма и размеры сечения внизу", ParameterKind::Section, "600x500",
                    kSectionFormBounds),
      MakeParameter("top", "Верхнее сечение", "форма и размеры сечения вверху", ParameterKind::Section, "d300",
                    kSectionFormBounds),
      MakeParameter("A3", "A3, мм", "смещение центра верха вдоль A", ParameterKind::Length, "60",
                    "по модулю не более 100000"),
      MakeParameter("B3", "B3, мм", "смещение центра верха вдоль B", ParameterKind::Length, "-40",
                    "по модулю не более 100000"),
      MakeParameter("H", "H, мм", "высота перехода", ParameterKind::Length, "400",
                    "не менее 5 × S и не более 100000"),
      SheetParameter(),
      MakeParameter("tilt-a", "Наклон верха вокруг A, °",
                    "поворот плоскости верха вокруг его оси A через центр: положительный поднимает сторону +B",
                    ParameterKind::Angle, "0", "по модулю меньше 90°; верх не должен опускаться до плоскости низа"),
      MakeParameter("tilt-b", "Наклон верха вокруг B, °",
                    "поворот плоскости верха вокруг его оси B (после наклона вокруг A): положительный поднимает сторону +A",
                    ParameterKind::Angle, "0", "по модулю меньше 90°; верх не должен опускаться до плоскости низа"),
      SeamParameter(),
      DivisionsParameter(),
      DimsParameter("что измеряют размеры сечений"),
  };
  info.options = {"pieces", "strips", "turn", "sheet"};
  return info;
}

FittingResult RunTransition(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                            const RunFlags& flags) {
  FittingResult out;
  out.fitting = info.id;
  // The assignment is the test: an empty optional means no refusal, and the run goes on.
  if ((out.failure = RefusedOutright(info, given, flags))) return out;
  GeneralInput in;
  FieldTexts numbers;
  std::string bottom, top;
  // Fills `in` with all but the sections and the four numbers, which stay texts until
  // WorkOutGeneral reads them.
  if (auto why = ReadTransitionTexts(given, shop, in, numbers, bottom, top)) {
    out.failure = std::move(why);
    return out;
  }
  auto r = std::make_shared<GeneralResult>(WorkOutGeneral(bottom, top, numbers, in));
  if (r->failure) {
    out.failure = r->failure;
    return out;
  }
  // Done after the work, so that WorkOutGeneral gets the texts as typed. From here they serve only
  // the name, where "600,5" and "600.5" must give the same one.
  CommasToPoints(bottom);
  CommasToPoints(top);
  CommasToPoints(numbers);
  out.name = GeneralName(bottom, top, numbers);
  // A turned top's files carry its tilts, so that they do not overwrite
  // the level top's.
  if (in.tilt_a_deg != 0 || in.tilt_b_deg != 0) {
    // Both tilts are added even when just one is set, so that 10° around A and 10° around B give
    // different names.
    for (const char* tilt : {"tilt-a", "tilt-b"}) out.name += "x" + NameText(TextOrDefault(info, given, tilt));
  }
  // Hands the result over: `r` is empty after the move and must not be read below.
  TakeGeneralResult(out, std::move(r));
  AddGeneralCard(out, info, given, shop);
  return out;
}

// Draws from the texts without working the transition out. The first section or number that does
// not read is named in `why` and nothing is drawn.
std::optional<PatternScene> Schematic(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                                      ResultFailure& why) {
  GeneralInput in;
  for (const auto& [name, section] : {std::pair{"bottom", &in.bottom}, std::pair{"top", &in.top}}) {
    std::string text = TextOrDefault(info, given, name), russian;
    CommasToPoints(text);
    const std::string wrong = ParseSection(text, *section, russian);
    if (!wrong.empty()) {
      why = {ResultFailure::Refused, name, wrong, russian};
      return std::nullopt;
    }
  }
  // Each text only has to read as a number here; bounds from the parameter list, such as H being
  // at least 5 × S, are not checked in this loop.
  for (const auto& [name, value] : {std::pair{"A3", &in.A3}, std::pair{"B3", &in.B3}, std::pair{"H", &in.H},
                                    std::pair{"S", &in.S}, std::pair{"seam", &in.seam_deg}}) {
    std::string text = TextOrDefault(info, given, name);
    CommasToPoints(text);
    try {
      *value = ParseNumber(text);
    } catch (const Error& e) {
      why = {ResultFailure::Refused, name, e.what(), e.russian()};
      return std::nullopt;
    }
  }
  // A measure that does not read is no refusal here: the sizes are then taken as outside ones.
  DimsMeasure dims = DimsMeasure::Outside;
  if (ParseDimsMeasure(TextOrDefault(info, given, "dims"), dims).empty()) in.dims = dims;
  // A tilt that does not read, or is out of its bounds, is drawn level:
  // the run refuses it.
  for (const auto& [name, value] : {std::pair{"tilt-a", &in.tilt_a_deg}, std::pair{"tilt-b", &in.tilt_b_deg}}) {
    // The bound is strict: 89.5 is kept, while 90 or -90 leaves the field as it was.
    if (double degrees = 0; ReadDegrees(TextOrDefault(info, given, name), degrees) && std::fabs(degrees) < 90) {
      *value = degrees;
    }
  }
  // Language, unit and rounding are all the drawing takes from the shop options; the cutting,
  // which ReadTransitionTexts takes, is left out.
  in.language = shop.language;
  in.unit = shop.unit;
  in.rounding = shop.rounding;
  return GeneralSchematicScene(in);
}

}  // namespace

// Stops at the first text refused, in the order seam, tilts, divisions, measure. The outputs are
// then partly filled, so a caller must not use them after a refusal.
std::optional<ResultFailure> ReadTransitionTexts(const ParameterTexts& given, const ShopOptions& shop,
                                                 GeneralInput& in, FieldTexts& numbers, std::string& bottom,
                                                 std::string& top) {
  const FittingInfo info = TransitionInfo();
  TakeCutting(in, shop);
  bottom = TextOrDefault(info, given, "bottom");
  top = TextOrDefault(info, given, "top");
  for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) {
    TextOf(numbers, f) = TextOrDefault(info, given, FieldName(f));
  }
  if (auto why = ReadSeamText(info, given, in.seam_deg)) return why;
  if (auto why = ReadTiltText(info, given, "tilt-a", "Наклон верха вокруг A", in.tilt_a_deg)) return why;
  if (auto why = ReadTiltText(info, given, "tilt-b", "Наклон верха вокруг B", in.tilt_b_deg)) return why;
  if (auto why = ReadDivisionsText(info, given, in.divisions)) return why;
  if (auto why = ReadDimsText(info, given, in.dims)) return why;
  return std::nullopt;
}

Fitting TransitionFitting() { return CatalogueEntry(TransitionInfo(), RunTransition, Schematic); }

}  // namespace pertrak
