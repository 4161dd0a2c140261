// The segmented elbow and the duct cut at an angle drawn from their typed
// sizes as scenes the pattern painters draw, each a side view in the plane
// of A and the axis (seen along B): x along A, y along the duct's axis at
// its start.
#pragma once

#include "geometry/elbow_frames.h"
#include "geometry/mitre_frames.h"
#include "input/language.h"
#include "input/shop_options.h"
#include "output/pattern_scene.h"

namespace pertrak {

// The elbow from its start going up and turning right, toward +A.
// Paths: each gore's outline between its cut planes (Cut, from the
// start), the gores' axes as one line (Fold), the centreline arc (Roll),
// the two radii from the bend's centre to the arc's start and end
// (Check), and the arc marking the angle at the centre (Check). Labels:
// «R …» beneath the first radius, «…°» outside the angle's arc, the title
// with the gores and beta (Caption). Sizes as typed (the outlines are the
// typed sections'); the angle, the gores and R must be within their
// bounds (PlaceElbow's: R more than 0), or it throws as PlaceElbow does.
// R is in the options' unit and the texts in their language (the other
// options are not read).
PatternScene ElbowSchematicScene(const ElbowInput& input, const ShopOptions& options);

// The duct standing on its bottom plane. Paths: the outline (Cut), the
// axis (Roll), the lines square to the axis at the bottom and top centres
// the angles are measured from (Roll), H's dimension line left of the
// outline with its ends (Check). Labels: «H …», «низ …°» and «верх …°»
// at the planes' +A ends, the title (Caption). Sizes as typed; they and
// the angles need only be finite. H is in the options' unit and the texts
// in their language.
PatternScene MitreSchematicScene(const MitreInput& input, const ShopOptions& options);

}  // namespace pertrak
