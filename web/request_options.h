// The options of a web request, named as a job's (export/job_document.h):
// the rectangular fitting's seam ("2-M2", "I"), or the general
// transition's seam_deg and divisions; pieces, dims, the allowances,
// rotate and sheet for both.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "export/job_document.h"
#include "geometry/general_transition.h"
#include "input/shop_options.h"

namespace pertrak::web {

// Reads `options` into `shop` (the rectangular fitting's) or `general`;
// the first bad one's name and what it accepts, or nothing.
std::optional<OptionProblem> ReadOptions(const nlohmann::json& options, bool is_general, ShopOptions& shop,
                                         GeneralInput& general);

}  // namespace pertrak::web
