/*
 * Shows a flat pattern to scale in a widget that can be zoomed, panned and queried with the mouse.
 * ToView is the one mapping from pattern millimetres to widget pixels: it takes the fit to the
 * current widget size and applies zoom_ and pan_ to it. Painting, text placing, hovering and the
 * scale bar all go through it, so they stay in step. Input handlers change only zoom_ and pan_ and
 * ask for a repaint; FitAll resets both. Without a scene a message is drawn instead.
 */
#include "app/pattern_view.h"

#include <QFontMetricsF>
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
constexpr int kSmallPixels = 11;  // the blanks' sizes, the notes, the scale
// Room around the fitted drawing for the names, the notes above it and the
// blanks' sizes below it.
constexpr double kSideRoom = 36, kTopRoom = 40, kBottomRoom = 52;
// How near the pointer must be to a point or an edge, in widget pixels, so the reach is the same
// at any zoom.
constexpr double kHoverPixels = 6;

// Projects p on the line through a and b and clamps the foot to the segment. For a (0,0) and b
// (10,0), p (3,4) gives t 0.3 and distance 4; p (13,4) gives t 1.3, clamped to 1, and distance 5.
// A segment of no length is measured as the point a.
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
  // Without tracking, move events come only while a button is held, and the hover texts would not
  // appear.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(fit_button_, &QToolButton::clicked, this, &PatternView::FitAll);
  Relabel();
}

void PatternView::Relabel() {
  fit_button_->setText(tr("Показать все"));
  fit_button_->setToolTip(tr("Вся развертка в окне (F)"));
  // The button's width depends on the language, so it is resized before it is put 6 pixels from
  // the right edge. NoteWidth and PlaceTexts read its geometry at the next paint.
  fit_button_->adjustSize();
  fit_button_->move(width() - fit_button_->width() - 6, 6);
  update();
}

// An empty optional clears the view. Zoom and pan start over, as they belonged to the previous
// drawing.
void PatternView::SetScene(std::optional<pertrak::PatternScene> scene) {
  scene_ = std::move(scene);
  FitAll();
}

void PatternView::FitAll() {
  zoom_ = 1;
  pan_ = {};
  update();
}

// A button whose left edge is at 500 leaves 500 - 8 - 2 - 5.5 = 484.5 pixels. In a narrow widget
// the result does not fall below 40.
double PatternView::NoteWidth() const {
  // From the notes' left margin to a little before the button.
  return std::max(40.0, fit_button_->geometry().left() - 8 - 2 - kSmallPixels * 0.5);
}

// Reads scene_ without a check, so the caller must know there is one, as ToView does. The small
// lower limits on width and height keep a flat extent from dividing by zero.
QTransform PatternView::Fitted() const {
  const pertrak::Extent& e = scene_->extent;
  const double width = std::max(e.max_x - e.min_x, 1e-9);
  const double height = std::max(e.max_y - e.min_y, 1e-9);
  // Room around the drawing for the names and the blank sizes, and for the
  // notes' lines above it beyond the first.
  std::size_t lines = 0;
  for (const std::string& note : scene_->notes) {
    lines += pertrak::BreakLines(note, kSmallPixels, NoteWidth()).size();
  }
  // Three lines of notes give 40 + 11 * 1.3 * 2 = 68.6 pixels. The count is raised to 1 before the
  // subtraction because it is unsigned and would wrap round at zero.
  const double top = kTopRoom + kSmallPixels * 1.3 * static_cast<double>(std::max<std::size_t>(lines, 1) - 1);
  const QRectF room = QRectF(rect()).adjusted(kSideRoom, top, -kSideRoom, -kBottomRoom);
  // In a very small widget the room can have a negative size. The lower limit keeps the scale
  // positive, so PlaceTexts can still invert the mapping.
  const double scale = std::max(1e-12, std::min(room.width() / width, room.height() / height));
  const double left = room.center().x() - width * scale / 2;
  const double top_left = room.center().y() - height * scale / 2;
  // The vertical scale is negative because the pattern's y grows upwards and the widget's
  // downwards. With scale 2, max_y 100 and top_left 50, y = 100 lands at 50 and y = 0 at 250.
  return QTransform(scale, 0, 0, -scale, left - e.min_x * scale, top_left + e.max_y * scale);
}

QTransform PatternView::ToView() const {
  if (!scene_) return {};
  // Zoomed about the view's centre, then panned.
  const QPointF c = QRectF(rect()).center();
  // The factors apply from left to right: fit, centre to the origin, zoom, then back with the pan
  // added. pan_ is thus in widget pixels and is not multiplied by the zoom.
  return Fitted() * QTransform::fromTranslate(-c.x(), -c.y()) * QTransform::fromScale(zoom_, zoom_) *
         QTransform::fromTranslate(c.x() + pan_.x(), c.y() + pan_.y());
}

void PatternView::ZoomAt(QPointF at, double factor) {
  if (!scene_) return;
  const double zoom = std::clamp(zoom_ * factor, 0.2, 5000.0);
  // The pattern point under `at` stays under it.
  const QPointF c = QRectF(rect()).center();
  const QPointF from_centre = at - c - pan_;
  // Uses the clamped zoom, so at a limit the ratio is 1 and the drawing does not drift. For a
  // pointer 100 pixels from the centre, a pan of 20 and zoom 1 to 2, the pan becomes 100 - 80 * 2
  // = -60. The old zoom_ is needed here, so it is replaced afterwards.
  pan_ = at - c - from_centre * (zoom / zoom_);
  zoom_ = zoom;
  update();
}

double PatternView::ScaleBarLength() const {
  if (!scene_) return 0;
  // The determinant is the square of the scale and negative because of the flipped y, hence the
  // absolute value and the root.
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
  // Distances are compared in pixels, but an edge's length is taken from the pattern's own
  // coordinates, so zoom does not affect it. The first point label within reach wins, even if
  // another is nearer.
  const QTransform to_view = ToView();
  // A point first, then the nearest edge.
  for (const pertrak::SceneLabel& label : scene_->labels) {
    if (label.kind != pertrak::LabelKind::Point) continue;
    const QPointF p = to_view.map(QPointF(label.at.x, label.at.y));
    if (std::hypot(p.x() - at.x(), p.y() - at.y()) <= kHoverPixels) {
      return tr("Точка %1").arg(QString::fromStdString(label.text));
    }
  }
  double nearest = kHoverPixels;
  QString text;
  for (const pertrak::ScenePath& path : scene_->paths) {
    const std::size_t n = path.points.size();
    // A closed path has an extra edge from its last point to its first: four points give four
    // edges when closed and three when open. Adding to i rather than subtracting from n keeps an
    // empty path from wrapping the unsigned count.
    for (std::size_t i = 0; i + (path.closed ? 0 : 1) < n; ++i) {
      const pertrak::Point& a = path.points[i];
      const pertrak::Point& b = path.points[(i + 1) % n];
      const double d = SegmentDistance(at, to_view.map(QPointF(a.x, a.y)), to_view.map(QPointF(b.x, b.y)));
      // nearest starts at the hover limit, so farther edges are ignored. Of edges equally near,
      // the later one gives the text.
      if (d <= nearest) {
        nearest = d;
        text = tr("%1: %2 мм")
                   .arg(path.kind == pertrak::LineKind::Cut     ? tr("Кромка")
                        : path.kind == pertrak::LineKind::Fold  ? tr("Линия сгиба")
                        : path.kind == pertrak::LineKind::Check ? tr("Контрольный размер")
                        : path.kind == pertrak::LineKind::Roll  ? tr("Линия вальцовки")
                                                                : tr("Линия разметки"))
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
               tr("Развертка в масштабе появится после расчета."));
    return;
  }
  const QTransform to_view = ToView();
  // Placed once per paint: the names go to the pattern painter, and the sizes and notes are drawn
  // last, over the lines.
  const pertrak::ViewLabels texts = PlaceTexts();
  // The blanks, thin and grey, with their sizes below them.
  p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  for (const pertrak::SceneBlank& blank : scene_->blanks) {
    // mapRect returns an upright rectangle even though the mapping flips y.
    p.drawRect(to_view.mapRect(
        QRectF(QPointF(blank.rect.min_x, blank.rect.min_y), QPointF(blank.rect.max_x, blank.rect.max_y))));
  }
  pertrak::PaintPlacedPattern(p, *scene_, to_view, pertrak::PatternStyle{1.4, 1.0, kLabelPixels}, texts.names,
                              QRectF(rect()));
  // The cuts, in red over the outline.
  p.setPen(QPen(QColor(200, 30, 30), 2.5));
  for (const auto& [a, b] : scene_->seams) {
    p.drawLine(to_view.map(QPointF(a.x, a.y)), to_view.map(QPointF(b.x, b.y)));
  }
  PaintScaleBar(p);
  // The sizes, and what the drawing says once, in its top left corner.
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(kSmallPixels);
  p.setFont(small);
  p.setPen(QColor(90, 90, 90));
  for (const pertrak::ViewText& size : texts.sizes) {
    if (size.box.shown) p.drawText(PixelBox(size.box), Qt::AlignCenter, QString::fromStdString(size.text));
  }
  p.setPen(Qt::black);
  for (const pertrak::ViewText& note : texts.notes) {
    p.drawText(PixelBox(note.box), Qt::AlignCenter, QString::fromStdString(note.text));
  }
}

// Hands the layout everything in pattern millimetres: widget rectangles go through the inverse
// mapping, and pixel heights are divided by the scale. At 0.5 pixels per mm a 12 pixel name is 24
// mm high. PixelBox makes the way back for drawing.
pertrak::ViewLabels PatternView::PlaceTexts() const {
  if (!scene_) return {};
  const QTransform to_view = ToView();
  const QTransform back = to_view.inverted();
  const double scale = std::sqrt(std::fabs(to_view.determinant()));
  auto in_mm = [&](const QRectF& pixels) {
    const QRectF r = back.mapRect(pixels);
    return pertrak::PlacedLabel{{r.center().x(), r.center().y()}, r.width(), r.height()};
  };
  pertrak::ViewFrame frame;
  const pertrak::PlacedLabel view = in_mm(QRectF(rect()).adjusted(2, 2, -2, -2));
  frame.bounds = {view.centre.x - view.width / 2, view.centre.x + view.width / 2,
                  view.centre.y - view.height / 2, view.centre.y + view.height / 2};
  frame.name_height = kLabelPixels / scale;
  frame.small_height = kSmallPixels / scale;
  frame.reserved = {in_mm(QRectF(fit_button_->geometry()).adjusted(-3, -3, 3, 3)), in_mm(ScaleBarBox())};
  frame.size_suffix = tr(" мм").toStdString();
  // The same pixel width that Fitted breaks the notes by, so the room kept above the drawing
  // agrees with the width given here.
  frame.note_width = NoteWidth() / scale;
  frame.leave_out_crowded = true;  // placed again at every zoom
  return pertrak::PlaceInView(*scene_, frame);
}

QRectF PatternView::PixelBox(const pertrak::PlacedLabel& box) const {
  const QTransform to_view = ToView();
  const double scale = std::sqrt(std::fabs(to_view.determinant()));
  const QPointF centre = to_view.map(QPointF(box.centre.x, box.centre.y));
  return {centre.x() - box.width * scale / 2, centre.y() - box.height * scale / 2, box.width * scale,
          box.height * scale};
}

QRectF PatternView::ScaleBarBox() const {
  // The bar is at most about 120 pixels, its text after it.
  QFont small = font();
  small.setPixelSize(kSmallPixels);
  const double text = QFontMetricsF(small).horizontalAdvance(tr("%1 мм").arg(50000000));
  // Reserves the full 120 pixels and a long number whatever the bar's present length, so the
  // reserved area does not change with the zoom. It must cover what PaintScaleBar draws; change
  // the two together.
  return {8, height() - 28.0, 12 + 120 + 6 + text, 22};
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
  small.setPixelSize(kSmallPixels);
  p.setFont(small);
  p.drawText(QRectF(left.x() + pixels + 6, left.y() - 12, 120, 14), Qt::AlignLeft | Qt::AlignVCenter,
             tr("%1 мм").arg(length));
}

void PatternView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch of 120 units zooms by 1.0015^120, about 1.2. Turning back gives the
  // inverse factor, so the zoom returns to where it was unless a limit was met.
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
    // The start moves along with the pointer, so each event adds only the step since the last one.
    // The return below keeps hover texts from appearing during a drag.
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
    // 1.25 and 0.8 are inverses, so one step in and one step out cancel. The equals key counts as
    // plus, so Shift is not needed where the two share a key.
    ZoomAt(QRectF(rect()).center(), 1.25);
  } else if (event->key() == Qt::Key_Minus) {
    ZoomAt(QRectF(rect()).center(), 0.8);
  } else {
    QWidget::keyPressEvent(event);
  }
}

// Only the button needs moving: Fitted reads the widget's size at each paint, and zoom and pan are
// kept.
void PatternView::resizeEvent(QResizeEvent*) {
  fit_button_->adjustSize();
  fit_button_->move(width() - fit_button_->width() - 6, 6);
}
