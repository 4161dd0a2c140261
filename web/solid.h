// The piece in space for the page's 3D view, as JSON:
// {"faces": [[[x, y, z], ...], ...], "edges": [[[x, y, z], [x, y, z]], ...],
//  "cuts": [...as edges], "names": [[x, y, z, "M1"], ...]}
#pragma once

#include <nlohmann/json.hpp>

#include "output/piece_solid.h"

namespace pertrak::web {

nlohmann::ordered_json SolidJson(const PieceSolid& solid);

}  // namespace pertrak::web
