#include "app/fitting_schematic.h"

#include <QPainter>
#include <exception>

#include "app/window_language.h"
#include "app/window_units.h"
#include "export/pattern_painter.h"

namespace {

constexpr double kTextPixels = 12;
constexpr double kMargin = 6;
// The room at the bottom kept for the note (two lines), so that the
// drawing neither moves nor is covered when a text stops reading.
constexpr double kNoteHeight = 34;

// Pattern millimetres (Y up) to `room` at `scale` pixels a millimetre,
// the box `around` centred.
QTransform ToRoom(const QRectF& room, const pertrak::Extent& around, double scale) {
  // Qt applies the last call to a point first: the box's centre goes to the origin, Y is flipped
  // with the scaling, then the origin moves to the room's centre. With a box of 100 by 50 from the
  // origin, scale 2 and room centre (200, 150), the corner (100, 50) becomes (50, 25), then (100,
  // -50), then (300, 100).
  QTransform t;
  t.translate(room.center().x(), room.center().y());
  t.scale(scale, -scale);
  t.translate(-(around.min_x + around.max_x) / 2, -(around.min_y + around.max_y) / 2);
  return t;
}

}  // namespace

FittingSchematic::FittingSchematic(const pertrak::Fitting& fitting, QWidget* parent)
    : QWidget(parent), info_(fitting.info), draw_(fitting.schematic) {
  setObjectName(QStringLiteral("FittingSchematic"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize FittingSchematic::sizeHint() const { return {480, 420}; }
QSize FittingSchematic::minimumSizeHint() const { return {240, 200}; }

void FittingSchematic::Relabel() {
  if (given_) SetTexts(texts_);
  update();
}

void FittingSchematic::SetTexts(const pertrak::ParameterTexts& texts) {
  texts_ = texts;
  given_ = true;
  pertrak::ResultFailure why;
  std::optional<pertrak::PatternScene> scene;
  bool drawn = false;
  if (draw_) {
    try {
      const pertrak::ShopOptions shop = WindowTextOptions();
      scene = draw_(texts, shop, why);
      drawn = scene.has_value();
    } catch (const std::exception& e) {
      why = {pertrak::ResultFailure::Geometry, std::string(), e.what(), std::string()};
    }
  }
  current_ = drawn;
  if (drawn) {
    scene_ = std::move(scene);
    fit_.reset();
    note_.clear();
  } else {
    const pertrak::FittingParameter* parameter = info_.Parameter(why.field);
    QString what = parameter != nullptr ? tr("«%1»: ").arg(WindowParameterLabel(*parameter)) : QString();
    // In English the message; in Russian its Russian line, where it has one.
    const bool english = WindowLanguage() == pertrak::Language::English;
    what += QString::fromStdString(why.detail.empty() || english ? why.message : why.detail);
    note_ = (scene_ ? tr("Показан прежний чертеж. ") : tr("Чертежа нет. ")) + what;
  }
  setToolTip(note_);
  update();
}

void FittingSchematic::resizeEvent(QResizeEvent* event) {
  fit_.reset();
  QWidget::resizeEvent(event);
}

void FittingSchematic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin - kNoteHeight);
  if (scene_ && room.width() > 0 && room.height() > 0) {
    if (!fit_ || fitted_room_ != room.size()) {
      fit_ = pertrak::FitSceneWithNames(*scene_, room.width(), room.height(), kTextPixels);
      fitted_room_ = room.size();
    }
    if (fit_) {
      const QTransform to_room = ToRoom(room, fit_->around, fit_->scale);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      pertrak::PaintPlacedPattern(p, *scene_, to_room, pertrak::PatternStyle{1.6, 1.0, kTextPixels}, fit_->placed);
      // Where the piece is cut open, in red over the outlines, as the
      // pattern view shows its cuts.
      p.setPen(QPen(QColor(200, 30, 30), 2.5));
      for (const auto& [a, b] : scene_->seams) {
        p.drawLine(to_room.map(QPointF(a.x, a.y)), to_room.map(QPointF(b.x, b.y)));
      }
      p.restore();
    }
  } else if (!scene_ && current_ == false && note_.isEmpty()) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               tr("Схема появится, когда размеры будут введены."));
  }
  if (!note_.isEmpty()) {
    p.setPen(QColor(160, 0, 0));
    const QRectF line(kMargin, height() - kNoteHeight, width() - 2 * kMargin, kNoteHeight);
    // Two lines at most; what does not fit is in the tooltip.
    const QFontMetrics metrics = p.fontMetrics();
    auto fits = [&](const QString& text) {
      return metrics.boundingRect(line.toRect(), Qt::TextWordWrap, text).height() <= line.height();
    };
    QString text = note_;
    if (!fits(text)) {
      qsizetype lo = 0, hi = note_.size();  // the longest start that fits lies in [lo, hi)
      while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        (fits(note_.left(mid) + QStringLiteral("…")) ? lo : hi) = mid;
      }
      text = note_.left(lo) + QStringLiteral("…");
    }
    p.drawText(line, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
  }
}
