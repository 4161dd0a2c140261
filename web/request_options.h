// The options of a web request, named as a job's: the rectangular
// fitting's seam ("2-M2", "I"), or the general transition's seam_deg and
// divisions; pieces, dims, the allowances, rotate and sheet for both.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "geometry/general_transition.h"
#include "input/shop_options.h"

namespace pertrak::web {

// Reads `options` into `shop` (the rectangular fitting's) or `general`;
// returns what the first bad one accepts ("pieces: give 1, 2 or 4"), or
// an empty string.
std::string ReadOptions(const nlohmann::json& options, bool is_general, ShopOptions& shop,
                        GeneralInput& general);

}  // namespace pertrak::web
