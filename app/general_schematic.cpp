#include "app/general_schematic.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using pertrak::Section;
using pertrak::SectionKind;

// The section's outline about (cx, cy), in millimetres, y along B.
QPainterPath Outline(const Section& s, double cx, double cy) {
  QPainterPath path;
  const QRectF box(cx - s.A / 2, cy - s.B / 2, s.A, s.B);
  switch (s.kind) {
    case SectionKind::Circle: path.addEllipse(box); break;
    case SectionKind::Oval: path.addRoundedRect(box, s.B / 2, s.B / 2); break;
    case SectionKind::Rounded: path.addRoundedRect(box, s.R, s.R); break;
    case SectionKind::Rectangle: path.addRect(box); break;
  }
  return path;
}

QString Number(double v) { return QString::number(v, 'g', 6); }

}  // namespace

void PaintGeneralSchematic(QPainter& p, const QRectF& room, const pertrak::GeneralInput& in) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const Section& bottom = in.bottom;
  const Section& top = in.top;
  // Plan: x along A, y along B; elevation: x along A, z up.
  const double min_x = std::min(-bottom.A / 2, in.A3 - top.A / 2);
  const double max_x = std::max(bottom.A / 2, in.A3 + top.A / 2);
  const double min_y = std::min(-bottom.B / 2, in.B3 - top.B / 2);
  const double max_y = std::max(bottom.B / 2, in.B3 + top.B / 2);
  const double width = max_x - min_x;
  const double plan_height = max_y - min_y;
  const double margin = 28;
  const double half = room.width() / 2;
  const double scale = std::min({(half - 2 * margin) / width, (room.height() - 2 * margin - 16) / plan_height,
                                 (room.height() - 2 * margin - 16) / std::max(in.H, 1e-9)});
  if (!(scale > 0) || !std::isfinite(scale)) {
    p.restore();
    return;
  }
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  const QColor ink(30, 30, 30), top_ink(20, 70, 170), seam_ink(200, 30, 30);

  // The plan, B up on the page.
  const QPointF plan_centre(room.left() + half / 2, room.top() + 16 + room.height() / 2);
  auto plan = [&](double x, double y) {
    return QPointF(plan_centre.x() + (x - (min_x + max_x) / 2) * scale,
                   plan_centre.y() - (y - (min_y + max_y) / 2) * scale);
  };
  QTransform to_plan;
  to_plan.translate(plan(0, 0).x(), plan(0, 0).y());
  to_plan.scale(scale, -scale);
  p.setPen(QPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(to_plan.map(Outline(bottom, 0, 0)));
  p.setPen(QPen(top_ink, 1.6, Qt::DashLine));
  p.drawPath(to_plan.map(Outline(top, in.A3, in.B3)));
  p.setPen(QPen(Qt::gray, 0.8, Qt::DashDotLine));
  p.drawLine(plan(min_x - 10, 0), plan(max_x + 10, 0));
  p.drawLine(plan(0, min_y - 10), plan(0, max_y + 10));
  // The seam's direction from the bottom's centre.
  const double seam = in.seam_deg * std::numbers::pi / 180;
  const double reach = std::max(bottom.A, bottom.B) / 2 + 12 / scale;
  p.setPen(QPen(seam_ink, 2));
  const QPointF seam_end = plan(reach * std::cos(seam), reach * std::sin(seam));
  p.drawLine(plan(0, 0), seam_end);
  p.drawText(QRectF(seam_end - QPointF(20, 18), QSizeF(40, 16)), Qt::AlignCenter, QStringLiteral("шов"));
  p.setPen(ink);
  p.drawText(QRectF(room.left(), room.top(), half, 16), Qt::AlignCenter,
             QStringLiteral("План (верх — штрих)"));

  // The elevation, seen along B: the bottom at z = 0, the top at H.
  const double base = room.top() + 16 + room.height() / 2 + in.H * scale / 2;
  const double left = room.left() + half + half / 2 - (min_x + max_x) / 2 * scale;
  auto side = [&](double x, double z) { return QPointF(left + x * scale, base - z * scale); };
  QPolygonF outline;
  outline << side(-bottom.A / 2, 0) << side(bottom.A / 2, 0) << side(in.A3 + top.A / 2, in.H)
          << side(in.A3 - top.A / 2, in.H);
  p.setPen(QPen(ink, 1.6));
  p.setBrush(QColor(120, 160, 210, 50));
  p.drawPolygon(outline);
  p.setPen(QPen(top_ink, 2));
  p.drawLine(side(in.A3 - top.A / 2, in.H), side(in.A3 + top.A / 2, in.H));
  p.setPen(QPen(Qt::gray, 0.8, Qt::DashDotLine));
  p.drawLine(side(0, -8 / scale), side(0, in.H + 8 / scale));
  p.drawLine(side(in.A3, in.H - 8 / scale), side(in.A3, in.H + 8 / scale));
  p.setPen(ink);
  const QPointF h_at = side(std::min(-bottom.A / 2, in.A3 - top.A / 2), in.H / 2);
  p.drawText(QRectF(h_at - QPointF(70, 8), QSizeF(64, 16)), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("H %1").arg(Number(in.H)));
  const QPointF shift_at = side(in.A3, in.H);
  p.drawText(QRectF(shift_at - QPointF(60, 22), QSizeF(120, 14)), Qt::AlignCenter,
             QStringLiteral("A3 %1").arg(Number(in.A3)));
  p.drawText(QRectF(room.left() + half, room.top(), half, 16), Qt::AlignCenter,
             QStringLiteral("Вид вдоль B"));
  p.restore();
}

GeneralSchematic::GeneralSchematic(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void GeneralSchematic::SetInput(std::optional<pertrak::GeneralInput> input) {
  current_ = input.has_value();
  if (input) input_ = input;
  update();
}

void GeneralSchematic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!input_) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Схема появится, когда размеры будут введены."));
    return;
  }
  PaintGeneralSchematic(p, QRectF(rect()).adjusted(4, 4, -4, -4), *input_);
  if (!current_) {
    p.setPen(QColor(160, 0, 0));
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignBottom | Qt::AlignLeft,
               QStringLiteral("Размеры не читаются: показан прежний переход."));
  }
}
