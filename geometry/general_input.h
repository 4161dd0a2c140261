// What a general transition is made from: two sections, the top's
// shifts, tilts and height, the sheet, what the sizes measure, the marking
// divisions, the seam and how it is cut; and what is wrong with it.
#pragma once

#include <optional>
#include <string>

#include "input/section.h"
#include "input/shop_options.h"

namespace pertrak {

// Less than this, mm, no tool can tell from nothing: a narrower strip is
// none and a smaller corner radius is sharp.
inline constexpr double kNarrowest = 0.001;

struct GeneralInput {
  Section bottom, top;
  double A3 = 0, B3 = 0, H = 0, S = 0;
  // The top's plane turned, degrees: about the top's own A axis through
  // its centre, its +B side rising for a positive angle; then about its
  // turned B axis, its +A side rising. Its sizes are measured in its plane;
  // H is its centre's height.
  double tilt_a_deg = 0, tilt_b_deg = 0;
  DimsMeasure dims = DimsMeasure::Outside;
  int divisions = 24;       // marking points a full turn of a curve, 8 to 360, a multiple of 4
  double seam_deg = 270;    // the seam's outward normal: 0 faces +A, 90 faces +B
  int pieces = 1;           // 1, 2 or 4: cut at the seam and at +180, or every +90 degrees
  // Allowance strips in mm: on the cuts' first and second copies, along
  // the bottom and along the top; then how each blank is turned.
  double seam_first = 0, seam_second = 0, bottom_strip = 0, top_strip = 0;
  BlankTurn rotate = BlankTurn::None;
  std::optional<SheetSize> sheet;
  ConnectorChoice connectors;  // the strips' connectors by name, when chosen
  Language language = Language::Russian;  // of the report and the drawings
  // The unit the lengths were typed in and are printed in, and how inches
  // are rounded when printed (the pieces are worked in millimetres).
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
};

// The shop options the pieces are cut with: the strips, the blanks' turn
// and the sheet (the seam, the pieces and the measure are the input's own).
ShopOptions CuttingOptions(const GeneralInput& input);
// Takes the pieces, the strips, the turn, the sheet, the language and the
// unit from `shop`.
void TakeCutting(GeneralInput& input, const ShopOptions& shop);

// What is wrong with the input: the value's name as the command line has
// it ("S", "bottom", "divisions"), and the message in English and in
// Russian.
struct GeneralProblem {
  std::string field, message, russian;
};
std::optional<GeneralProblem> FindGeneralProblem(const GeneralInput& input);

// The same as one English line naming the value ("H: the height is at
// least 5 S"), or nothing.
std::optional<std::string> CheckGeneral(const GeneralInput& input);

// What a side or diameter changes by for what the sizes measure: from the
// sizes as given to the sheet's mean line.
double SideChange(const GeneralInput& input);

}  // namespace pertrak
