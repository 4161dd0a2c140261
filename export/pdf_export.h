// A full-size paper template for marking the pattern out by hand: A4
// portrait pages tiled over the blank with a 10 mm overlap. The first page
// shows the whole pattern with the tile grid, the blank size, the report
// and a 50 mm calibration square; every tile page carries its row and
// column, alignment marks in the overlaps and a 50 mm scale.
#pragma once

#include <string>

#include "geometry/calculation.h"
#include "output/file_write.h"
#include "output/report.h"

namespace pertrak {

// Page geometry in millimetres.
inline constexpr double kPageWidth = 210, kPageHeight = 297;
inline constexpr double kPageMargin = 10;
inline constexpr double kTileWidth = kPageWidth - 2 * kPageMargin;  // 190
inline constexpr double kTileTop = 22, kTileBottom = 275;
inline constexpr double kTileHeight = kTileBottom - kTileTop;       // 253
inline constexpr double kOverlap = 10;
inline constexpr double kBlankBorder = 5;  // paper around the blank

struct TileGrid {
  int rows = 1, columns = 1;
  double area_width = 0, area_height = 0;  // the blank and its border, mm
};

// The tiles that cover a blank of G1 x G2 mm at 1:1.
TileGrid ComputeTileGrid(double G1, double G2);

// `title` names the piece on every page (the script file's name, say).
WriteResult WritePdf(const std::string& path, const Calculation& calculation,
                     const Report& report, const std::string& title);

}  // namespace pertrak
