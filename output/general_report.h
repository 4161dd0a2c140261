// The general transition's report, in the shop report's style: the
// sections and what their sizes measure, the marks point by point, the
// blank, the areas and the masses; and its drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/elbow_frames.h"
#include "geometry/general_transition.h"
#include "geometry/mitre_frames.h"
#include "input/language.h"
#include "output/pattern_scene.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {

// A segmented elbow as its JSON names it: its input, its gores and
// lengths, and whether its gores are drawn nested on their strip.
struct ElbowSummary {
  ElbowInput input;
  ElbowFrames frames;
  bool nested = false;
};

// Lines, blank and piece areas, masses and warnings as the shop report
// has them, and the masses of the development without strips.
struct GeneralReport : ShopReport {
  Masses pattern;
  // The duct cut at an angle or the segmented elbow these pieces are of,
  // for what its JSON names; both empty for a transition.
  std::optional<MitreInput> mitre;
  std::optional<ElbowSummary> elbow;
};

GeneralReport MakeGeneralReport(const GeneralCalculation& g);

// The report of pieces whose input `head` describes (its first lines):
// the strips, the marks point by point, the blanks, the areas and the
// masses, as the transition's. Each of several pieces is titled
// "Деталь k из n (от …° до …°):", or by `piece_titles` where given (one a
// piece, the colon theirs). Its own lines are in the language and the unit
// of the calculation's input; in inches the line saying the units follows
// `head`.
GeneralReport PiecesReport(const GeneralCalculation& g, std::vector<std::string> head,
                           const std::vector<std::string>& piece_titles = {});

// What the sizes measure, as the report says it.
std::string SectionMeasureText(DimsMeasure m, Language language);

// The outline, the folds, the roll lines and the points' names (the
// blanks' sizes in the unit of the calculation's input); the
// pieces side by side, or, `upward`, each above the one before, a tenth of
// the widest blank apart (room for the names between them).
PatternScene MakeGeneralScene(const GeneralCalculation& g, bool upward = false);

}  // namespace pertrak
