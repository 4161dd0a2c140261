// The catalogue of fittings and a fitting's result as JSON, for the
// command line (pertrak-cli fittings --json, --json), the web page and the
// window's forms.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "output/fitting.h"

namespace pertrak {

// {"fittings": [{"id", "title", "parameters": [{"name", "label",
//  "measures", "kind", "default", "bounds"[, "choices", "choice_labels"]}],
//  "options": [...]}]}
nlohmann::ordered_json CatalogueJson(const std::vector<Fitting>& fittings);

// A result as --json prints it: each fitting's own figures as it has
// always printed them.
nlohmann::ordered_json FittingJson(const FittingResult& result);

}  // namespace pertrak
