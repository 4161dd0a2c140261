/*
 * Builds the JSON for the catalogue and for one calculated fitting. FittingJson makes a tree for
 * either kind of result, while WriteFittingJson streams a transition straight into JsonText and
 * uses the tree for the rest. Both routes have to agree on the keys and their order: the figures,
 * then `units`, then `script_file`. ordered_json is used because it keeps insertion order.
 */
#include "export/catalogue_json.h"

#include "export/result_json.h"

namespace pertrak {

nlohmann::ordered_json CatalogueJson(const std::vector<Fitting>& fittings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Fitting& f : fittings) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const FittingParameter& p : f.info.parameters) {
      nlohmann::ordered_json j = {{"name", p.name},         {"label", p.label},
                                  {"measures", p.measures}, {"kind", std::string(KindName(p.kind))},
                                  {"default", p.default_text}, {"bounds", p.bounds}};
      // Both keys are absent, not empty arrays, for a parameter without choices.
      if (!p.choices.empty()) {
        j["choices"] = p.choices;
        j["choice_labels"] = p.choice_labels;
      }
      parameters.push_back(std::move(j));
    }
    list.push_back({{"id", f.info.id},
                    {"title", f.info.title},
                    {"solid_title", f.info.solid_title},
                    {"parameters", std::move(parameters)},
                    {"options", f.info.options},
                    {"schematic", static_cast<bool>(f.schematic)}});
  }
  return {{"fittings", std::move(list)}};
}

nlohmann::ordered_json FittingJson(const FittingResult& result) {
  // An empty object is the base for a result with neither part. `rect` wins when both are set. The
  // assignments replace the whole object, so `units` has to be added after them.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (result.rect) j = PieceJson(*result.rect);
  if (!result.rect && result.transition) j = GeneralJson(result.transition->calculation, result.transition->report);
  // Lengths stay in millimetres; the unit they were typed in is named
  // only when it is not millimetres.
  if (result.unit != LengthUnit::Millimetres) j["units"] = std::string(LengthUnitCode(result.unit));
  return j;
}

void WriteFittingJson(JsonText& out, const FittingResult& result, const std::optional<std::string>& script_file) {
  // This branch does not call FittingJson, so a key added there for transitions has to be added
  // here too, in the same place.
  if (!result.rect && result.transition) {
    out.OpenObject();
    WriteGeneralJson(out, result.transition->calculation, result.transition->report);
    if (result.unit != LengthUnit::Millimetres) {
      out.Key("units");
      out.String(std::string(LengthUnitCode(result.unit)));
    }
    if (script_file) {
      out.Key("script_file");
      out.String(*script_file);
    }
    out.Close();
    return;
  }
  nlohmann::ordered_json j = FittingJson(result);
  if (script_file) j["script_file"] = *script_file;
  out.Tree(j);
}

std::string FittingJsonText(const FittingResult& result, const std::optional<std::string>& script_file) {
  JsonText out;
  WriteFittingJson(out, result, script_file);
  return out.Take();
}

}  // namespace pertrak
