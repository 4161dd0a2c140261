#include "app/general_schematic.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "export/pattern_painter.h"
#include "output/general_schematic.h"
#include "output/scene_fit.h"

namespace {

constexpr double kTextPixels = 12;
constexpr double kMargin = 6;
// The line at the bottom kept for the note, so that it never covers the
// drawing.
constexpr double kNoteHeight = 18;

// Pattern millimetres (Y up) to `room` at `scale` pixels a millimetre,
// the box `around` centred.
QTransform Fit(const QRectF& room, const pertrak::Extent& around, double scale) {
  QTransform t;
  t.translate(room.center().x(), room.center().y());
  t.scale(scale, -scale);
  t.translate(-(around.min_x + around.max_x) / 2, -(around.min_y + around.max_y) / 2);
  return t;
}

}  // namespace

void PaintGeneralSchematic(QPainter& p, const QRectF& room, const pertrak::GeneralInput& in) {
  const pertrak::PatternScene scene = pertrak::GeneralSchematicScene(in);
  const QRectF inner = room.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const std::optional<pertrak::SceneFit> fit =
      pertrak::FitSceneWithNames(scene, inner.width(), inner.height(), kTextPixels);
  if (!fit) return;
  const QTransform to_room = Fit(inner, fit->around, fit->scale);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  pertrak::PaintPlacedPattern(p, scene, to_room, pertrak::PatternStyle{1.6, 1.0, kTextPixels}, fit->placed);
  // The seam's ruling in red over the outlines, as the pattern shows cuts.
  p.setPen(QPen(QColor(200, 30, 30), 2.5));
  for (const auto& [a, b] : scene.seams) {
    p.drawLine(to_room.map(QPointF(a.x, a.y)), to_room.map(QPointF(b.x, b.y)));
  }
  p.restore();
}

GeneralSchematic::GeneralSchematic(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void GeneralSchematic::SetInput(std::optional<pertrak::GeneralInput> input, const QString& field) {
  current_ = input.has_value();
  field_ = current_ ? QString() : field;
  if (input) input_ = input;
  update();
}

QString GeneralSchematic::note() const {
  if (current_ || !input_) return {};
  if (field_.isEmpty()) return QStringLiteral("Размеры не читаются: показан прежний переход.");
  return QStringLiteral("Размеры не читаются (%1): показан прежний переход.").arg(field_);
}

void GeneralSchematic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!input_) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Схема появится, когда размеры будут введены."));
    return;
  }
  // The drawing keeps above the note's line whether or not it is shown,
  // so that it does not move as a field stops reading.
  const QRectF room = QRectF(rect()).adjusted(0, 0, 0, -kNoteHeight);
  PaintGeneralSchematic(p, room, *input_);
  if (!current_) {
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(160, 0, 0));
    p.drawText(QRectF(6, room.bottom(), width() - 12, kNoteHeight), Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(note(), Qt::ElideRight, width() - 12));
  }
}
