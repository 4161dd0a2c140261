// The catalogue of fittings and a fitting's result as JSON, for the
// command line (pertrak-cli fittings --json, --json), the web page and the
// window's forms.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "export/json_text.h"
#include "output/fitting.h"

namespace pertrak {

// {"fittings": [{"id", "title", "parameters": [{"name", "label",
//  "measures", "kind", "default", "bounds"[, "choices", "choice_labels"]}],
//  "options": [...]}]}
nlohmann::ordered_json CatalogueJson(const std::vector<Fitting>& fittings);

// A result as --json prints it: each fitting's own figures as it has
// always printed them.
nlohmann::ordered_json FittingJson(const FittingResult& result);

// FittingJson(result) as a value of `out`, with "script_file" last when a
// script was written: a transition's written without the tree.
void WriteFittingJson(JsonText& out, const FittingResult& result, const std::optional<std::string>& script_file);

// The same as the text --json prints, as dump(2) writes it.
std::string FittingJsonText(const FittingResult& result, const std::optional<std::string>& script_file);

}  // namespace pertrak
