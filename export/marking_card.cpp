#include "export/marking_card.h"

#include <QPdfWriter>
#include <algorithm>

#include "export/page_text.h"
#include "export/pattern_painter.h"
#include "export/pdf_export.h"
#include "output/tile_plan.h"
#include "output/card_content.h"
#include "output/pattern_scene.h"

namespace pertrak {
namespace {

constexpr double kLine = kCardLine;  // mm a line of text takes
constexpr double kTextSize = kCardTextSize;
constexpr double kDrawingTop = kCardDrawingTop;
constexpr double kDrawingHeight = kCardDrawingHeight;
constexpr double kBottom = kCardBottom;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool PaintMarkingCard(QPagedPaintDevice& device, const CardContent& card) {
  device.setPageLayout(PageLayout(false));
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  const double dots_per_mm = device.logicalDpiX() / 25.4;
  p.scale(dots_per_mm, dots_per_mm);
  const CardPlan plan = MakeCardPlan(card.texts, card.shop, card.bench, card.title);
  const double width = kA4Short - 2 * kPageMargin;
  bool first_page = true;
  for (const CardPiece& piece : plan.pieces) {
    const QString heading = Q(piece.heading);
    // The first page of the piece: heading, job, drawing, then the lines;
    // what does not fit goes on to pages of lines only.
    if (!first_page && !device.newPage()) return false;
    first_page = false;
    PageText(p, QRectF(kPageMargin, 8, width, 8), heading, 4.2, Qt::AlignLeft | Qt::AlignVCenter,
             true);
    const double job = PageWrappedText(p, QRectF(kPageMargin, 17, width, 12), Q(plan.job_line), 2.6);
    const PatternScene& scene = piece.scene;
    const Extent& e = scene.extent;
    const QRectF frame(kPageMargin + 8, std::max(kDrawingTop, 19 + job), width - 16, kDrawingHeight);
    const double scale = std::min(frame.width() / std::max(e.max_x - e.min_x, 1e-9),
                                  frame.height() / std::max(e.max_y - e.min_y, 1e-9));
    const QTransform to_page(
        scale, 0, 0, -scale,
        frame.center().x() - (e.min_x + e.max_x) / 2 * scale,
        frame.center().y() + (e.min_y + e.max_y) / 2 * scale);
    PaintPattern(p, scene, to_page, PatternStyle{0.35, 0.25, 3.0});
    double y = frame.bottom() + 8;
    int page = 1;
    for (const std::string& text : piece.lines) {
      const QString line = Q(text);
      if (y + kLine > kBottom) {
        if (!device.newPage()) return false;
        ++page;
        PageText(p, QRectF(kPageMargin, 8, width, 8),
                 heading + QStringLiteral(", лист %1").arg(page), 4.2,
                 Qt::AlignLeft | Qt::AlignVCenter, true);
        y = 22;
      }
      y += PageWrappedText(p, QRectF(kPageMargin, y, width, 3 * kLine), line, kTextSize) + 0.9;
    }
  }
  return p.end();
}

WriteResult WriteMarkingCard(const std::string& path, const CardContent& card,
                             const TemporaryFileWatch* watch) {
  return WritePdfFile(path, QStringLiteral("Pertrak — карта разметки ") + Q(card.title), 600,
                      [&](QPdfWriter& pdf) { return PaintMarkingCard(pdf, card); }, watch);
}

}  // namespace pertrak
