#include "export/pattern_painter.h"

#include <QFont>
#include <QPolygonF>

namespace pertrak {
namespace {

QPointF ToQt(const Point& p) { return {p.x, p.y}; }

}  // namespace

void PaintPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                  const PatternStyle& style, const QRectF& visible) {
  painter.save();
  painter.setBrush(Qt::NoBrush);

  QPen cut(Qt::black, style.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen fold(Qt::black, style.fold_width, Qt::CustomDashLine, Qt::FlatCap);
  fold.setDashPattern({12, 6});
  QPen mark(Qt::black, style.fold_width, Qt::CustomDashLine, Qt::FlatCap);
  mark.setDashPattern({2, 4});
  for (const ScenePath& path : scene.paths) {
    QPolygonF line;
    for (const Point& p : path.points) line << to_page.map(ToQt(p));
    painter.setPen(path.kind == LineKind::Cut ? cut : path.kind == LineKind::Fold ? fold : mark);
    if (path.closed) {
      painter.drawPolygon(line);
    } else {
      painter.drawPolyline(line);
    }
  }

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(1);
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 0));
  // The direction away from the centre, on the page.
  const QPointF origin = to_page.map(QPointF(0, 0));
  for (const SceneLabel& label : scene.labels) {
    QPointF away = to_page.map(ToQt(label.away)) - origin;
    const double length = std::hypot(away.x(), away.y());
    if (length > 0) away /= length;
    const QPointF centre = to_page.map(ToQt(label.at)) + away * style.label_size * 1.2;
    const QRectF box(centre.x() - 2 * style.label_size, centre.y() - 0.6 * style.label_size,
                     4 * style.label_size, 1.2 * style.label_size);
    if (!visible.isEmpty() && !visible.intersects(box)) continue;
    painter.save();
    painter.translate(centre);
    painter.scale(style.label_size, style.label_size);
    painter.drawText(QRectF(-2, -0.6, 4, 1.2), Qt::AlignCenter,
                     QString::fromStdString(label.text));
    painter.restore();
  }
  painter.restore();
}

}  // namespace pertrak
