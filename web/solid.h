// The piece in space for the page's 3D view, as JSON:
// {"faces": [[[x, y, z], ...], ...], "edges": [[[x, y, z], [x, y, z]], ...],
//  "cuts": [...as edges], "names": [[x, y, z, "M1"], ...]}
#pragma once

#include "export/json_text.h"
#include "output/piece_solid.h"

namespace pertrak::web {

// The piece as that object, a value of `out`.
void WriteSolidJson(JsonText& out, const PieceSolid& solid);

}  // namespace pertrak::web
