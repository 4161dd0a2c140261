#include "output/tile_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace pertrak {
namespace {

double TilesFor(double length, double tile, double step) {
  if (length <= tile) return 1;
  return std::ceil((length - tile) / step - 1e-9) + 1;
}

struct Interval {
  double low, high;
};

// The pieces' outlines in area coordinates: millimetres from the top left
// corner of the blank's border, Y down.
std::vector<std::vector<Point>> OutlinesInArea(const PatternScene& scene) {
  std::vector<std::vector<Point>> outlines;
  for (const ScenePath& path : scene.paths) {
    if (path.kind != LineKind::Cut || !path.closed) continue;
    std::vector<Point>& outline = outlines.emplace_back();
    for (const Point& p : path.points) {
      outline.push_back({p.x - scene.extent.min_x + kBlankBorder,
                         scene.extent.max_y - p.y + kBlankBorder});
    }
  }
  return outlines;
}

// Where the closed polygon, inside included, lies within the band
// low_y <= y <= high_y, projected onto X: the parts of its edges within
// the band, and the stretches of the band's two lines inside it. Together
// these hold the whole boundary of the polygon's part in the band.
std::vector<Interval> BandProjection(const std::vector<Point>& polygon, double low_y,
                                     double high_y) {
  std::vector<Interval> parts;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    Point a = polygon[i], b = polygon[(i + 1) % n];
    if (a.y > b.y) std::swap(a, b);
    if (b.y < low_y || a.y > high_y) continue;
    auto x_at = [&](double y) {
      return a.y == b.y ? a.x : a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
    };
    const double x0 = a.y < low_y ? x_at(low_y) : a.x;
    const double x1 = b.y > high_y ? x_at(high_y) : b.x;
    parts.push_back({std::min(x0, x1), std::max(x0, x1)});
  }
  for (double y : {low_y, high_y}) {
    std::vector<double> crossings;
    for (std::size_t i = 0; i < n; ++i) {
      const Point& a = polygon[i];
      const Point& b = polygon[(i + 1) % n];
      if ((a.y <= y) != (b.y <= y)) {
        crossings.push_back(a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y)));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      parts.push_back({crossings[k], crossings[k + 1]});
    }
  }
  return parts;
}

// The tiles of `grid` that the polygons touch, or none once they pass
// `max_tiles`; `count` is then a lower bound.
std::vector<Tile> TouchedTiles(const std::vector<std::vector<Point>>& polygons,
                               const TileGrid& grid, double max_tiles, double& count) {
  std::vector<Tile> tiles;
  // The pattern spans its blank, so every row and every column holds at
  // least one touched tile (pieces side by side leave gaps narrower than
  // a tile).
  count = std::max(grid.rows, grid.columns);
  if (!std::isfinite(count)) count = HUGE_VAL;
  if (count > max_tiles) return tiles;
  const int rows = static_cast<int>(grid.rows);
  const int columns = static_cast<int>(grid.columns);
  std::vector<char> touched(static_cast<std::size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    std::fill(touched.begin(), touched.end(), 0);
    const double top = r * grid.step_y;
    for (const std::vector<Point>& polygon : polygons) {
      for (const Interval& part : BandProjection(polygon, top, top + grid.tile_height)) {
        // Column c spans [c step, c step + tile width); it is touched when
        // that span and the part overlap.
        const double first = std::floor((part.low - grid.tile_width) / grid.step_x) + 1;
        const double last = std::ceil(part.high / grid.step_x) - 1;
        for (double c = std::max(first, 0.0); c <= last && c < columns; ++c) {
          touched[static_cast<std::size_t>(c)] = 1;
        }
      }
    }
    for (int c = 0; c < columns; ++c) {
      if (touched[static_cast<std::size_t>(c)] != 0) tiles.push_back({r, c});
    }
    if (static_cast<double>(tiles.size()) + (rows - r - 1) > max_tiles) {
      count = static_cast<double>(tiles.size()) + (rows - r - 1);
      tiles.clear();
      return tiles;
    }
  }
  count = static_cast<double>(tiles.size());
  return tiles;
}

}  // namespace

TileGrid ComputeTileGrid(double G1, double G2, bool landscape) {
  TileGrid grid;
  grid.landscape = landscape;
  grid.page_width = landscape ? kA4Long : kA4Short;
  grid.page_height = landscape ? kA4Short : kA4Long;
  grid.tile_width = grid.page_width - 2 * kPageMargin;
  grid.tile_height = grid.page_height - kTileTop - kTileBelow;
  grid.step_x = grid.tile_width - kOverlap;
  grid.step_y = grid.tile_height - kOverlap;
  grid.area_width = G1 + 2 * kBlankBorder;
  grid.area_height = G2 + 2 * kBlankBorder;
  grid.columns = TilesFor(grid.area_width, grid.tile_width, grid.step_x);
  grid.rows = TilesFor(grid.area_height, grid.tile_height, grid.step_y);
  return grid;
}

TilePlan PlanTiles(const PatternScene& scene, double max_pages) {
  const std::vector<std::vector<Point>> polygons = OutlinesInArea(scene);
  const double G1 = scene.extent.max_x - scene.extent.min_x;
  const double G2 = scene.extent.max_y - scene.extent.min_y;
  TilePlan best;
  for (bool landscape : {false, true}) {
    TilePlan plan;
    plan.grid = ComputeTileGrid(G1, G2, landscape);
    double count = 0;
    plan.tiles = TouchedTiles(polygons, plan.grid, max_pages - 1, count);
    plan.pages = count + 1;
    plan.within_limit = !plan.tiles.empty();
    if (!landscape || plan.pages < best.pages) best = std::move(plan);
  }
  return best;
}

std::string PageCount(double pages) {
  char text[32];
  if (!std::isfinite(pages)) return "more than 1e+308";
  if (pages < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", pages);
  } else {
    std::snprintf(text, sizeof text, "%.1e", pages);
  }
  return text;
}

}  // namespace pertrak
