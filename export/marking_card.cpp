#include "export/marking_card.h"

#include <QPdfWriter>
#include <algorithm>
#include <map>

#include "export/page_text.h"
#include "export/pattern_painter.h"
#include "export/pdf_export.h"
#include "output/tile_plan.h"
#include "input/number_text.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"

namespace pertrak {
namespace {

constexpr double kLine = 4.4;       // mm a line of text takes
constexpr double kTextSize = 3.0;   // mm
constexpr double kDrawingTop = 30;  // mm
constexpr double kDrawingHeight = 115;
constexpr double kBottom = kA4Long - kPageMargin;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The job in one line: the eight dimensions and the options.
QString JobLine(const CardContent& card) {
  QStringList parts;
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3,
                  Field::B3}) {
    parts << Q(std::string(FieldName(f))) + QStringLiteral(" ") + Q(TextOf(card.texts, f));
  }
  const ShopOptions& o = card.shop.options;
  return Q(card.title) + QStringLiteral(". Размеры, мм: %1. Шов %2, деталей %3, размеры сечений: %4; припуски: шов "
                        "%5 и %6, низ %7, верх %8.")
      .arg(parts.join(QStringLiteral(", ")), Q(CutName(o.seam)))
      .arg(o.pieces)
      .arg(Q(std::string(DimsMeasureName(o.dims))), Q(FormatFixed(o.seam_first, 9, 2)),
           Q(FormatFixed(o.seam_second, 9, 2)), Q(FormatFixed(o.bottom, 9, 2)),
           Q(FormatFixed(o.top, 9, 2)));
}

// The piece alone, its names numbered in the order they are struck.
PatternScene PieceScene(const CardContent& card, std::size_t k,
                        const std::map<std::string, int>& steps) {
  ShopCalculation one = card.shop;
  one.pieces = {card.shop.pieces[k]};
  const std::vector<PieceBench> bench = {card.bench[k]};
  PatternScene scene = MakeShopScene(one, &bench, false);
  for (SceneLabel& label : scene.labels) {
    if (label.kind == LabelKind::Caption) label.text = "#" + std::to_string(k + 1);
    if (label.kind != LabelKind::Point) continue;
    const auto step = steps.find(label.text);
    if (step != steps.end()) label.text = std::to_string(step->second) + "·" + label.text;
  }
  scene.blanks.clear();
  return scene;
}

}  // namespace

bool PaintMarkingCard(QPagedPaintDevice& device, const CardContent& card) {
  device.setPageLayout(PageLayout(false));
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  const double dots_per_mm = device.logicalDpiX() / 25.4;
  p.scale(dots_per_mm, dots_per_mm);
  const MarkingTable table = MakeMarkingTable(card.shop);
  const double width = kA4Short - 2 * kPageMargin;
  const std::size_t count = card.shop.pieces.size();
  bool first_page = true;
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& piece = card.shop.pieces[k];
    const QString heading =
        QStringLiteral("Pertrak — карта разметки, деталь %1 из %2").arg(k + 1).arg(count);
    // The piece's lines: steps, folds, checks, blank.
    QStringList lines;
    std::map<std::string, int> steps;
    lines << QStringLiteral("Разметка по шагам (номер шага — у точки на чертеже):");
    int step = 0;
    for (const MarkRow& row : table.marks) {
      if (row.piece != static_cast<int>(k) + 1) continue;
      steps[row.point] = ++step;
      QString line = QStringLiteral("%1. %2: ").arg(step).arg(Q(row.point));
      if (row.from1.empty()) {
        line += Q(row.how);
      } else if (row.from2.empty()) {
        line += QStringLiteral("%1 мм от %2, %3")
                    .arg(Q(FormatFixed(row.distance1, 9, 2)), Q(row.from1), Q(row.how));
      } else {
        line += QStringLiteral("%1 мм от %2 и %3 мм от %4 (%5)")
                    .arg(Q(FormatFixed(row.distance1, 9, 2)), Q(row.from1),
                         Q(FormatFixed(row.distance2, 9, 2)), Q(row.from2), Q(row.how));
      }
      lines << line;
    }
    lines << QStringLiteral("Сгибы (%1):").arg(Q(kFoldNote));
    if (card.bench[k].folds.empty()) lines << QStringLiteral("сгибов нет.");
    for (const FoldAngle& fold : card.bench[k].folds) {
      lines << Q(FoldName(piece.layout, fold)) + QStringLiteral(": ") + Q(FoldText(fold.angle_deg));
    }
    lines << QStringLiteral("Контрольные размеры до резки, мм:");
    for (const CheckDimension& check : card.bench[k].checks) {
      lines << Q(CheckName(piece.layout, check)) + QStringLiteral(" = ") +
                   Q(FormatFixed(check.length, 9, 1));
    }
    lines << QStringLiteral("Заготовка: %1 × %2 мм.")
                 .arg(Q(FormatFixed(piece.G1, 9, 2)), Q(FormatFixed(piece.G2, 9, 2)));

    // The first page of the piece: heading, job, drawing, then the lines;
    // what does not fit goes on to pages of lines only.
    if (!first_page && !device.newPage()) return false;
    first_page = false;
    PageText(p, QRectF(kPageMargin, 8, width, 8), heading, 4.2, Qt::AlignLeft | Qt::AlignVCenter,
             true);
    const double job = PageWrappedText(p, QRectF(kPageMargin, 17, width, 12), JobLine(card), 2.6);
    const PatternScene scene = PieceScene(card, k, steps);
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
    for (const QString& line : lines) {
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
