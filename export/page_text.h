// Text on a page whose painter works in millimetres: fonts sized in mm,
// text in a box, and text wrapped to a box's width.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace pertrak {

QFont PageFont(double size_mm, bool bold = false);

void PageText(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm,
              int flags = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);

// Returns the height the wrapped text took, mm.
double PageWrappedText(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm,
                       bool bold = false);

}  // namespace pertrak
