#include "output/transition_fitting.h"

#include <cmath>
#include <tuple>

#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/general_report.h"
#include "output/general_schematic.h"

namespace pertrak {

namespace {

FittingParameter Param(const char* name, const char* label, const char* measures, ParameterKind kind,
                       const char* text, const char* bounds) {
  FittingParameter p;
  p.name = name;
  p.label = label;
  p.measures = measures;
  p.kind = kind;
  p.default_text = text;
  p.bounds = bounds;
  return p;
}

FittingInfo TransitionInfo() {
  FittingInfo info;
  info.id = "transition";
  info.title = "Переход между любыми параллельными сечениями";
  const char* const section_forms =
      "500x600 (прямоугольник), 500x600r50 (со скругленными углами), d400 (круг), o600x300 (овал); "
      "каждая сторона и диаметр не менее 4 × S и не более 100000";
  info.parameters = {
      Param("bottom", "Нижнее сечение", "форма и размеры сечения внизу", ParameterKind::Section, "600x500", section_forms),
      Param("top", "Верхнее сечение", "форма и размеры сечения вверху", ParameterKind::Section, "d300", section_forms),
      Param("A3", "A3, мм", "смещение центра верха вдоль A", ParameterKind::Length, "60",
            "по модулю не более 100000"),
      Param("B3", "B3, мм", "смещение центра верха вдоль B", ParameterKind::Length, "-40",
            "по модулю не более 100000"),
      Param("H", "H, мм", "высота перехода", ParameterKind::Length, "400", "не менее 5 × S и не более 100000"),
      Param("S", "S, мм", "толщина листа", ParameterKind::Length, "0.5", "не менее 0.1 и не более 100"),
      Param("tilt-a", "Наклон верха вокруг A, °",
            "поворот плоскости верха вокруг его оси A через центр: положительный поднимает сторону +B",
            ParameterKind::Angle, "0", "по модулю меньше 90°; верх не должен опускаться до плоскости низа"),
      Param("tilt-b", "Наклон верха вокруг B, °",
            "поворот плоскости верха вокруг его оси B (после наклона вокруг A): положительный поднимает сторону +A",
            ParameterKind::Angle, "0", "по модулю меньше 90°; верх не должен опускаться до плоскости низа"),
      Param("seam", "Шов, °", "направление шва: 0° к +A, 90° к +B, 270° к −B", ParameterKind::Angle, "270",
            "любое направление в градусах"),
      Param("divisions", "Делений", "точек разметки на полный оборот кривой", ParameterKind::Count, "24",
            "кратно 4, от 8 до 360"),
      Param("dims", "Размеры", "что измеряют размеры сечений", ParameterKind::Choice, "outside",
            "outside (наружные), inside (внутренние), mean (по средней линии) или allowance (с припуском на толщину)"),
  };
  FittingParameter& dims = info.parameters.back();
  dims.choices = {"outside", "inside", "mean", "allowance"};
  dims.choice_labels = {"наружные", "внутренние", "по средней линии", "с припуском на толщину"};
  info.options = {"pieces", "strips", "turn", "sheet"};
  return info;
}

FittingResult RunTransition(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& shop,
                            const RunFlags& flags) {
  FittingResult out;
  out.fitting = info.id;
  if ((out.failure = UnknownParameterRefusal(info, given))) return out;
  if (flags.bench) {
    out.failure = ResultFailure{ResultFailure::Usage, "--bench", "not available for " + info.id + " yet",
                                "Углы сгибов и контрольные размеры пока считаются только для перехода "
                                "с прямоугольника на прямоугольник: снимите этот флажок."};
    return out;
  }
  GeneralInput in;
  FieldTexts numbers;
  std::string bottom, top;
  if (auto why = ReadTransitionTexts(given, shop, in, numbers, bottom, top)) {
    out.failure = std::move(why);
    return out;
  }
  auto r = std::make_shared<GeneralResult>(WorkOutGeneral(bottom, top, numbers, in));
  if (r->failure) {
    out.failure = r->failure;
    return out;
  }
  CommasToPoints(bottom);
  CommasToPoints(top);
  CommasToPoints(numbers);
  out.name = GeneralName(bottom, top, numbers);
  out.lines = r->report.lines;
  out.scene = r->scene;
  out.table = r->Table();
  out.solid = GeneralSolid(r->calculation);
  const PatternScene& s = r->scene;
  out.figures = {s.extent.max_x - s.extent.min_x, s.extent.max_y - s.extent.min_y, r->calculation.developed_area,
                 r->report.blank_area, r->report.blank, r->report.pieces};
  const std::string name = out.name;
  out.script = [r, name](const std::string& osmode) { return MakeSceneScriptFile(name, r->scene, osmode); };
  out.template_content = [r] { return GeneralTemplateContent(r->calculation, r->report, r->scene); };
  out.transition = std::move(r);
  return out;
}

std::optional<PatternScene> Schematic(const FittingInfo& info, const ParameterTexts& given, ResultFailure& why) {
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
  DimsMeasure dims = DimsMeasure::Outside;
  if (ParseDimsMeasure(TextOrDefault(info, given, "dims"), dims).empty()) in.dims = dims;
  // A tilt that does not read, or is out of its bounds, is drawn level:
  // the run refuses it.
  for (const auto& [name, value] : {std::pair{"tilt-a", &in.tilt_a_deg}, std::pair{"tilt-b", &in.tilt_b_deg}}) {
    if (double degrees = 0; ReadDegrees(TextOrDefault(info, given, name), degrees) && std::fabs(degrees) < 90) {
      *value = degrees;
    }
  }
  return GeneralSchematicScene(in);
}

}  // namespace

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
  const std::string seam = TextOrDefault(info, given, "seam");
  if (!ReadDegrees(seam, in.seam_deg)) {
    return TextRefused("seam", seam, "a direction in degrees (0 faces +A, 90 faces +B)", "seam_deg");
  }
  for (const auto& [name, value, about] : {std::tuple{"tilt-a", &in.tilt_a_deg, "A"},
                                           std::tuple{"tilt-b", &in.tilt_b_deg, "B"}}) {
    const std::string tilt = TextOrDefault(info, given, name);
    if (!ReadDegrees(tilt, *value)) {
      const std::string shown = ShownText(tilt);
      return ResultFailure{ResultFailure::Usage, name,
                           "'" + shown + "' is not accepted: give an angle in degrees, less than 90 either way",
                           "«" + shown + "» не подходит. Наклон верха вокруг " + std::string(about) +
                               ": укажите угол в градусах, по модулю меньше 90."};
    }
  }
  const std::string divisions = TextOrDefault(info, given, "divisions");
  if (!ReadCount(divisions, 8, 360, in.divisions).empty()) {
    return TextRefused("divisions", divisions, "a multiple of 4 from 8 to 360", "divisions");
  }
  const std::string dims = TextOrDefault(info, given, "dims");
  if (const std::string accepts = ParseDimsMeasure(dims, in.dims); !accepts.empty()) {
    return TextRefused("dims", dims, accepts, "dims");
  }
  return std::nullopt;
}

Fitting TransitionFitting() {
  Fitting f;
  f.info = TransitionInfo();
  f.run = [info = f.info](const ParameterTexts& texts, const ShopOptions& shop, const RunFlags& flags) {
    return RunTransition(info, texts, shop, flags);
  };
  f.schematic = [info = f.info](const ParameterTexts& texts, ResultFailure& why) {
    return Schematic(info, texts, why);
  };
  return f;
}

}  // namespace pertrak
