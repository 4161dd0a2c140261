// A fitting as every front end sees it: what it is called, the parameters
// a worker types (in order, each with its label, kind, default and
// bounds), the shop options it takes, its schematic, and one function
// from the typed texts and the shop options to a result of one shape,
// whatever the fitting.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/shop_options.h"
#include "output/card_content.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"
#include "output/piece_result.h"
#include "output/piece_solid.h"
#include "output/report.h"
#include "output/script_file.h"
#include "output/template_content.h"

namespace pertrak {

enum class ParameterKind { Length, Angle, Count, Section, Choice };

// "length", "angle", "count", "section", "choice".
std::string_view KindName(ParameterKind kind);

struct FittingParameter {
  std::string name;      // as typed after "--" and as a job keeps it: "H", "bottom", "seam"
  std::string label;     // the form's label, in Russian: "H, мм"
  std::string measures;  // in Russian: "высота перехода"
  ParameterKind kind = ParameterKind::Length;
  std::string default_text;
  std::string bounds;    // as the worker reads it: «не менее 5 × S»
  // A choice's values as typed, and what each means in Russian.
  std::vector<std::string> choices;
  std::vector<std::string> choice_labels;
};

// The shop options a fitting may take, by the names the catalogue lists.
inline constexpr const char* kShopOptionNames[] = {"pieces", "strips", "turn", "sheet", "bench"};

struct FittingInfo {
  std::string id;     // "rect", "transition"
  std::string title;  // in Russian
  std::string solid_title;  // the 3D view's name: "Переход в пространстве"
  std::vector<FittingParameter> parameters;
  std::vector<std::string> options;  // among kShopOptionNames, in that order

  bool Takes(std::string_view option) const;
  const FittingParameter* Parameter(std::string_view name) const;
};

// Typed texts by parameter name; a parameter left out takes its default
// text. A comma in a number is its decimal point.
using ParameterTexts = std::map<std::string, std::string, std::less<>>;

// The figures every fitting has, as a batch row prints them: the blank
// (the pieces as drawn), the developed area of all pieces, the area of
// all blanks, and the masses of the blanks and of the pieces with their
// strips.
struct FittingFigures {
  double G1 = 0, G2 = 0;
  double developed_area = 0, blank_area = 0;  // mm^2
  Masses blank, pieces;                       // kg
};

struct RunFlags {
  bool bench = false;   // fold angles and check dimensions, where the fitting has them
  bool checks = false;  // the checks drawn too
};

struct FittingResult {
  std::optional<ResultFailure> failure;
  std::string fitting;                // its id
  std::string name;                   // the files' name
  std::vector<std::string> lines;     // the report as printed
  PatternScene scene;                 // the drawing every file shows
  MarkingTable table;
  PieceSolid solid;
  FittingFigures figures;
  bool with_bench = false;            // the bench's figures are in the lines and the scene
  // The unit the lengths were typed in: the script, the DXF and the SVG
  // are drawn in it (the scene itself stays in millimetres).
  LengthUnit unit = LengthUnit::Millimetres;
  // The script file, the PDF template and the marking card (empty where
  // the fitting has none) of this result.
  std::function<ScriptFile(const std::string& osmode)> script;
  std::function<PdfContent()> template_content;
  std::function<CardPlan()> card;
  // The fittings' own results, for the JSON that names their figures
  // (result_json); one of them is set.
  std::shared_ptr<const PieceResult> rect;
  std::shared_ptr<const GeneralResult> transition;
};

struct Fitting {
  FittingInfo info;
  std::function<FittingResult(const ParameterTexts& texts, const ShopOptions& shop, const RunFlags& flags)>
      run;
  // The fitting drawn from its texts as typed, for the form beside it, in
  // the language and the unit of `shop`; a refusal when a text does not
  // read. Empty for a fitting whose form is laid out by hand.
  std::function<std::optional<PatternScene>(const ParameterTexts& texts, const ShopOptions& shop,
                                            ResultFailure& why)>
      schematic;
};

// Called for every batch row that calculated, with the name its files
// take; returns an empty string or why the row's files could not be
// written. A run with several threads calls it from any of them.
using FittingRowFiles = std::function<std::string(const std::string& name, const FittingResult& result)>;

// The text of `name` in `texts`, or its default.
std::string TextOrDefault(const FittingInfo& info, const ParameterTexts& texts, std::string_view name);

// A parameter in `texts` that the fitting does not have, or nothing.
std::optional<std::string> UnknownParameter(const FittingInfo& info, const ParameterTexts& texts);
// The same as a refusal naming it.
std::optional<ResultFailure> UnknownParameterRefusal(const FittingInfo& info, const ParameterTexts& texts);

// The parameter `name` typed as `text` does not read: what it accepts, and
// the line in Russian of the option `russian_option` (OptionRefusalRussian).
ResultFailure TextRefused(const std::string& name, const std::string& text, const std::string& accepts,
                          std::string_view russian_option);

}  // namespace pertrak
