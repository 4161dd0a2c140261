// Results as the JSON that pertrak-cli --json prints and the web page
// reads: the rectangular fitting's calculation, its pieces and bench
// figures, and the general transition.
#pragma once

#include <nlohmann/json.hpp>

#include "export/json_text.h"
#include "export/scene_json.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "output/general_report.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"
#include "output/piece_result.h"
#include "output/report.h"
#include "output/shop_report.h"

namespace pertrak {

// {"dims", "lengths", "developed_area_mm2", "type", "G1", "G2", "points",
//  "report", "blank_area_mm2", "mass_kg", "credit"}
nlohmann::ordered_json ResultJson(const Calculation& calculation,
                                  const Report& report, bool credit_fired);

// Adds "options", "shop_report", "warnings" and "pieces": each piece with
// its points, its closed outline with the strips, folds, marking lines,
// cuts, turn, blank and areas, in its final place.
// With --bench: each piece's "bends" and "checks"; a "pieces" array of
// their own when the result has none.
void AddBenchJson(nlohmann::ordered_json& j, const ShopCalculation& shop,
                  const std::vector<PieceBench>& bench);

void AddShopJson(nlohmann::ordered_json& j, const ShopCalculation& shop,
                 const ShopReport& report);

// The rectangular fitting's result as --json prints it: ResultJson, with
// AddShopJson and AddBenchJson as the result has them.
nlohmann::ordered_json PieceJson(const PieceResult& result);

// The marking table: its columns, its marks, the bench's rows and the
// totals.
nlohmann::ordered_json TableJson(const MarkingTable& table);

// The general transition: its input, report, areas and every piece; a
// duct cut at an angle (report.mitre) names its own input instead, and a
// segmented elbow (report.elbow) its input, lengths, strip and each
// piece's gore.
nlohmann::ordered_json GeneralJson(const GeneralCalculation& g, const GeneralReport& report);

// GeneralJson(g, report).dump(2), written without the tree; and its
// members written into an object `out` has open
// (export/general_json_text.cpp).
std::string GeneralJsonText(const GeneralCalculation& g, const GeneralReport& report);
void WriteGeneralJson(JsonText& out, const GeneralCalculation& g, const GeneralReport& report);

}  // namespace pertrak
