// The shop's options for a pattern: where the piece is cut open, in how
// many pieces, what the entered section sides measure, the allowances for
// seams and connections, and how each blank is turned. With every option
// at its default the pattern is the one piece opened along 2-M2.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/connector.h"
#include "input/language.h"
#include "input/length_unit.h"

namespace pertrak {

// A place to cut: one of the lateral edges 0-M, 1-M1, 2-M2, 3-M3 (index 0
// to 3), or the middle of a face I, II, III, IV (index 0 to 3): the line
// from the midpoint of the face's bottom side to that of its top side.
struct CutPlace {
  bool face = false;
  int index = 2;
  bool operator==(const CutPlace&) const = default;
};

enum class DimsMeasure {
  Allowance,  // each side less S x 0.60989842, the default
  Outside,    // outside sizes: the mean line is the side less S
  Inside,     // inside sizes: the mean line is the side plus S
  Mean,       // mean-line sizes, used as they are
};

enum class BlankTurn {
  None,  // the blank in the layout's own orientation
  Best,  // each piece turned to its smallest enclosing rectangle
};

struct SheetSize {
  double width = 0, height = 0;  // mm
};

struct ShopOptions {
  CutPlace seam;
  int pieces = 1;  // 1, 2 or 4
  DimsMeasure dims = DimsMeasure::Allowance;
  // Strip widths in mm: on the first and the second copy of every cut, and
  // along the bottom and the top edges.
  double seam_first = 0, seam_second = 0;
  double bottom = 0, top = 0;
  BlankTurn rotate = BlankTurn::None;
  std::optional<SheetSize> sheet;  // turn each piece to fit this sheet
  // The connectors named for the edges (ApplyConnectors puts their strips'
  // widths above).
  ConnectorChoice connectors;
  // The language the report, the drawings and the paper are told in. It
  // changes nothing of the pieces, so IsDefault passes over it.
  Language language = Language::Russian;
  // The unit the lengths were typed in and are printed in, and how inches
  // are rounded when printed. The pieces are worked out in millimetres
  // alike, so IsDefault passes over these too.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;

  // Every option at its default: the pattern, the report and every file
  // are exactly those of the plain calculation.
  bool IsDefault() const;
  // The table names are read from.
  ConnectorTable Connectors() const;
};

// Sets the strip widths of every edge with a connector from its strips:
// the seam's first and second copies, the bottom and the top.
void ApplyConnectors(ShopOptions& options);

// Each parser reads one option's text into `out` and returns an empty
// string, or what the option accepts when the text is not one of those.
std::string ParseSeam(std::string_view text, CutPlace& out);        // 0-M ... 3-M3, I ... IV
std::string ParsePieces(std::string_view text, int& out);           // 1, 2, 4
std::string ParseDimsMeasure(std::string_view text, DimsMeasure& out);
std::string ParseWidth(std::string_view text, double& out);         // a number >= 0
std::string ParseSeamAllowance(std::string_view text, double& first, double& second);  // A[,B]
std::string ParseBlankTurn(std::string_view text, BlankTurn& out);  // none, best
std::string ParseSheet(std::string_view text, SheetSize& out);      // WxH

// A width as a unit's reader reads it: 0 or more, or nothing.
using WidthReader = std::optional<double> (*)(std::string_view text);
// "A" or "A,B" (the comma parting the two) read by `read` into `first`
// and `second` (A for both when B is left out); false, with both
// untouched, when either does not read.
bool ReadSeamWidths(std::string_view text, WidthReader read, double& first, double& second);
// "WxH", each read by `read` and at least 1 mm; false, with `out`
// untouched, otherwise.
bool ReadSheetSize(std::string_view text, WidthReader read, SheetSize& out);

// The line in Russian shown after an option's refusal: the option as the
// window's options dialog names it and what it accepts ("Лист: укажите
// ширину и высоту ..."). `option` is the option's name in a job: "seam",
// "pieces", "dims", "seam_allowance", "bottom_allowance", "top_allowance",
// "rotate", "sheet", or the general transition's "seam_deg" and
// "divisions"; any other name gives an empty line.
std::string OptionRefusalRussian(std::string_view option);

// The names the options are given by: "2-M2", "I"; "allowance", ...
std::string CutName(const CutPlace& place);
std::string_view DimsMeasureName(DimsMeasure measure);

}  // namespace pertrak
