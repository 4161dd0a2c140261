/*
 * Draws a flat pattern with a scale bar as SVG, then reads the file back to see that it is
 * complete. The page is sized from the pattern's extent, and WriteFileVia is handed a function
 * that fills the temporary path and returns an empty string on success or the reason it failed.
 */
#include "export/svg_export.h"

#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "export/pattern_painter.h"

namespace pertrak {
namespace {

constexpr double kMargin = 10.0;      // mm around the pattern
constexpr double kBarSpace = 20.0;    // mm below it for the scale bar
constexpr double kBarLength = 100.0;  // mm
// 2540 dots per inch make one dot a hundredth of a millimetre, so that the
// width and height in millimetres come out to two decimals.
constexpr int kDotsPerInch = 2540;

}  // namespace

WriteResult WriteSvg(const std::string& path, const PatternLayout& layout) {
  const Extent e = ExtentOf(layout);
  const double width = e.max_x - e.min_x + 2 * kMargin;
  const double height = e.max_y - e.min_y + 2 * kMargin + kBarSpace;

  return WriteFileVia(path, [&](const std::string& temp_path) -> std::string {
    {
      // The generator and painter live in this block so that both are gone before the file is read
      // back.
      QSvgGenerator svg;
      svg.setFileName(QString::fromStdString(temp_path));
      svg.setResolution(kDotsPerInch);
      // A pattern of 200 by 100 mm makes a page of 220 by 140 mm, so 22000 by 14000 dots.
      svg.setSize(QSize(static_cast<int>(std::ceil(width * 100)),
                        static_cast<int>(std::ceil(height * 100))));
      svg.setViewBox(QRectF(0, 0, width, height));
      svg.setTitle(QStringLiteral("Pertrak pattern"));
      svg.setDescription(QStringLiteral("Flat pattern at 1:1, millimetres"));
      QPainter painter;
      if (!painter.begin(&svg)) return "cannot create the file";
      // Pattern Y grows upwards, the page's downwards.
      const QTransform to_page(1, 0, 0, -1, kMargin - e.min_x, kMargin + e.max_y);
      PaintPattern(painter, layout, to_page, PatternStyle{0.5, 0.3, 5.0});

      const double bar_y = height - kBarSpace / 2;
      painter.setPen(QPen(Qt::black, 0.5));
      painter.drawLine(QPointF(kMargin, bar_y), QPointF(kMargin + kBarLength, bar_y));
      for (int mm = 0; mm <= 100; mm += 10) {
        const double tick = mm % 50 == 0 ? 3 : 1.5;
        painter.drawLine(QPointF(kMargin + mm, bar_y - tick), QPointF(kMargin + mm, bar_y));
      }
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(4);
      painter.setFont(font);
      painter.drawText(QRectF(kMargin + kBarLength + 3, bar_y - 4, 40, 6),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("100 mm"));
      if (!painter.end()) return "the file could not be written";
    }
    QFile check(QString::fromStdString(temp_path));
    if (!check.open(QIODevice::ReadOnly)) return "cannot read the file back";
    // A file cut short lacks the closing tag; trimmed() ignores a line break after it.
    if (!check.readAll().trimmed().endsWith("</svg>")) {
      return "the file could not be written in full";
    }
    return {};
  });
}

}  // namespace pertrak
