// A transition between two parallel sections, each a rounded rectangle (a
// rectangle, a circle and an oval are ones too): the lateral surface of
// their convex hull, ruled by joining the points of both sections whose
// outward normals point the same way, and developed flat.
//
// The walk goes once round by the normal's angle phi, from +A (0) towards
// +B (pi / 2). In each quarter both sections turn about a corner's centre
// (a radius of 0 is a sharp corner); between quarters both run straight
// along a side at the same phi, and the face between is a plane
// trapezoid. A quarter in which both turn is a developable patch laid out
// from a fine subdivision; where one turns and the other is a sharp corner
// it is a piece of an oblique cone.
#pragma once

#include <vector>

#include "geometry/apex_solver.h"
#include "geometry/piece_ring.h"
#include "input/section.h"

namespace pertrak {

struct SurfaceRuling {
  Point3 bottom, top;
  double phi = 0;      // the outward normal's angle, radians, 0 to 2 pi
  int quarter = 0;     // 0 to 3: the corner it turns about
  bool mark = false;   // a point the worker strikes: a marking division
                       // or an end of a curve or a side
  int step = 0;        // the fine step within its quarter; 0 for a cut, which
                       // every walk with fewer steps keeps too
  double top_at = 0;   // with a placed top: its end's place along the
                       // top's mean line, mm (TopPlace)
};

// Whether two normals' angles (radians) are one direction.
bool SameAngle(double a, double b);

// The ring of rulings, closed: the last one runs on into the first. The
// bottom section lies at z = 0 about the axis, the top at z = h about
// (shift_a, shift_b). A quarter turn of a curve is cut into
// `divisions` / 4 marking steps, each into fine steps so that a chord
// deviates from its curve by at most `tolerance` mm.
std::vector<SurfaceRuling> WalkSections(const SectionShape& bottom, const SectionShape& top,
                                        double shift_a, double shift_b, double h, int divisions,
                                        double tolerance = 1e-4);

// The fine steps a marking step takes for chords within `tolerance` mm.
int FineSteps(const SectionShape& bottom, const SectionShape& top, int divisions, double tolerance);

// The same walk with `fine` steps to a marking step. A marking step with
// a ruling of `cuts` (radians) inside it is walked in two parts, from its
// start to the cut and on to its end, each in even steps, a multiple of
// four of them.
std::vector<SurfaceRuling> WalkSectionsFine(const SectionShape& bottom, const SectionShape& top,
                                            double shift_a, double shift_b, double h, int divisions,
                                            int fine, const std::vector<double>& cuts = {});

// The ruling whose outward normal points at `phi` radians (0 to 2 pi).
SurfaceRuling RulingAt(const SectionShape& bottom, const SectionShape& top, double shift_a,
                       double shift_b, double h, double phi);

// The surface laid flat from `first` round to `first` again (the seam's
// two copies at the ends), triangle by triangle with their lengths in
// space, each triangle keeping its orientation as seen from inside.
struct SurfaceLayout {
  std::vector<int> rulings;            // indices into the walk, first to last
  std::vector<Point> bottom, top;      // flat points of each, mm
  double area = 0;                     // of the flat triangles, mm^2
  double lateral_area = 0;             // of the same triangles in space
};

SurfaceLayout LayOutSurface(const std::vector<SurfaceRuling>& rulings, int first, int last,
                            double shift_a, double shift_b, double h);
// The same, each triangle's inside told by `inside`, a point within the
// hull (between sections in any two planes: the middle of their centres).
SurfaceLayout LayOutSurface(const std::vector<SurfaceRuling>& rulings, int first, int last,
                            const Point3& inside);

}  // namespace pertrak
