// The piece in space for the page's 3D view: its faces (each a polygon),
// the edges or marking rulings drawn on them, the cuts, and the named
// points, as the window's 3D view shows them.
#pragma once

#include <nlohmann/json.hpp>

#include "geometry/general_transition.h"
#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak::web {

// {"faces": [[[x, y, z], ...], ...], "edges": [[[x, y, z], [x, y, z]], ...],
//  "cuts": [...as edges], "names": [[x, y, z, "M1"], ...]}
nlohmann::ordered_json RectangularSolid(const Dims& dims, const ShopOptions& options);
nlohmann::ordered_json GeneralSolid(const GeneralCalculation& g);

}  // namespace pertrak::web
