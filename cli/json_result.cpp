/*
 * Copies a finished calculation and its report into one JSON object, computing nothing itself. The
 * ordered JSON type keeps keys in the order they are inserted, so moving a statement in ResultJson
 * changes the output's layout. MassJson gives the blank and the pattern the same three metals.
 */
#include "cli/json_result.h"

namespace pertrak::cli {
namespace {

nlohmann::ordered_json MassJson(const Masses& m) {
  return {{"steel", m.steel}, {"aluminium", m.aluminium}, {"copper", m.copper}};
}

}  // namespace

nlohmann::ordered_json ResultJson(const Calculation& c, const Report& report,
                                  bool credit_fired) {
  const Dims& d = c.dims;
  const Lengths& L = c.model.lengths;
  nlohmann::ordered_json j;
  j["dims"] = {{"A1", d.A1}, {"B1", d.B1}, {"A2", d.A2}, {"B2", d.B2},
               {"A3", d.A3}, {"B3", d.B3}, {"H", d.H},   {"S", d.S}};
  j["lengths"] = {{"M1_0", L.M1_0}, {"M2_1", L.M2_1}, {"M3_0", L.M3_0},
                  {"M4_3", L.M4_3}, {"M_0", L.M_0},   {"M1_1", L.M1_1},
                  {"M2_2", L.M2_2}, {"M3_3", L.M3_3}};
  j["developed_area_mm2"] = c.model.developed_area;
  j["type"] = c.layout.pattern_type;
  j["G1"] = c.layout.G1;
  j["G2"] = c.layout.G2;
  // Begun as an explicit object because a default JSON value is null.
  nlohmann::ordered_json points = nlohmann::ordered_json::object();
  for (int i = 0; i < kPointCount; ++i) {
    const Point& p = c.layout.points[i];
    // Two bare numbers in braces become an array, so x 10 and y 20 give [10.0, 20.0] under the
    // point's label; pairs that start with a string, as above, become an object.
    points[PointLabel(static_cast<PointName>(i))] = {p.x, p.y};
  }
  j["points"] = points;
  j["report"] = report.lines;
  j["blank_area_mm2"] = report.figures.blank_area;
  j["mass_kg"] = {{"blank", MassJson(report.figures.blank)},
                  {"pattern", MassJson(report.figures.pattern)}};
  j["credit"] = credit_fired;
  return j;
}

}  // namespace pertrak::cli
