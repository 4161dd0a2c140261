// Every general piece checks itself against the surface it came from
// before anything shows it: its developed section edges against their
// lengths in space, every marked ruling against its length in space, and
// every marking distance against the flat distance it stands for.
#pragma once

#include <optional>
#include <string>

#include "geometry/general_transition.h"
#include "geometry/surface_limit.h"
#include "input/errors.h"

namespace pertrak {

// A piece whose development does not match its surface.
class EPieceCheck : public Error {
 public:
  using Error::Error;
};

// The length of a section's mean line from the cut facing `from` to the
// cut facing `to` (radians), going the way the normal turns; once round
// when they are the same. A cut facing a flat side is at its middle.
long double SectionArc(const SectionShape& s, double from, double to);

// The developed bottom and top edges' lengths, measured along the
// development: the chords of the fine rulings, carried to the limit with
// those of the coarse ones where the surface is curved.
struct EdgeLengths {
  double bottom = 0, top = 0;
};
EdgeLengths DevelopedEdges(const LimitLayout& flat, bool curved);

// Throws EPieceCheck naming the piece (from 1) and what fails. The top
// edge's length in space is `top_in_space` where given (a turned top),
// else the top's mean line between the piece's cuts' directions; the
// bottom's likewise.
void CheckGeneralPiece(const GeneralCalculation& g, const GeneralPiece& piece, int number,
                       std::optional<long double> top_in_space = std::nullopt,
                       std::optional<long double> bottom_in_space = std::nullopt);

}  // namespace pertrak
