// Paints the pattern's scene with a QPainter: the outline as the cut line,
// the fold lines dashed, the point names beside their points. The screen,
// the PDF and printing use it.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "output/label_placement.h"
#include "output/pattern_scene.h"

namespace pertrak {

struct PatternStyle {
  double cut_width = 0.35;   // in the painter's units
  double fold_width = 0.25;
  double label_size = 4.0;   // text height in the painter's units
};

// `to_page` maps pattern millimetres (Y up) to the painter's coordinates;
// it must keep angles (a scale, a flip and a shift). Names are placed clear
// of each other, of the lines and of `keep_clear` (pattern millimetres) at
// the style's size; those whose box lies outside `visible` (in the
// painter's coordinates; empty: everywhere) are left out.
void PaintPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                  const PatternStyle& style, const QRectF& visible = {},
                  const std::vector<PlacedLabel>& keep_clear = {});

// The same with the names already placed: `placed` holds a box for each of
// scene.labels, in pattern millimetres, at the style's size (PlaceLabels
// with label_size over the scale of `to_page`). A drawing of many pages
// places its names once and paints each page from them. Names not
// `shown` are left out.
void PaintPlacedPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                        const PatternStyle& style, const std::vector<PlacedLabel>& placed,
                        const QRectF& visible = {});

}  // namespace pertrak
