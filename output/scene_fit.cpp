/*
 * Finds the largest scale at which a drawing and its names fit the room, by trying a scale,
 * placing the names and correcting. The names keep their size in pixels, so their size in
 * millimetres changes with the scale and one division cannot settle it.
 */
#include "output/scene_fit.h"

#include <algorithm>
#include <cmath>

namespace pertrak {

std::optional<SceneFit> FitSceneWithNames(const PatternScene& scene, double room_width, double room_height,
                                          double text_pixels) {
  const Extent& e = scene.extent;
  // The floor keeps the divisions below finite for a drawing with no width or height, such as a
  // single line.
  const double width = std::max(e.max_x - e.min_x, 1e-9), height = std::max(e.max_y - e.min_y, 1e-9);
  SceneFit fit;
  fit.scale = std::min(room_width / width, room_height / height);
  if (!(fit.scale > 0) || !std::isfinite(fit.scale)) return std::nullopt;
  for (int pass = 0;; ++pass) {
    // The names are placed anew at each scale, so the result's placed and around belong to the
    // scale returned with them.
    fit.placed = PlaceLabels(scene, text_pixels / fit.scale);
    fit.around = e;
    for (const PlacedLabel& l : fit.placed) {
      fit.around.min_x = std::min(fit.around.min_x, l.centre.x - l.width / 2);
      fit.around.max_x = std::max(fit.around.max_x, l.centre.x + l.width / 2);
      fit.around.min_y = std::min(fit.around.min_y, l.centre.y - l.height / 2);
      fit.around.max_y = std::max(fit.around.max_y, l.centre.y + l.height / 2);
    }
    // The pixels the names add on each side stay as many at another scale.
    const double extra_x = (fit.around.max_x - fit.around.min_x - width) * fit.scale;
    const double extra_y = (fit.around.max_y - fit.around.min_y - height) * fit.scale;
    // For a 100 by 100 mm drawing in 500 by 500 pixels the first scale is 5. Names adding 10 mm
    // across take 50 pixels, so the next is min(450 / 100, 500 / 100) = 4.5.
    const double next = std::min((room_width - extra_x) / width, (room_height - extra_y) / height);
    // Stops at a change under a thousandth or after the fifth pass, which bounds the loop if the
    // placing swings between two layouts. When the names alone fill the room, next is not positive
    // and the current scale is kept.
    if (!(next > 0) || !std::isfinite(next) || pass == 4 || std::fabs(next - fit.scale) < 1e-3 * fit.scale) {
      return fit;
    }
    fit.scale = next;
  }
}

}  // namespace pertrak
