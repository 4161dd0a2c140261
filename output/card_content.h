// What the marking card says, for every painter of it (the window's and the
// command line's PDF, the web page's): the job in one line, and for each
// piece its heading, its drawing with the names numbered in the order they
// are struck, and its lines (the steps, the folds, the checks, the blank).
#pragma once

#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "output/pattern_scene.h"
#include "output/tile_plan.h"

namespace pertrak {

// The card's page in millimetres: lines, text size, the drawing's frame.
inline constexpr double kCardLine = 4.4;
inline constexpr double kCardTextSize = 3.0;
inline constexpr double kCardDrawingTop = 30;
inline constexpr double kCardDrawingHeight = 115;
inline constexpr double kCardBottom = kA4Long - kPageMargin;

struct CardPiece {
  std::string heading;             // "Pertrak — карта разметки, деталь 1 из 2"
  PatternScene scene;              // the piece alone, names numbered "3·M1"
  std::vector<std::string> lines;  // steps, folds, checks, blank
};

struct CardPlan {
  std::string job_line;  // the name, the eight dimensions and the options
  std::vector<CardPiece> pieces;
};

CardPlan MakeCardPlan(const FieldTexts& texts, const ShopCalculation& shop,
                      const std::vector<PieceBench>& bench, const std::string& title);

}  // namespace pertrak
