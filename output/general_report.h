// The general transition's report, in the shop report's style: the
// sections and what their sizes measure, the marks point by point, the
// blank, the areas and the masses; and its drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "geometry/mitre_frames.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {

// Lines, blank and piece areas, masses and warnings as the shop report
// has them, and the masses of the development without strips.
struct GeneralReport : ShopReport {
  Masses pattern;
  // The duct cut at an angle these pieces are of, for what its JSON names;
  // empty for a transition.
  std::optional<MitreInput> mitre;
};

GeneralReport MakeGeneralReport(const GeneralCalculation& g);

// The report of pieces whose input `head` describes (its first lines):
// the strips, the marks point by point, the blanks, the areas and the
// masses, as the transition's.
GeneralReport PiecesReport(const GeneralCalculation& g, std::vector<std::string> head);

// What the sizes measure, as the report says it.
std::string SectionMeasureText(DimsMeasure m);

// The outline, the folds, the roll lines and the points' names.
PatternScene MakeGeneralScene(const GeneralCalculation& g);

}  // namespace pertrak
