// The calculation as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "geometry/calculation.h"
#include "output/report.h"

namespace pertrak::cli {

// {"dims", "lengths", "developed_area_mm2", "type", "G1", "G2", "points",
//  "report", "blank_area_mm2", "mass_kg", "credit"}
nlohmann::ordered_json ResultJson(const Calculation& calculation,
                                  const Report& report, bool credit_fired);

}  // namespace pertrak::cli
