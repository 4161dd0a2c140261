// A straight duct of one section cut by two planes at angles (a mitre, a
// wall sleeve, a roof penetration, one gore of an elbow on its own) in the
// catalogue: laid out as the general transition's pieces are, between its
// two cut sections.
#pragma once

#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "geometry/mitre_frames.h"
#include "input/language.h"
#include "output/fitting.h"

namespace pertrak {

Fitting MitreFitting();

// The report's first lines: the duct, its sides' lengths at +A and -A,
// what the sizes measure, the divisions and the seam; in the options'
// language and unit (the other options are not read).
std::vector<std::string> MitreHead(const MitreInput& input, const ShopOptions& options);

}  // namespace pertrak
