#include "export/pattern_painter.h"

#include <QFont>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pertrak {
namespace {

QPointF ToQt(const Point& p) { return {p.x, p.y}; }

}  // namespace

void PaintPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                  const PatternStyle& style, const QRectF& visible,
                  const std::vector<PlacedLabel>& keep_clear) {
  // The names at the painter's text size, in pattern millimetres.
  const double scale = std::sqrt(std::fabs(to_page.determinant()));
  PaintPlacedPattern(painter, scene, to_page, style,
                     PlaceLabels(scene, style.label_size / scale, keep_clear), visible);
}

void PaintPlacedPattern(QPainter& painter, const PatternScene& scene, const QTransform& to_page,
                        const PatternStyle& style, const std::vector<PlacedLabel>& placed,
                        const QRectF& visible) {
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
  // A page showing part of a large drawing (a tile of a template) draws
  // only the runs of segments that come near what it shows; a run ends
  // only where the next segment lies wholly outside, wider than any pen
  // reaches, so what shows is drawn as the whole path would draw it.
  const double reach = 2 * std::max(style.cut_width, style.fold_width);
  const QRectF near = visible.adjusted(-reach, -reach, reach, reach);
  std::vector<char> shown;
  for (const ScenePath& path : scene.paths) {
    if (!visible.isEmpty() && !path.points.empty()) {
      // A path wholly away from what is shown is passed over unmapped.
      double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
      for (const Point& p : path.points) {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
        max_x = std::max(max_x, p.x);
        max_y = std::max(max_y, p.y);
      }
      const QRectF around = to_page.mapRect(QRectF(QPointF(min_x, min_y), QPointF(max_x, max_y)));
      if (around.right() < near.left() || around.left() > near.right() || around.bottom() < near.top() ||
          around.top() > near.bottom()) {
        continue;
      }
    }
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(path.points.size()));
    for (const Point& p : path.points) line << to_page.map(ToQt(p));
    QPen pen;
    switch (path.kind) {
      case LineKind::Cut: pen = cut; break;
      case LineKind::Fold: pen = fold; break;
      case LineKind::Mark: pen = mark; break;
      case LineKind::Check: pen = check; break;
      case LineKind::Roll: pen = roll; break;
    }
    painter.setPen(pen);
    const qsizetype n = line.size();
    const qsizetype segments = path.closed ? n : n - 1;
    qsizetype kept = 0;
    if (!visible.isEmpty() && segments >= 1) {
      shown.assign(static_cast<std::size_t>(segments), 0);
      for (qsizetype i = 0; i < segments; ++i) {
        const QPointF& a = line[i];
        const QPointF& b = line[(i + 1) % n];
        const bool in = std::max(a.x(), b.x()) >= near.left() && std::min(a.x(), b.x()) <= near.right() &&
                        std::max(a.y(), b.y()) >= near.top() && std::min(a.y(), b.y()) <= near.bottom();
        shown[static_cast<std::size_t>(i)] = in;
        kept += in;
      }
      if (kept == 0) continue;
    }
    // A path of a few segments (a rectangular fitting's outline, a fold)
    // costs little drawn whole, and a viewer that snaps thin straight lines
    // to its pixels then draws it exactly as before. A dashed path is drawn
    // whole too, so that its dashes stay where they were.
    constexpr qsizetype kFewSegments = 64;
    if (visible.isEmpty() || segments < kFewSegments || kept == segments || pen.style() != Qt::SolidLine) {
      if (path.closed) {
        painter.drawPolygon(line);
      } else {
        painter.drawPolyline(line);
      }
      continue;
    }
    // Runs of shown segments. A closed path is walked from a segment that
    // is not shown, so that no run breaks where it closes.
    const qsizetype first = path.closed ? [&] {
      qsizetype i = 0;
      while (shown[static_cast<std::size_t>(i)]) ++i;
      return i + 1;
    }() : 0;
    QPolygonF run;
    for (qsizetype k = 0; k <= segments; ++k) {
      const qsizetype i = (first + k) % (segments + (path.closed ? 0 : 1));
      if (k < segments && shown[static_cast<std::size_t>(i)]) {
        if (run.isEmpty()) run << line[i];
        run << line[(i + 1) % n];
      } else if (!run.isEmpty()) {
        painter.drawPolyline(run);
        run.clear();
      }
    }
  }

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(1);
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 0));
  const double scale = std::sqrt(std::fabs(to_page.determinant()));
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    if (!placed[i].shown) continue;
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
