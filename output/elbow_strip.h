// Round and oval gores of one section nested on the strip they are cut
// from: each gore's developed cut edges moved, without turning it over, so
// that its seam runs along the strip's sides and its axis along the strip,
// where the gore's axis lies along the gores' axes laid end to end. With
// the seams at the throat and the heel in turn, one gore's end edge is the
// next one's start edge: the strip is cut along those curves, with nothing
// left over.
#pragma once

#include <optional>
#include <vector>

#include "geometry/elbow_duct.h"
#include "input/language.h"
#include "input/shop_options.h"
#include "output/pattern_scene.h"

namespace pertrak {

// A gore on the strip: x across the strip from its side (0 to the
// strip's width), y along it from its start, mm.
struct StripGore {
  std::vector<Point> start_edge, end_edge;  // from the seam round to its second copy
};

struct GoreStrip {
  NestingStrip strip;
  std::vector<StripGore> gores;  // from the elbow's start
};

// The gores on their strip; nothing when the elbow has none (a section
// that is not round or oval, a reducing elbow) or when its seams do not
// take the throat and the heel in turn (a seam given for every gore).
std::optional<GoreStrip> NestGores(const ElbowCalculation& elbow);

// The strip drawn to the right of what `scene` holds, kPieceGap from it,
// its start level with the drawing's bottom: the strip's outline and the
// curves it is cut along (Cut), each gore's number in its middle
// (Caption), the strip as a blank with its size, and the strip's title
// above it (Caption), in the options' language, its size in their unit
// (the other options are not read).
void AddStripGroup(PatternScene& scene, const GoreStrip& strip, const ShopOptions& options);

// The gores' pieces side by side as the general transition's are, each
// captioned with its number, and beside them their strip when they nest.
// Where the gores nest and `paper` is given, it gets what the 1:1
// template prints: the strip alone, with every gore's edges on it (the
// gores beside it would double the sheets with the same curves). The
// strip's title is in the language of the elbow's cutting input, its size
// in the input's unit.
PatternScene MakeElbowScene(const ElbowCalculation& elbow, PatternScene* paper = nullptr);

}  // namespace pertrak
