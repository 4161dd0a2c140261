// Paints the flat pattern with a QPainter: the outline as the cut line,
// the fold lines dashed, the point names beside their points.
#pragma once

#include <QPainter>
#include <QTransform>

#include "geometry/pattern_layout.h"

namespace pertrak {

struct PatternStyle {
  double cut_width = 0.35;   // in the painter's units
  double fold_width = 0.25;
  double label_size = 4.0;   // text height in the painter's units
};

// `to_page` maps pattern millimetres (Y up) to the painter's coordinates.
void PaintPattern(QPainter& painter, const PatternLayout& layout,
                  const QTransform& to_page, const PatternStyle& style);

}  // namespace pertrak
