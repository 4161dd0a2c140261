// Where the point names and the pieces' captions of a drawing go: each
// beside what it names, where it covers no other name, no caption and no
// line of the drawing. Every drawing places its names with its own text
// size, so the screen at any zoom, the SVG, the PDF and the DXF all keep
// them apart.
#pragma once

#include <string>
#include <vector>

#include "output/pattern_scene.h"

namespace pertrak {

// A name's box, centred on `centre`, in pattern millimetres.
struct PlacedLabel {
  Point centre;
  double width = 0, height = 0;
};

// The boxes of scene.labels, in their order, for text `height` mm high.
// `keep_clear` are further boxes no name may cover (captions drawn by the
// caller, the blanks' sizes). Each name takes the first of the places
// around its point, beginning outwards, that is clear of everything; where
// none is, the place with the least in its way.
std::vector<PlacedLabel> PlaceLabels(const PatternScene& scene, double height,
                                     const std::vector<PlacedLabel>& keep_clear = {});

// The width `text` (UTF-8) takes at `height`, near enough for placing it.
double TextWidth(const std::string& text, double height);

}  // namespace pertrak
