#include "export/page_text.h"

#include <QFont>
#include <cmath>

namespace pertrak {

QFont PageFont(double size_mm, bool bold) {
  // Sizes are given in millimetres: the painter works in millimetres, and
  // a pixel-sized font is scaled with it.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size_mm * 10))));
  font.setBold(bold);
  return font;
}

namespace {

// Draws `text` in the box with `flags`; returns the height it took, mm.
double DrawInBox(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm, int flags,
                 bool bold) {
  p.save();
  p.translate(box_mm.topLeft());
  p.scale(0.1, 0.1);
  p.setFont(PageFont(size_mm, bold));
  p.setPen(Qt::black);
  QRectF used;
  p.drawText(QRectF(0, 0, box_mm.width() * 10, box_mm.height() * 10), flags, text, &used);
  p.restore();
  return used.height() / 10;
}

}  // namespace

void PageText(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm, int flags,
              bool bold) {
  DrawInBox(p, box_mm, text, size_mm, flags, bold);
}

double PageWrappedText(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm,
                       bool bold) {
  return DrawInBox(p, box_mm, text, size_mm, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   bold);
}

}  // namespace pertrak
