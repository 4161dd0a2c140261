// What the marking card says and where, for every painter of it (the
// window's and the command line's PDF, the web page's): the job in one
// line, and for each piece its heading, its drawing with the names
// numbered in the order they are struck and each fold's angle on its fold,
// and its lines (the blank first, then the steps, the folds, the checks)
// in two columns. The core lays the pages out, breaking the lines itself,
// so that every painter puts the same rows on the same pages.
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/language.h"
#include "input/length_unit.h"
#include "output/label_placement.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"
#include "output/tile_plan.h"

namespace pertrak {

// The card's page in millimetres (A4 portrait, from its top left).
inline constexpr double kCardTextSize = 3.0;      // the lines' text height
inline constexpr double kCardRow = 4.1;           // a row of text
inline constexpr double kCardColumnGap = 6;
inline constexpr double kCardColumnWidth = (kA4Short - 2 * kPageMargin - kCardColumnGap) / 2;
inline constexpr double kCardBottom = kA4Long - kPageMargin;
inline constexpr double kCardDrawingTop = 30;
inline constexpr double kCardDrawingHeight = 115;  // at most; less where the lines need it
inline constexpr double kCardLeastDrawing = 70;
inline constexpr double kCardNameSize = 2.8;       // names and angles on the drawing
inline constexpr double kCardHeadingSize = 4.2;
inline constexpr double kCardJobSize = 2.6;

// A row of text: its left end and the top of its row, mm.
struct CardText {
  double x = 0, y = 0;
  double size = kCardTextSize;
  bool bold = false;
  std::string text;
};

// A fold's angle written along its fold, centred on its middle: `along`
// is the fold's direction in pattern millimetres, turned so that the text
// reads from the left (or upwards).
struct CardFold {
  Point at;
  Point along;
  std::string text;
};

struct CardPiece {
  std::string heading;   // "Pertrak — карта разметки, деталь 1 из 2"
  PatternScene scene;    // the piece alone, its names "3 M1" (step, name)
  std::vector<std::string> numbers;  // each label's step number, or ""
  std::vector<CardFold> folds;       // the angles, not among the labels
  std::vector<std::string> lines;    // blank, steps, folds, checks
  // The drawing: its frame on the first page, the scale (page mm per
  // pattern mm) and where the names go at it.
  double frame_left = 0, frame_top = 0, frame_width = 0, frame_height = 0;
  double scale = 1;
  std::vector<PlacedLabel> placed;
};

struct CardPage {
  std::size_t piece = 0;
  bool drawing = false;  // the piece's drawing is on this page
  std::vector<CardText> texts;
};

struct CardPlan {
  Language language = Language::Russian;  // the card's, as its fitting was told in
  // The unit its lengths are printed in, and how inches are rounded: as the
  // fitting's lengths were typed.
  LengthUnit unit = LengthUnit::Millimetres;
  InchRounding rounding;
  // The name, the eight dimensions and the options; in inches, the line
  // that says the units after them.
  std::string job_line;
  std::vector<CardPiece> pieces;
  std::vector<CardPage> pages;
};

CardPlan MakeCardPlan(const FieldTexts& texts, const ShopCalculation& shop,
                      const std::vector<PieceBench>& bench, const std::string& title);

// The card of a general fitting's pieces (a transition's, a duct's, an
// elbow's gores): for each its blank, its marking steps from `table`, its
// folds and roll lines by their points, and its drawing alone.
// `job_line` says the fitting and what it was given; each piece is headed
// as a `noun`, given in Russian and told in the calculation's language
// ("деталь 2 из 4", an elbow's "звено 2 из 5"; "piece 2 of 4", "gore 2 of 5").
CardPlan MakeGeneralCardPlan(const GeneralCalculation& g, const MarkingTable& table, std::string job_line,
                             const std::string& noun = "деталь");

// The width of `text` in DejaVu Sans `size` mm high, mm: never less than
// it takes, and little more (the lines are broken by it).
double CardTextWidth(const std::string& text, double size, bool bold = false);

// `text` broken at spaces into rows of at most `width` mm (the first) and
// `rest` mm (the others); a word wider than a row has a row of its own.
std::vector<std::string> CardRows(const std::string& text, double size, bool bold, double width,
                                  double rest);

}  // namespace pertrak
