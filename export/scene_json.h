// A drawing as the web page draws it: its paths by kind, labels, blanks,
// cuts, extent and notes, in pattern millimetres (Y up).
#pragma once

#include <nlohmann/json.hpp>

#include "export/json_text.h"
#include "output/pattern_scene.h"

namespace pertrak {

// The drawing's members, "paths", "labels", "extent", "blanks", "seams"
// and "notes", written into an object `out` has open.
void WriteSceneJson(JsonText& out, const PatternScene& scene);

// The drawing as an object of those members and "view": the view fitted
// to it (PageFrame), {"box", "places"}, with where each label goes.
nlohmann::ordered_json SceneJson(const PatternScene& scene);

}  // namespace pertrak
