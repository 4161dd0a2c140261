// The lateral surface of the convex hull of two placed sections, the top
// wholly on the bottom's upper side and the bottom wholly below the top's
// plane: ruled by the planes that touch both, one for each direction the
// bottom's outward normal faces.
//
// The walk goes by that direction's angle phi as the bottom's own shape
// sees it, in quarters, as the walk between parallel sections does, and
// solves for the plane through the bottom's point that touches the top.
// Where that plane runs along a straight side of the top (at a direction
// the walk finds, inside a quarter or at its end) two rulings leave one
// bottom point for the side's two ends: a flat triangle, or with a
// bottom's side in the same plane a flat trapezoid.
#pragma once

#include <vector>

#include "geometry/placed_section.h"
#include "geometry/placed_support.h"
#include "geometry/transition_surface.h"

namespace pertrak {

struct PlacedPair {
  PlacedSection bottom, top;
  // The top is the bottom's own shape carried along a straight axis (a
  // straight duct between two cut planes): a plane touches both at the
  // same point of their own shape, and needs no solving for.
  bool duct = false;
};

// A direction of the bottom (radians, 0 to 2 pi) where the touching
// plane runs along the top's straight side facing j * 90 degrees of the
// top's own shape (0 faces its +A).
struct TopSide {
  long double phi = 0;
  int side = 0;
};

// Every such direction, in order; a side of no length has none. Within
// 1e-12 of a quarter's end it is that end.
std::vector<TopSide> TopSides(const PlacedPair& pair);

// What the walks over one pair share, found once: the top's touching
// direction scanned once round the bottom, in steps that turn it by at
// most a 32nd of a half turn (none for a duct), and from it the measure u
// the fine steps are even in (see WalkPlacedFine), taken straight between
// the bottom's directions `phi`.
struct TopFacingSample {
  long double phi = 0;
  ShapeDirection top;
};
struct PlacedPlan {
  std::vector<TopFacingSample> scan;
  long double bottom_weight = 1, top_weight = 0;
  std::vector<long double> phi, u;  // phi growing, u never falling
};
PlacedPlan PlanPlaced(const PlacedPair& pair);

// TopSides from the plan's scan.
std::vector<TopSide> TopSides(const PlacedPair& pair, const PlacedPlan& plan);

// The fine steps a marking step takes for chords within `tolerance` mm
// on both sections, spaced as WalkPlacedFine spaces them.
int PlacedFineSteps(const PlacedPair& pair, int divisions, double tolerance);
int PlacedFineSteps(const PlacedPair& pair, const PlacedPlan& plan, int divisions, double tolerance);

// The ring of rulings, closed, as WalkSectionsFine has it: `divisions` / 4
// marking steps a quarter, `fine` steps each; a marking step with a cut
// or a top's side inside is walked in two parts, a multiple of four steps
// each. The steps are even in a measure of how far both sections turn
// (the bottom's direction and the top's, each weighted by the square root
// of its corner's radius), so that where the top turns fast against the
// bottom the steps crowd there. Each ruling's top_at is its top end's
// place along the top's mean line (TopPlace).
std::vector<SurfaceRuling> WalkPlacedFine(const PlacedPair& pair, int divisions, int fine,
                                          const std::vector<double>& cuts = {});
std::vector<SurfaceRuling> WalkPlacedFine(const PlacedPair& pair, const PlacedPlan& plan,
                                          const std::vector<TopSide>& sides, int divisions, int fine,
                                          const std::vector<double>& cuts = {});

// The ruling at the bottom's direction `phi` (radians, 0 to 2 pi); at a
// top's side, the one to the side's first end.
SurfaceRuling PlacedRulingAt(const PlacedPair& pair, double phi);
SurfaceRuling PlacedRulingAt(const PlacedPair& pair, const std::vector<TopSide>& sides, double phi);

// The length of a section's mean line once round. Here and in TopPlace
// and PlaceSpan a section is its own shape, unstretched: a stretched
// one's places are not its lengths in space.
long double MeanLineLength(const SectionShape& s);

// The place along a section's mean line, mm from the middle of the side
// facing +A, going the way the normal turns, of its point facing
// `theta` radians within corner `corner` (0 to 3: (+,+), (-,+), (-,-),
// (+,-)).
long double TopPlace(const SectionShape& s, int corner, long double theta);

// The length along the mean line from place `from` to place `to`, going
// the way the normal turns; once round when `whole`.
long double PlaceSpan(const SectionShape& s, long double from, long double to, bool whole);

}  // namespace pertrak
