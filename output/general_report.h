// The general transition's report, in the shop report's style: the
// sections and what their sizes measure, the marks point by point, the
// blank, the areas and the masses; and its drawing.
#pragma once

#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "output/pattern_scene.h"
#include "output/report.h"

namespace pertrak {

struct GeneralReport {
  std::vector<std::string> lines;
  double blank_area = 0;  // G1 x G2, mm^2
  Masses blank, pattern;
};

GeneralReport MakeGeneralReport(const GeneralCalculation& g);

// The outline, the folds, the roll lines and the points' names.
PatternScene MakeGeneralScene(const GeneralCalculation& g);

}  // namespace pertrak
