#include "export/pattern_painter.h"

#include <QFont>
#include <cmath>

namespace pertrak {

using enum PointName;

namespace {

QPointF ToQt(const Point& p) { return {p.x, p.y}; }

}  // namespace

void PaintPattern(QPainter& painter, const PatternLayout& layout,
                  const QTransform& to_page, const PatternStyle& style) {
  painter.save();
  painter.setBrush(Qt::NoBrush);

  QPolygonF outline;
  for (PointName name : kOutlineOrder) outline << to_page.map(ToQt(layout[name]));
  QPen cut(Qt::black, style.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(cut);
  painter.drawPolygon(outline);

  QPen fold(Qt::black, style.fold_width, Qt::CustomDashLine, Qt::FlatCap);
  fold.setDashPattern({12, 6});
  painter.setPen(fold);
  for (auto [a, b] : {std::pair{M, P0}, {M1, P1}, {M3, P3}}) {
    painter.drawLine(to_page.map(ToQt(layout[a])), to_page.map(ToQt(layout[b])));
  }

  // Labels sit outside the outline, away from the pattern's centre.
  QPointF centre;
  for (const Point& p : layout.points) centre += to_page.map(ToQt(p));
  centre /= kPointCount;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(1);
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 0));
  for (int i = 0; i < kPointCount; ++i) {
    const QPointF at = to_page.map(ToQt(layout.points[i]));
    QPointF away = at - centre;
    const double length = std::hypot(away.x(), away.y());
    if (length > 0) away /= length;
    const QPointF label_centre = at + away * style.label_size * 1.2;
    painter.save();
    painter.translate(label_centre);
    painter.scale(style.label_size, style.label_size);
    painter.drawText(QRectF(-2, -0.6, 4, 1.2), Qt::AlignCenter,
                     QString::fromLatin1(PointLabel(static_cast<PointName>(i))));
    painter.restore();
  }
  painter.restore();
}

}  // namespace pertrak
