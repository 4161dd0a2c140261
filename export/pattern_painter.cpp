#include "export/pattern_painter.h"

#include <QFont>
#include <QPolygonF>
#include <cmath>

namespace pertrak {
namespace {

QPointF ToQt(const Point& p) { return {p.x, p.y}; }

}  // namespace

void PaintPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                  const PatternStyle& style, const QRectF& visible,
                  const std::vector<PlacedLabel>& keep_clear) {
  painter.save();
  painter.setBrush(Qt::NoBrush);

  QPen cut(Qt::black, style.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen fold(Qt::black, style.fold_width, Qt::CustomDashLine, Qt::FlatCap);
  fold.setDashPattern({12, 6});
  QPen mark(Qt::black, style.fold_width, Qt::CustomDashLine, Qt::FlatCap);
  mark.setDashPattern({2, 4});
  const QPen check(QColor(42, 93, 176), style.fold_width * 0.6);
  QPen roll(QColor(90, 90, 90), style.fold_width * 0.8, Qt::CustomDashLine, Qt::FlatCap);
  roll.setDashPattern({6, 3, 1, 3});
  for (const ScenePath& path : scene.paths) {
    QPolygonF line;
    for (const Point& p : path.points) line << to_page.map(ToQt(p));
    switch (path.kind) {
      case LineKind::Cut: painter.setPen(cut); break;
      case LineKind::Fold: painter.setPen(fold); break;
      case LineKind::Mark: painter.setPen(mark); break;
      case LineKind::Check: painter.setPen(check); break;
      case LineKind::Roll: painter.setPen(roll); break;
    }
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
  // The names at the painter's text size, in pattern millimetres.
  const double scale = std::sqrt(std::fabs(to_page.determinant()));
  const std::vector<PlacedLabel> placed =
      PlaceLabels(scene, style.label_size / scale, keep_clear);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    const QPointF centre = to_page.map(QPointF(placed[i].centre.x, placed[i].centre.y));
    const double w = placed[i].width * scale, h = placed[i].height * scale;
    const QRectF box(centre.x() - w / 2, centre.y() - h / 2, w, h);
    if (!visible.isEmpty() && !visible.intersects(box)) continue;
    painter.save();
    painter.translate(centre);
    painter.scale(style.label_size, style.label_size);
    painter.drawText(QRectF(-w / 2 / style.label_size, -0.6, w / style.label_size, 1.2),
                     Qt::AlignCenter, QString::fromStdString(scene.labels[i].text));
    painter.restore();
  }
  painter.restore();
}

}  // namespace pertrak
