// The tiles of a full-size paper template: A4 pages, portrait or landscape,
// laid over the blank with a 10 mm overlap, of which only those the pattern
// touches are printed.
#pragma once

#include <string>
#include <vector>

#include "output/pattern_scene.h"

namespace pertrak {

// Page geometry in millimetres.
inline constexpr double kA4Short = 210, kA4Long = 297;
inline constexpr double kPageMargin = 10;
inline constexpr double kTileTop = 22;     // below the page's title
inline constexpr double kTileBelow = 22;   // room under the tile for the scale
inline constexpr double kOverlap = 10;
inline constexpr double kBlankBorder = 5;  // paper around the blank

struct TileGrid {
  bool landscape = false;
  double page_width = kA4Short, page_height = kA4Long;
  double tile_width = 0, tile_height = 0;  // the printed part of a page
  double step_x = 0, step_y = 0;           // tile size less the overlap
  // Tiles across and down; doubles, since a huge blank needs more than an
  // int can count.
  double rows = 1, columns = 1;
  double area_width = 0, area_height = 0;  // the blank and its border, mm
};

// The grid of tiles that covers a blank of G1 x G2 mm at 1:1.
TileGrid ComputeTileGrid(double G1, double G2, bool landscape);

struct Tile {
  int row = 0, column = 0;
};

struct TilePlan {
  TileGrid grid;
  // The tiles the pattern's closed outline, inside included, touches, row
  // by row; empty when they are more than the page limit.
  std::vector<Tile> tiles;
  // Pages the template needs, the overview page included: exact when
  // within the limit, otherwise a lower bound.
  double pages = 0;
  bool within_limit = false;
};

// Plans the template in the orientation that needs fewer pages (portrait
// on a tie). `max_pages` bounds the pages, the overview page included.
TilePlan PlanTiles(const PatternScene& scene, double max_pages);

// "1201", or "1.0e+150" for counts beyond the integers a double holds.
std::string PageCount(double pages);

}  // namespace pertrak
