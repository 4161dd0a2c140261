/*
 * Lays out a straight duct with slanted ends as a one-piece general calculation: the end frames
 * come first, so bad input throws before the cutting settings are gathered and the pair walked.
 */
#include "geometry/mitre_duct.h"

namespace pertrak {

GeneralInput MitreCutting(const MitreInput& in, const ShopOptions& shop) {
  GeneralInput g;
  TakeCutting(g, shop);
  // The duct is cut once, at its seam.
  g.pieces = 1;
  g.bottom = in.section;
  g.top = in.section;
  g.H = in.H;
  g.S = in.S;
  g.dims = in.dims;
  g.divisions = in.divisions;
  g.seam_deg = in.seam_deg;
  return g;
}

GeneralCalculation CalculateMitre(const MitreInput& in, const ShopOptions& shop) {
  const MitreFrames ends = MitreEnds(in);
  return CalculatePlaced(MitreCutting(in, shop), PlacedPair{ends.bottom, ends.top});
}

}  // namespace pertrak
