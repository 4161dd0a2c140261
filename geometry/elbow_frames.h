// A segmented elbow placed in space: its input, what is wrong with it, and
// each gore's two cut planes as placed sections, with the elbow's lengths.
//
// The elbow starts at the origin along +z and turns toward +A (+x) about
// the bend's centre (R, 0, 0); the bend's centre line runs through it
// along +y (B). The throat is on the +A side, the heel on the -A side. Of
// N gores the two end ones are half gores: with beta = angle / (N - 1)
// each full gore turns beta and each half gore beta / 2. Every cut plane
// holds the bend's centre line; the cuts lie at the centreline's turns 0,
// beta / 2, 3 beta / 2, ..., angle - beta / 2, angle. Each gore's axis is
// the tangent to the centreline arc at its middle (the end gores' axes
// continue the straight ducts), from cut plane to cut plane: 2 R tan(beta / 2)
// long on a full gore, R tan(beta / 2) on a half one.
//
// A reducing elbow's section changes evenly along the centreline, its
// mean line's half sides and corner radius in proportion to the arc, and
// each gore runs between the sections at its two cuts. A cut's section is
// its duct's section stretched along A by 1 / cos(beta / 2) at a cut two
// gores share; the square ends are not stretched.
#pragma once

#include <optional>
#include <vector>

#include "geometry/general_transition.h"
#include "geometry/placed_section.h"
#include "input/inch_format.h"
#include "input/length_unit.h"
#include "input/section.h"
#include "input/shop_options.h"

namespace pertrak {

struct ElbowInput {
  Section section;            // at the start; A in the plane of the bend, B across it
  std::optional<Section> to;  // at the end, for a reducing elbow
  double angle_deg = 90;      // the turn, 5 to 180 degrees
  int gores = 5;              // 2 to 40, the end ones half gores
  double radius = 0;          // R, the centreline's radius, mm
  double S = 0.5;
  DimsMeasure dims = DimsMeasure::Outside;
  int divisions = 24;  // marking points a full turn of a curve, 8 to 360, a multiple of 4
  // Every gore's seam, in the section's own frame: 0 faces the heel, 90
  // the +B side, 180 the throat. None: the first gore's at the throat,
  // then heel and throat in turn, so that round gores nest on one strip.
  std::optional<double> seam_deg;
  // The unit the lengths were typed in and how inches print: the
  // refusals give their bounds so.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
};

// What is wrong with the input, naming the value as the command line has
// it ("S", "section", "to", "angle", "gores", "radius", "divisions",
// "seam") and its bound in the input's unit, in English and in Russian;
// or nothing. The sections' bounds are checked first, then the turn's,
// then R: more than half the larger section's outside A (or the throat
// folds into itself) and at most 100000 mm.
std::optional<GeneralProblem> FindElbowProblem(const ElbowInput& input);

// The turn alone: angle from 5 to 180 degrees, gores from 2 to 40, beta =
// angle / (gores - 1) at most 90 degrees (refused as "gores").
std::optional<GeneralProblem> FindTurnProblem(double angle_deg, int gores);

// A side and its across size as the input measures them, mm.
struct CutSize {
  double A = 0, B = 0;
};

struct ElbowGore {
  // Its cut planes, the one nearer the elbow's start first; a_axis points
  // to the throat in the plane of the bend, b_axis is +y. A cut two gores
  // share is the same placed section in both.
  PlacedSection start, end;
  CutSize start_size, end_size;  // as the input measures sections
  Point3 axis_start, axis_end;   // the centres of the cuts, mm
  Vector3 direction;             // unit, along the axis from start to end
  double axis_length = 0;        // mm
  double turn_deg = 0;           // beta, or beta / 2 on a half gore
  bool half = false;
  // The seam in the section's own frame (0 the heel, 90 +B, 180 the
  // throat), and the same direction in the placed sections' frame (0
  // along a_axis, 90 along b_axis), 0 to 360.
  double seam_deg = 0, seam_frame_deg = 0;
  // Its shortest and longest generators (throat and heel), on the mean line, mm.
  double throat = 0, heel = 0;
  // Where its axis starts along the nesting strip, mm from the strip's start.
  double strip_at = 0;
};

// The strip round or oval gores of one section nest on, seams at throat
// and heel in turn: as wide as the mean line's perimeter, as long as the
// gores' axes together.
struct NestingStrip {
  double width = 0, length = 0;  // mm
};

struct ElbowFrames {
  std::vector<ElbowGore> gores;  // from the start
  double beta_deg = 0;
  Point3 centre;                      // the bend's centre; its centre line runs along +y
  double centreline = 0;              // R x the angle in radians, mm
  double axes_length = 0;             // 2 (N - 1) R tan(beta / 2), mm
  double throat = 0, heel = 0;        // the gores' throat and heel lengths together, mm
  // For a section that does not change and whose corners take the whole
  // of its shorter side: a circle or an oval.
  std::optional<NestingStrip> strip;
};

// The gores and lengths of a valid input; throws an Error with
// FindElbowProblem's lines ("radius: R, ...") when the input has a problem.
ElbowFrames ElbowGores(const ElbowInput& input);

// The same for mean-line shapes `from` and `to` (equal for an elbow of one
// section) as they are, checking only the turn (FindTurnProblem) and that
// R is more than 0 and at most 100000 mm; the sizes are the shapes' own, a
// side twice its half side. For drawing an input whose sizes are not yet
// checked.
ElbowFrames PlaceElbow(const SectionShape& from, const SectionShape& to, double angle_deg, int gores,
                       double radius, std::optional<double> seam_deg);

}  // namespace pertrak
