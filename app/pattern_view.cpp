#include "app/pattern_view.h"

#include <QPainter>
#include <algorithm>

#include "export/pattern_painter.h"

PatternView::PatternView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void PatternView::SetScene(std::optional<pertrak::PatternScene> scene) {
  scene_ = std::move(scene);
  update();
}

void PatternView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!scene_) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Развертка в масштабе появится после расчета."));
    return;
  }
  const pertrak::Extent& e = scene_->extent;
  const double width = std::max(e.max_x - e.min_x, 1e-9);
  const double height = std::max(e.max_y - e.min_y, 1e-9);
  // Room around the drawing for the names and the blank sizes.
  const QRectF room = QRectF(rect()).adjusted(22, 26, -22, -22);
  const double scale = std::min(room.width() / width, room.height() / height);
  const double left = room.center().x() - width * scale / 2;
  const double top = room.center().y() - height * scale / 2;
  const QTransform to_view(scale, 0, 0, -scale, left - e.min_x * scale, top + e.max_y * scale);

  // The blanks, thin and grey, with their sizes below them.
  QFont small = font();
  small.setPixelSize(11);
  p.setFont(small);
  for (const pertrak::SceneBlank& blank : scene_->blanks) {
    const QRectF r = to_view.mapRect(
        QRectF(QPointF(blank.rect.min_x, blank.rect.min_y), QPointF(blank.rect.max_x, blank.rect.max_y)));
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(r.left(), r.bottom() + 12, r.width(), 14), Qt::AlignCenter,
               QString::fromStdString(blank.size) + QStringLiteral(" мм"));
  }
  pertrak::PaintPattern(p, *scene_, to_view, pertrak::PatternStyle{1.4, 1.0, 11});
  // The cuts, in red over the outline.
  p.setPen(QPen(QColor(200, 30, 30), 2.5));
  for (const auto& [a, b] : scene_->seams) {
    p.drawLine(to_view.map(QPointF(a.x, a.y)), to_view.map(QPointF(b.x, b.y)));
  }
}
