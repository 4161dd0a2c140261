// Allowance strips around a piece's outline, and the checks that the
// outline can be cut: one simple polygon, and no two parts of it closer
// than the cutting takes.
//
// A strip of width w lies outside edge e, bounded by lines square to e at
// its ends. Where two strips meet at a corner whose outside angle is less
// than a straight angle (the polygon turns away there) they would overlap,
// and both are cut along the bisector of the corner; where the outside
// opens wider, the strips part and the corner stays notched down to the
// original point. A corner within `tolerance` of a straight line (two
// faces' bottom edges in line at a fold) is straight: the strips run on
// across it as one, stepping only where their widths differ.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/apex_solver.h"

namespace pertrak {

struct StripOutline {
  std::vector<Point> outline;                    // closed, without repeating its first point
  std::vector<std::pair<Point, Point>> marks;    // the original edges under the strips
  // Straight corners with a strip on both sides: the corner, and where a
  // line from it straight out meets the narrower strip's outer edge.
  std::vector<std::pair<std::size_t, double>> straight_corners;  // index, narrower width
  std::vector<bool> smooth;  // for each outline point: on a smooth curve's offset
};

// `polygon` is closed (edge i from polygon[i] to polygon[i + 1], the last
// back to the first), simple, in either orientation; `widths[i]` is the
// strip on edge i (0: none). `tolerance` is the distance from the line
// through its neighbours within which a corner counts as straight.
// `smooth[i]` marks corner i as a point of a smooth curve: the strips on
// both sides meet where their outer lines do, the curve's offset.
StripOutline OutlineWithStrips(const std::vector<Point>& polygon,
                               const std::vector<double>& widths, double tolerance = 0,
                               const std::vector<bool>& smooth = {});

// The fold lines on the strips: for edge i, one line at each distance of
// `folds[i]` (each less than widths[i]) out from the edge, ending where
// the strip ends as OutlineWithStrips cuts it (square to the edge, or on
// the corner's bisector). Lines at one distance on edges that meet at a
// smooth or straight corner with equal strips run on as one polyline.
std::vector<std::vector<Point>> StripFoldLines(const std::vector<Point>& polygon,
                                               const std::vector<double>& widths,
                                               const std::vector<std::vector<double>>& folds,
                                               double tolerance = 0, const std::vector<bool>& smooth = {});

// Whether no two edges of the closed polygon meet, other than neighbours
// at their common point.
bool IsSimplePolygon(const std::vector<Point>& polygon);

// The least distance between two edges of the closed simple polygon that
// are not neighbours (infinity for fewer than four edges). Edges joined by
// corners that `smooth` marks, and by no other, are one curve: they are
// neighbours too; so are edges joined by less than `near_along` of the
// outline, which the cutter meets as one place.
double LeastGapBetweenParts(const std::vector<Point>& polygon, const std::vector<bool>& smooth = {},
                            double near_along = 0);

// The signed area (positive counter-clockwise).
double SignedArea(const std::vector<Point>& polygon);

}  // namespace pertrak
