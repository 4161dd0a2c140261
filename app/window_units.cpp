/*
 * Holds the window's unit and rounding in two file-level variables, set together by SetWindowUnits
 * and read by the label, key and option functions. A change shows in what is asked for afterwards;
 * texts made earlier keep their old unit.
 */
#include "app/window_units.h"

#include "app/window_language.h"
#include "input/input_check.h"
#include "output/parameter_text.h"

namespace {

pertrak::LengthUnit current_unit = pertrak::LengthUnit::Millimetres;
pertrak::InchRounding current_rounding;

}  // namespace

void SetWindowUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
  current_unit = unit;
  current_rounding = rounding;
}

pertrak::LengthUnit WindowUnit() { return current_unit; }
pertrak::InchRounding WindowRounding() { return current_rounding; }

pertrak::ShopOptions WindowTextOptions() {
  pertrak::ShopOptions options;
  options.language = WindowLanguage();
  options.unit = current_unit;
  options.rounding = current_rounding;
  return options;
}

QString WindowParameterLabel(const pertrak::FittingParameter& parameter) {
  return QString::fromStdString(pertrak::ParameterLabel(parameter, WindowTextOptions()));
}

char FilterLengthKey(char typed) {
  if (current_unit == pertrak::LengthUnit::Inches &&
      (typed == '\'' || typed == '"' || typed == '/' || typed == '-' || typed == ' ')) {
    return typed;
  }
  return pertrak::FilterKey(typed);
}

pertrak::ParameterTexts DefaultTextsIn(const pertrak::FittingInfo& info, pertrak::LengthUnit unit) {
  pertrak::ParameterTexts texts;
  for (const pertrak::FittingParameter& p : info.parameters) texts[p.name] = p.default_text;
  // The defaults are taken as millimetres, so the map is filled with them first and then converted
  // in place to `unit`.
  pertrak::ParameterTextsIn(info, texts, pertrak::LengthUnit::Millimetres, unit);
  return texts;
}
