#include "app/pattern_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "export/pattern_painter.h"
#include "input/number_text.h"

namespace {

constexpr int kLabelPixels = 12;  // names, at any zoom
constexpr double kHoverPixels = 6;

double SegmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0;
  const QPointF d = p - (a + ab * t);
  return std::hypot(d.x(), d.y());
}

}  // namespace

PatternView::PatternView(QWidget* parent)
    : QWidget(parent), fit_button_(new QToolButton(this)) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  fit_button_->setText(QStringLiteral("Показать все"));
  fit_button_->setToolTip(QStringLiteral("Вся развертка в окне (F)"));
  connect(fit_button_, &QToolButton::clicked, this, &PatternView::FitAll);
}

void PatternView::SetScene(std::optional<pertrak::PatternScene> scene) {
  scene_ = std::move(scene);
  FitAll();
}

void PatternView::FitAll() {
  zoom_ = 1;
  pan_ = {};
  update();
}

QTransform PatternView::Fitted() const {
  const pertrak::Extent& e = scene_->extent;
  const double width = std::max(e.max_x - e.min_x, 1e-9);
  const double height = std::max(e.max_y - e.min_y, 1e-9);
  // Room around the drawing for the names and the blank sizes.
  const QRectF room = QRectF(rect()).adjusted(28, 40, -28, -44);
  const double scale = std::max(1e-12, std::min(room.width() / width, room.height() / height));
  const double left = room.center().x() - width * scale / 2;
  const double top = room.center().y() - height * scale / 2;
  return QTransform(scale, 0, 0, -scale, left - e.min_x * scale, top + e.max_y * scale);
}

QTransform PatternView::ToView() const {
  if (!scene_) return {};
  // Zoomed about the view's centre, then panned.
  const QPointF c = QRectF(rect()).center();
  return Fitted() * QTransform::fromTranslate(-c.x(), -c.y()) * QTransform::fromScale(zoom_, zoom_) *
         QTransform::fromTranslate(c.x() + pan_.x(), c.y() + pan_.y());
}

void PatternView::ZoomAt(QPointF at, double factor) {
  if (!scene_) return;
  const double zoom = std::clamp(zoom_ * factor, 0.2, 5000.0);
  // The pattern point under `at` stays under it.
  const QPointF c = QRectF(rect()).center();
  const QPointF from_centre = at - c - pan_;
  pan_ = at - c - from_centre * (zoom / zoom_);
  zoom_ = zoom;
  update();
}

double PatternView::ScaleBarLength() const {
  if (!scene_) return 0;
  const double pixels_per_mm = std::sqrt(std::fabs(ToView().determinant()));
  const double wanted = 120 / pixels_per_mm;  // about 120 pixels
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= wanted) return step * power;
  }
  return power;
}

QString PatternView::HoverText(QPointF at) const {
  if (!scene_) return {};
  const QTransform to_view = ToView();
  // A point first, then the nearest edge.
  for (const pertrak::SceneLabel& label : scene_->labels) {
    if (label.kind != pertrak::LabelKind::Point) continue;
    const QPointF p = to_view.map(QPointF(label.at.x, label.at.y));
    if (std::hypot(p.x() - at.x(), p.y() - at.y()) <= kHoverPixels) {
      return QStringLiteral("Точка %1").arg(QString::fromStdString(label.text));
    }
  }
  double nearest = kHoverPixels;
  QString text;
  for (const pertrak::ScenePath& path : scene_->paths) {
    const std::size_t n = path.points.size();
    for (std::size_t i = 0; i + (path.closed ? 0 : 1) < n; ++i) {
      const pertrak::Point& a = path.points[i];
      const pertrak::Point& b = path.points[(i + 1) % n];
      const double d = SegmentDistance(at, to_view.map(QPointF(a.x, a.y)), to_view.map(QPointF(b.x, b.y)));
      if (d <= nearest) {
        nearest = d;
        text = QStringLiteral("%1: %2 мм")
                   .arg(path.kind == pertrak::LineKind::Cut     ? QStringLiteral("Кромка")
                        : path.kind == pertrak::LineKind::Fold  ? QStringLiteral("Линия сгиба")
                        : path.kind == pertrak::LineKind::Check ? QStringLiteral("Контрольный размер")
                        : path.kind == pertrak::LineKind::Roll  ? QStringLiteral("Линия вальцовки")
                                                                : QStringLiteral("Линия разметки"))
                   .arg(QString::fromStdString(
                       pertrak::FormatFixed(std::hypot(b.x - a.x, b.y - a.y), 9, 2)));
      }
    }
  }
  return text;
}

void PatternView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!scene_) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Развертка в масштабе появится после расчета."));
    return;
  }
  const QTransform to_view = ToView();
  const double scale = std::sqrt(std::fabs(to_view.determinant()));
  // The blanks, thin and grey, with their sizes below them; names keep
  // clear of the sizes.
  QFont small = font();
  small.setPixelSize(11);
  p.setFont(small);
  std::vector<pertrak::PlacedLabel> sizes;
  for (const pertrak::SceneBlank& blank : scene_->blanks) {
    const QRectF r = to_view.mapRect(
        QRectF(QPointF(blank.rect.min_x, blank.rect.min_y), QPointF(blank.rect.max_x, blank.rect.max_y)));
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const QString text = QString::fromStdString(blank.size) + QStringLiteral(" мм");
    const QRectF box(r.center().x() - r.width() / 2 - 40, r.bottom() + 4, r.width() + 80, 14);
    p.setPen(QColor(90, 90, 90));
    p.drawText(box, Qt::AlignCenter, text);
    const QPointF centre = to_view.inverted().map(box.center());
    sizes.push_back({{centre.x(), centre.y()}, p.fontMetrics().horizontalAdvance(text) / scale,
                     14 / scale});
  }
  pertrak::PaintPattern(p, *scene_, to_view, pertrak::PatternStyle{1.4, 1.0, kLabelPixels},
                        QRectF(rect()), sizes);
  // The cuts, in red over the outline.
  p.setPen(QPen(QColor(200, 30, 30), 2.5));
  for (const auto& [a, b] : scene_->seams) {
    p.drawLine(to_view.map(QPointF(a.x, a.y)), to_view.map(QPointF(b.x, b.y)));
  }
  PaintScaleBar(p);
  // What the drawing says once, in its top left corner.
  p.setFont(small);
  p.setPen(Qt::black);
  for (std::size_t i = 0; i < scene_->notes.size(); ++i) {
    p.drawText(QPointF(10, 18 + 15 * static_cast<double>(i)),
               QString::fromStdString(scene_->notes[i]));
  }
}

void PatternView::PaintScaleBar(QPainter& p) const {
  const double length = ScaleBarLength();
  const double pixels = length * std::sqrt(std::fabs(ToView().determinant()));
  const QPointF left(12, height() - 14);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(left, left + QPointF(pixels, 0));
  p.drawLine(left, left - QPointF(0, 6));
  p.drawLine(left + QPointF(pixels, 0), left + QPointF(pixels, -6));
  QFont small = font();
  small.setPixelSize(11);
  p.setFont(small);
  p.drawText(QRectF(left.x() + pixels + 6, left.y() - 12, 120, 14), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("%1 мм").arg(length));
}

void PatternView::wheelEvent(QWheelEvent* event) {
  ZoomAt(event->position(), std::pow(1.0015, event->angleDelta().y()));
  event->accept();
}

void PatternView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) drag_from_ = event->position();
  setFocus(Qt::MouseFocusReason);
}

void PatternView::mouseMoveEvent(QMouseEvent* event) {
  if (drag_from_) {
    pan_ += event->position() - *drag_from_;
    drag_from_ = event->position();
    update();
    return;
  }
  const QString text = HoverText(event->position());
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  }
}

void PatternView::mouseReleaseEvent(QMouseEvent*) { drag_from_.reset(); }

void PatternView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F || event->key() == Qt::Key_Home) {
    FitAll();
  } else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
    ZoomAt(QRectF(rect()).center(), 1.25);
  } else if (event->key() == Qt::Key_Minus) {
    ZoomAt(QRectF(rect()).center(), 0.8);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void PatternView::resizeEvent(QResizeEvent*) {
  fit_button_->adjustSize();
  fit_button_->move(width() - fit_button_->width() - 6, 6);
}
