// The names the 3D views give the formed general transition: one name for
// each point in space, and which of them the surface hides from the
// viewer.
#pragma once

#include <string>
#include <vector>

#include "geometry/general_transition.h"

namespace pertrak {

struct SolidLabel {
  Point3 at;
  std::string text;
};

// One label per point of the formed piece. In one piece a point keeps its
// name ("н3", "в0"), the seam's second copy going into its first. In 2 or
// 4 pieces every piece names its points afresh, so each name carries its
// piece's number, as the drawings caption the pieces ("#2 в3"); where two
// pieces meet at a cut, the name ending the one and the name starting the
// next stand together once: "#1 в12/#2 в0".
std::vector<SolidLabel> GeneralPointLabels(const GeneralCalculation& g);

// Whether `at`, seen from far away along `toward_viewer` (a direction
// from the piece to the viewer, any length), lies behind one of `faces`
// (each a patch as the 3D views keep them: its bottom points forward, its
// top points back, joined rung by rung). A point on a face's own edge is
// not hidden by that face.
bool HiddenBySurface(const std::vector<std::vector<Point3>>& faces, const Point3& at, const Point3& toward_viewer);

}  // namespace pertrak
