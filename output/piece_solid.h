// The piece in space as the 3D views draw it (the window's and the web
// page's): its faces (each a polygon), the edges or marking rulings drawn
// on them, the cuts, and the named points.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry/elbow_duct.h"
#include "geometry/general_transition.h"
#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak {

struct PieceSolid {
  std::vector<std::vector<Point3>> faces;
  std::vector<std::pair<Point3, Point3>> edges, cuts;
  std::vector<std::pair<Point3, std::string>> names;
};

// The rectangular fitting: faces I to IV, the lateral edges, the cuts of
// the options, the corners' names.
PieceSolid RectangularSolid(const Dims& dims, const ShopOptions& options);
// The general transition: a patch from one marking ruling to the next
// (curves with at most 60 corners a patch), the marking rulings, the cuts,
// the marking points named as GeneralPointLabels names them.
PieceSolid GeneralSolid(const GeneralCalculation& g);
// The segmented elbow assembled: every gore's solid in its place, and
// only each gore's seam named, its two ends with the gore's number as the
// drawings caption the gores ("#2 н0", "#2 в0"); a seam's end that the
// next gore's seam starts from is named once with both names.
PieceSolid ElbowSolid(const ElbowCalculation& elbow);

}  // namespace pertrak
