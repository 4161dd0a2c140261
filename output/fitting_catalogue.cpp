/*
 * Gathers the fittings into one list, each passed through InEveryUnit, and answers questions put
 * to a FittingInfo by name. Names are matched exactly, case included. A parameter's text is sought
 * first in what was typed and then in the default, and a name or text that does not fit becomes a
 * Usage refusal with an English and a Russian message. The list is not kept between calls.
 */
#include "output/fitting_catalogue.h"

#include <algorithm>

#include "input/shown_text.h"

#include "output/elbow_fitting.h"
#include "output/mitre_fitting.h"
#include "output/rect_fitting.h"
#include "output/transition_fitting.h"
#include "output/unit_texts.h"

namespace pertrak {

std::string_view KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Length: return "length";
    case ParameterKind::Angle: return "angle";
    case ParameterKind::Count: return "count";
    case ParameterKind::Section: return "section";
    case ParameterKind::Choice: return "choice";
  }
  // Reached only by a value outside the enumerators.
  return "length";
}

bool FittingInfo::Takes(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

const FittingParameter* FittingInfo::Parameter(std::string_view name) const {
  for (const FittingParameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Only a missing name takes the default: a text that is present but empty is returned empty. A
// name neither typed nor known to the fitting gives an empty string too.
std::string TextOrDefault(const FittingInfo& info, const ParameterTexts& texts, std::string_view name) {
  if (const auto it = texts.find(name); it != texts.end()) return it->second;
  const FittingParameter* p = info.Parameter(name);
  return p != nullptr ? p->default_text : std::string();
}

// The map is sorted by name, so of several unknown names the first in that order is reported,
// whatever order they were typed in.
std::optional<std::string> UnknownParameter(const FittingInfo& info, const ParameterTexts& texts) {
  for (const auto& [name, text] : texts) {
    if (info.Parameter(name) == nullptr) return name;
  }
  return std::nullopt;
}

std::optional<ResultFailure> UnknownParameterRefusal(const FittingInfo& info, const ParameterTexts& texts) {
  const std::optional<std::string> unknown = UnknownParameter(info, texts);
  if (!unknown) return std::nullopt;
  const std::string shown = ShownText(*unknown);
  return ResultFailure{ResultFailure::Usage, shown, "not a parameter of " + info.id,
                       "У этой детали нет параметра «" + shown + "»."};
}

// The parameter's name travels as the refusal's field and not in its message: FittingRows::Append
// puts the field before the message itself.
ResultFailure TextRefused(const std::string& name, const std::string& text, const std::string& accepts,
                          std::string_view russian_option) {
  const std::string shown = ShownText(text);
  return {ResultFailure::Usage, name, "'" + shown + "' is not accepted: give " + accepts,
          "«" + shown + "» не подходит. " + OptionRefusalRussian(russian_option) + "."};
}

// FittingRows lists the ids in its error texts in this same order.
std::vector<Fitting> FittingCatalogue() {
  return {InEveryUnit(RectFitting()), InEveryUnit(TransitionFitting()), InEveryUnit(MitreFitting()),
          InEveryUnit(ElbowFitting())};
}

// The loop keeps the temporary list alive until it ends, so the match is moved out rather than
// pointed to. Each call builds the whole catalogue; a caller with many lookups keeps its own list,
// as FittingRows does.
std::optional<Fitting> FindFitting(std::string_view id) {
  for (Fitting& f : FittingCatalogue()) {
    if (f.info.id == id) return std::move(f);
  }
  return std::nullopt;
}

}  // namespace pertrak
