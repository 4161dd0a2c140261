// A scene fitted into a room of pixels together with its names: the names
// stand outside the lines, so the scale that fits the lines alone is too
// large; the room the names take is measured at each scale tried.
#pragma once

#include <optional>
#include <vector>

#include "output/label_placement.h"
#include "output/pattern_scene.h"

namespace pertrak {

struct SceneFit {
  double scale = 1;               // pixels per millimetre
  Extent around;                  // the lines and the names, in millimetres
  std::vector<PlacedLabel> placed;
};

// Fits `scene` into `width` × `height` pixels with names `text_pixels`
// high; none when the room holds no drawing at all.
std::optional<SceneFit> FitSceneWithNames(const PatternScene& scene, double width, double height,
                                          double text_pixels);

}  // namespace pertrak
