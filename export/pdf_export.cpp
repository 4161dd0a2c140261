#include "export/pdf_export.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "export/pattern_painter.h"

namespace pertrak {
namespace {

constexpr int kDotsPerInch = 1200;
constexpr double kStepX = kTileWidth - kOverlap;
constexpr double kStepY = kTileHeight - kOverlap;

int TilesFor(double length, double tile, double step) {
  if (length <= tile) return 1;
  return static_cast<int>(std::ceil((length - tile) / step - 1e-9)) + 1;
}

QFont Font(double size_mm, bool bold = false) {
  // Sizes are given in millimetres: the painter works in millimetres, and
  // a pixel-sized font is scaled with it.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size_mm * 10))));
  font.setBold(bold);
  return font;
}

void Text(QPainter& p, const QRectF& box_mm, const QString& text, double size_mm,
          int flags = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
  p.save();
  p.translate(box_mm.topLeft());
  p.scale(0.1, 0.1);
  p.setFont(Font(size_mm, bold));
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 0, box_mm.width() * 10, box_mm.height() * 10), flags, text);
  p.restore();
}

void Crosshair(QPainter& p, const QPointF& at) {
  p.setPen(QPen(Qt::black, 0.2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(at - QPointF(5, 0), at + QPointF(5, 0));
  p.drawLine(at - QPointF(0, 5), at + QPointF(0, 5));
  p.drawEllipse(at, 2.5, 2.5);
}

void ScaleBar(QPainter& p, const QPointF& left) {
  p.setPen(QPen(Qt::black, 0.3));
  p.drawLine(left, left + QPointF(50, 0));
  for (int mm = 0; mm <= 50; mm += 10) {
    p.drawLine(left + QPointF(mm, 0), left + QPointF(mm, mm % 50 == 0 ? -3 : -1.5));
  }
  Text(p, QRectF(left.x() + 53, left.y() - 3, 80, 4),
       QStringLiteral("50 мм — проверьте, что принтер не изменил масштаб"), 2.6);
}

void OverviewPage(QPainter& p, const Calculation& c, const Report& report,
                  const TileGrid& grid, const Extent& e, const QString& title) {
  Text(p, QRectF(kPageMargin, 10, kTileWidth, 8),
       QStringLiteral("Pertrak — развертка ") + title, 4.5,
       Qt::AlignLeft | Qt::AlignVCenter, true);
  Text(p, QRectF(kPageMargin, 18, kTileWidth, 6),
       QStringLiteral("Шаблон 1:1 на %1 листах A4 (%2 ряд. × %3 кол.), перекрытие 10 мм")
           .arg(grid.rows * grid.columns).arg(grid.rows).arg(grid.columns),
       3.2);

  // The whole blank with the tile grid, scaled to fit.
  const QRectF frame(kPageMargin, 27, kTileWidth, 140);
  const double scale = std::min(frame.width() / grid.area_width,
                                frame.height() / grid.area_height);
  const QPointF origin(frame.center().x() - grid.area_width * scale / 2,
                       frame.center().y() - grid.area_height * scale / 2);
  const QTransform to_page(scale, 0, 0, -scale,
                           origin.x() + (kBlankBorder - e.min_x) * scale,
                           origin.y() + (kBlankBorder + e.max_y) * scale);
  PaintPattern(p, c.layout, to_page, PatternStyle{0.35, 0.2, 3.0});
  for (int r = 0; r < grid.rows; ++r) {
    for (int col = 0; col < grid.columns; ++col) {
      const QRectF tile(origin.x() + col * kStepX * scale, origin.y() + r * kStepY * scale,
                        kTileWidth * scale, kTileHeight * scale);
      p.setPen(QPen(QColor(120, 120, 120), 0.2, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(tile);
      Text(p, QRectF(tile.left() + 1, tile.top() + 0.5, 20, 4),
           QStringLiteral("%1.%2").arg(r + 1).arg(col + 1), 2.5);
    }
  }

  double y = 172;
  Text(p, QRectF(kPageMargin, y, kTileWidth, 6),
       QStringLiteral("Заготовка: %1 × %2 мм")
           .arg(QString::fromStdString(report.g1_label),
                QString::fromStdString(report.g2_label)),
       3.6, Qt::AlignLeft | Qt::AlignVCenter, true);
  y += 7;
  for (const std::string& line : report.lines) {
    Text(p, QRectF(kPageMargin, y, kTileWidth, 5), QString::fromStdString(line), 3.0);
    y += 5;
  }

  const QRectF square(kPageMargin, 235, 50, 50);
  p.setPen(QPen(Qt::black, 0.3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(square);
  Text(p, QRectF(square.right() + 5, square.top(), 120, 20),
       QStringLiteral("Контрольный квадрат 50 × 50 мм.\nЕсли при печати его сторона "
                      "не равна 50 мм,\nотключите масштабирование и напечатайте снова."),
       3.0, Qt::AlignLeft | Qt::AlignTop);
}

void TilePage(QPainter& p, const Calculation& c, const TileGrid& grid,
              const Extent& e, int row, int column, const QString& title) {
  Text(p, QRectF(kPageMargin, 10, kTileWidth, 8),
       QStringLiteral("Pertrak %1 — ряд %2 из %3, колонка %4 из %5")
           .arg(title).arg(row + 1).arg(grid.rows).arg(column + 1).arg(grid.columns),
       3.6, Qt::AlignLeft | Qt::AlignVCenter, true);
  const QRectF tile(kPageMargin, kTileTop, kTileWidth, kTileHeight);
  // Area coordinates: millimetres from the top left corner of the blank's
  // border; this tile shows [column * step, + tile width] x [row * step, ...].
  const double ax = column * kStepX, ay = row * kStepY;
  const QTransform to_page(1, 0, 0, -1, tile.left() - ax + kBlankBorder - e.min_x,
                           tile.top() - ay + kBlankBorder + e.max_y);
  p.save();
  p.setClipRect(tile);
  PaintPattern(p, c.layout, to_page, PatternStyle{0.4, 0.25, 4.0});

  // Alignment marks on the centre lines of the overlaps: the same mark
  // lies on both pages that share an overlap.
  auto area_to_page = [&](double x, double y) {
    return QPointF(tile.left() + x - ax, tile.top() + y - ay);
  };
  std::vector<double> xs, ys;
  for (int k = 1; k < grid.columns; ++k) xs.push_back(k * kStepX + kOverlap / 2);
  for (int k = 1; k < grid.rows; ++k) ys.push_back(k * kStepY + kOverlap / 2);
  std::vector<double> x_marks = xs, y_marks = ys;
  for (int k = 0; k < grid.columns; ++k) x_marks.push_back(k * kStepX + kTileWidth / 2);
  for (int k = 0; k < grid.rows; ++k) y_marks.push_back(k * kStepY + kTileHeight / 2);
  for (double x : xs) {
    for (double y : y_marks) Crosshair(p, area_to_page(x, y));
  }
  for (double y : ys) {
    for (double x : x_marks) Crosshair(p, area_to_page(x, y));
  }
  p.restore();

  // The overlaps, shaded lightly, and the tile's frame.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 18));
  if (column > 0) p.drawRect(QRectF(tile.left(), tile.top(), kOverlap, kTileHeight));
  if (column + 1 < grid.columns) {
    p.drawRect(QRectF(tile.right() - kOverlap, tile.top(), kOverlap, kTileHeight));
  }
  if (row > 0) p.drawRect(QRectF(tile.left(), tile.top(), kTileWidth, kOverlap));
  if (row + 1 < grid.rows) {
    p.drawRect(QRectF(tile.left(), tile.bottom() - kOverlap, kTileWidth, kOverlap));
  }
  p.setPen(QPen(Qt::black, 0.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(tile);
  ScaleBar(p, QPointF(kPageMargin, 284));
}

}  // namespace

TileGrid ComputeTileGrid(double G1, double G2) {
  TileGrid grid;
  grid.area_width = G1 + 2 * kBlankBorder;
  grid.area_height = G2 + 2 * kBlankBorder;
  grid.columns = TilesFor(grid.area_width, kTileWidth, kStepX);
  grid.rows = TilesFor(grid.area_height, kTileHeight, kStepY);
  return grid;
}

WriteResult WritePdf(const std::string& path, const Calculation& c,
                     const Report& report, const std::string& title) {
  const TileGrid grid = ComputeTileGrid(c.layout.G1, c.layout.G2);
  const Extent e = ExtentOf(c.layout);
  const QString name = QString::fromStdString(title);
  return WriteFileVia(path, [&](const std::string& temp_path) -> std::string {
    {
      QPdfWriter pdf(QString::fromStdString(temp_path));
      pdf.setCreator(QStringLiteral("Pertrak"));
      pdf.setTitle(QStringLiteral("Pertrak ") + name);
      pdf.setResolution(kDotsPerInch);
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
      QPainter p;
      if (!p.begin(&pdf)) return "cannot create the file";
      p.setRenderHint(QPainter::Antialiasing);
      const double dots_per_mm = kDotsPerInch / 25.4;
      p.scale(dots_per_mm, dots_per_mm);
      OverviewPage(p, c, report, grid, e, name);
      for (int r = 0; r < grid.rows; ++r) {
        for (int col = 0; col < grid.columns; ++col) {
          if (!pdf.newPage()) return "the file could not be written";
          TilePage(p, c, grid, e, r, col, name);
        }
      }
      if (!p.end()) return "the file could not be written";
    }
    QFile check(QString::fromStdString(temp_path));
    if (!check.open(QIODevice::ReadOnly)) return "cannot read the file back";
    const QByteArray data = check.readAll();
    if (!data.startsWith("%PDF") || !data.trimmed().endsWith("%%EOF")) {
      return "the file could not be written in full";
    }
    return {};
  });
}

}  // namespace pertrak
