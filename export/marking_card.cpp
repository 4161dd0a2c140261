/*
 * Paints a card plan onto a paged device, one device page for each page of the plan. The painter
 * is scaled once from dots to millimetres, and each page then takes its piece drawing, if it has
 * one, followed by its text rows. Card content is first turned into a plan, so both kinds of input
 * go through the same painting loop. The writers pass that loop to WritePdfFile as a callback, and
 * its bool tells whether painting succeeded.
 */
#include "export/marking_card.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/page_text.h"
#include "export/pattern_painter.h"
#include "export/pdf_export.h"
#include "input/say.h"
#include "output/card_content.h"
#include "output/pattern_scene.h"
#include "output/tile_plan.h"

namespace pertrak {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The PDF's own title, "Pertrak — карта разметки 500x600...".
QString CardTitle(Language language, const std::string& title) {
  return Q(SayWith(language, "Pertrak — карта разметки {}", {title}));
}

// A row of text from the top of its row, as every painter of the card
// sets it: the baseline 1.05 of the text's size below that top.
void DrawRow(QPainter& p, const CardText& row) {
  p.save();
  p.translate(row.x, row.y + row.size * 1.05);
  // PageFont sizes in tenths of a millimetre, so the frame shrinks tenfold: a 3.5 mm row gets a 35
  // px font.
  p.scale(0.1, 0.1);
  p.setFont(PageFont(row.size, row.bold));
  p.setPen(Qt::black);
  p.drawText(QPointF(0, 0), Q(row.text));
  p.restore();
}

// The width of `text` at `size` mm, measured at a size the font's metrics
// are exact at.
double Advance(const QString& text, double size) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(100);
  return QFontMetricsF(font).horizontalAdvance(text) * size / 100;
}

// The piece's drawing: its lines and names, each step number boxed
// beside its name, each fold's angle on its fold.
void DrawPiece(QPainter& p, const CardPiece& piece) {
  const PatternScene& scene = piece.scene;
  const Extent& e = scene.extent;
  const double s = piece.scale;
  const double cx = piece.frame_left + piece.frame_width / 2, cy = piece.frame_top + piece.frame_height / 2;
  // Puts the extent's centre on the frame's centre and turns y over, as the page's y runs down.
  // With y from 0 to 100, scale 0.5 and cy 80 the shift is 105, so y = 100 lands at 55, above the
  // centre.
  const QTransform to_page(s, 0, 0, -s, cx - (e.min_x + e.max_x) / 2 * s, cy + (e.min_y + e.max_y) / 2 * s);
  const double size = kCardNameSize;
  PaintPlacedPattern(p, scene, to_page, PatternStyle{0.35, 0.25, size}, piece.placed);
  p.save();
  p.setPen(QPen(Qt::black, 0.2));
  p.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < scene.labels.size() && i < piece.numbers.size(); ++i) {
    // `placed` is indexed by label with no bound of its own, so it needs an entry for each label.
    if (piece.numbers[i].empty() || !piece.placed[i].shown) continue;
    const QPointF at = to_page.map(QPointF(piece.placed[i].centre.x, piece.placed[i].centre.y));
    const double whole = Advance(Q(scene.labels[i].text), size);
    const double number = Advance(Q(piece.numbers[i]), size);
    // Names are drawn centred, so the box starts from the name's left end and fits the number only
    // where the label's text begins with it.
    const double left = at.x() - whole / 2;
    p.drawRect(QRectF(left - 0.12 * size, at.y() - 0.55 * size, number + 0.24 * size, 1.05 * size));
  }
  p.restore();
  for (const CardFold& fold : piece.folds) {
    const QPointF at = to_page.map(QPointF(fold.at.x, fold.at.y));
    // The y is negated to match the flipped page: a fold along (1, 1) gives -45, which Qt turns
    // anticlockwise.
    const double turn = std::atan2(-fold.along.y, fold.along.x) * 180 / std::numbers::pi;
    const QString text = Q(fold.text);
    const double w = Advance(text, size);
    p.save();
    p.translate(at);
    p.rotate(turn);
    // Blanks the fold line under the angle, so it must come before the text.
    p.fillRect(QRectF(-w / 2 - 0.3, -0.6 * size, w + 0.6, 1.2 * size), Qt::white);
    p.scale(size / 100, size / 100);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(-w / 2 * 100 / size - 50, -60, w * 100 / size + 100, 120), Qt::AlignCenter, text);
    p.restore();
  }
}

}  // namespace

bool PaintMarkingCard(QPagedPaintDevice& device, const CardContent& card) {
  return PaintMarkingCard(device, MakeCardPlan(card.texts, card.shop, card.bench, card.title));
}

bool PaintMarkingCard(QPagedPaintDevice& device, const CardPlan& plan) {
  // Set before the painter begins, since beginning opens the first page.
  device.setPageLayout(PageLayout(false));
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  const double dots_per_mm = device.logicalDpiX() / 25.4;
  p.scale(dots_per_mm, dots_per_mm);
  bool first_page = true;
  for (const CardPage& page : plan.pages) {
    // A new page is asked for only between pages; asking before the first would leave a blank
    // sheet.
    if (!first_page && !device.newPage()) return false;
    first_page = false;
    if (page.drawing) DrawPiece(p, plan.pieces[page.piece]);
    for (const CardText& row : page.texts) DrawRow(p, row);
  }
  return p.end();
}

WriteResult WriteMarkingCard(const std::string& path, const CardContent& card,
                             const TemporaryFileWatch* watch) {
  return WritePdfFile(path, CardTitle(card.shop.options.language, card.title), 600,
                      [&](QPdfWriter& pdf) { return PaintMarkingCard(pdf, card); }, watch);
}

WriteResult WriteMarkingCard(const std::string& path, const CardPlan& plan, const std::string& title,
                             const TemporaryFileWatch* watch) {
  // The title goes only into the PDF's own title; the pages come from the plan as laid out.
  return WritePdfFile(path, CardTitle(plan.language, title), 600,
                      [&](QPdfWriter& pdf) { return PaintMarkingCard(pdf, plan); }, watch);
}

}  // namespace pertrak
