// The general transition's report, in the shop report's style: the
// sections and what their sizes measure, the marks point by point, the
// blank, the areas and the masses; and its drawing.
#pragma once

#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {

// Lines, blank and piece areas, masses and warnings as the shop report
// has them, and the masses of the development without strips.
struct GeneralReport : ShopReport {
  Masses pattern;
};

GeneralReport MakeGeneralReport(const GeneralCalculation& g);

// The outline, the folds, the roll lines and the points' names.
PatternScene MakeGeneralScene(const GeneralCalculation& g);

}  // namespace pertrak
