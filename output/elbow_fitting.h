// The segmented elbow in the catalogue: a duct of one section, or one
// that changes evenly, turned about a centre by gores cut from straight
// duct, each gore laid out as the general transition's pieces are between
// its two cut planes; its round or oval gores of one section also nested
// on the strip they are cut from.
#pragma once

#include <string>
#include <vector>

#include "geometry/elbow_duct.h"
#include "input/language.h"
#include "output/fitting.h"

namespace pertrak {

Fitting ElbowFitting();

// The report's first lines: the elbow, its centreline, throat and heel
// lengths and beta, the strip its gores nest on (`nested`), what the
// sizes measure, the divisions and the seam, and which cut of a gore is
// its bottom; in the options' language and unit (the other options are not
// read).
std::vector<std::string> ElbowHead(const ElbowInput& input, const ElbowFrames& frames, bool nested,
                                   const ShopOptions& options);

// Each gore's title in the report: its number, whether it is a half gore,
// its turn, its throat and heel, and where its seam is; in the options'
// language and unit.
std::vector<std::string> GoreTitles(const ElbowFrames& frames, const ShopOptions& options);

}  // namespace pertrak
