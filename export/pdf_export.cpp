#include "export/pdf_export.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "export/page_text.h"
#include "export/pattern_painter.h"
#include "export/posix_file.h"
#include "input/inch_format.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/shown_text.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

constexpr int kDotsPerInch = 1200;

// Gathers the writer's many small writes (a few dozen bytes each) into
// chunks, so that a template of hundreds of pages makes a few hundred
// system calls rather than tens of thousands.
class ChunkedWrites : public QIODevice {
 public:
  explicit ChunkedWrites(QIODevice& file) : file_(file) {
    chunk_.reserve(kChunk);
    QIODevice::open(QIODevice::WriteOnly);
  }
  // Writes what is held; false when the file refused it.
  bool Flush() {
    if (chunk_.empty()) return ok_;
    ok_ = ok_ && file_.write(chunk_.data(), static_cast<qint64>(chunk_.size())) ==
                     static_cast<qint64>(chunk_.size());
    chunk_.clear();
    return ok_;
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (!ok_) return -1;
    if (chunk_.size() + static_cast<std::size_t>(size) > kChunk && !Flush()) return -1;
    if (static_cast<std::size_t>(size) >= kChunk) {
      ok_ = file_.write(data, size) == size;
      return ok_ ? size : -1;
    }
    chunk_.insert(chunk_.end(), data, data + size);
    return size;
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  QIODevice& file_;
  std::vector<char> chunk_;
  bool ok_ = true;
};

// A text of the pages in `language`. Those the painter fills with
// QString::arg keep their "%1" holes in both languages.
QString Said(Language language, std::string_view russian) {
  const std::string_view text = Say(language, russian);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The size `text` is set at in a box `width` mm wide: `size`, or less where
// a long line (a long name of the piece) would run past the box.
double FittedSize(const QString& text, double size, double width, bool bold = false) {
  while (size > 1.5 && QFontMetricsF(PageFont(size, bold)).horizontalAdvance(text) / 10 > width * 0.98) {
    size -= 0.1;
  }
  return size;
}

// A line in a box, made smaller where it would not fit.
void FittedText(QPainter& p, const QRectF& box, const QString& text, double size,
                int flags = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
  PageText(p, box, text, FittedSize(text, size, box.width(), bold), flags, bold);
}

void Crosshair(QPainter& p, const QPointF& at) {
  p.setPen(QPen(Qt::black, 0.2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(at - QPointF(5, 0), at + QPointF(5, 0));
  p.drawLine(at - QPointF(0, 5), at + QPointF(0, 5));
  p.drawEllipse(at, 2.5, 2.5);
}

bool Inches(const PdfContent& content) { return content.unit == LengthUnit::Inches; }

constexpr double kInch = 25.4;  // mm

// The side of the control square and the length of the scale bar, mm: 50 mm,
// or 2" in inches.
double SquareSide(const PdfContent& content) { return Inches(content) ? 2 * kInch : 50; }

// A length of the pages' own, as the pages print it in inches.
QString PageLength(double mm, const PdfContent& content) {
  return QString::fromStdString(FormatInches(mm, content.rounding));
}

// 50 mm marked every 10 mm, or in inches 2" marked every quarter inch, the
// whole inches longest.
void ScaleBar(QPainter& p, const QPointF& left, const PdfContent& content) {
  const double length = SquareSide(content);
  p.setPen(QPen(Qt::black, 0.3));
  p.drawLine(left, left + QPointF(length, 0));
  if (Inches(content)) {
    for (int quarter = 0; quarter <= 8; ++quarter) {
      const double tick = quarter % 4 == 0 ? -3 : quarter % 2 == 0 ? -2 : -1.2;
      p.drawLine(left + QPointF(quarter * kInch / 4, 0), left + QPointF(quarter * kInch / 4, tick));
    }
    PageText(p, QRectF(left.x() + length + 3, left.y() - 3, 80, 4),
             Said(content.language, "%1 — проверьте, что принтер не изменил масштаб")
                 .arg(PageLength(length, content)),
             2.6);
    return;
  }
  for (int mm = 0; mm <= 50; mm += 10) {
    p.drawLine(left + QPointF(mm, 0), left + QPointF(mm, mm % 50 == 0 ? -3 : -1.5));
  }
  PageText(p, QRectF(left.x() + 53, left.y() - 3, 80, 4),
       Said(content.language, "50 мм — проверьте, что принтер не изменил масштаб"), 2.6);
}

}  // namespace

QPageLayout PageLayout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// `overview_only`: the page printed alone, fitted to the paper; it holds
// as much of the report as room allows, and says what it leaves out.
void OverviewPage(QPainter& p, const PdfContent& content, const TilePlan& plan,
                  const QString& title, bool overview_only, const LabelPlacer& place) {
  const PatternScene& scene = content.scene;
  const TileGrid& grid = plan.grid;
  const Language language = content.language;
  const double width = kA4Short - 2 * kPageMargin;
  FittedText(p, QRectF(kPageMargin, 10, width, 8), Said(language, "Pertrak — развертка %1").arg(title), 4.5,
             Qt::AlignLeft | Qt::AlignVCenter, true);
  QString grid_line =
      Inches(content)
          ? Said(language, "Шаблон 1:1 на %1 листах A4 (%2, сетка %3 ряд. × %4 кол.), перекрытие %5")
          : Said(language, "Шаблон 1:1 на %1 листах A4 (%2, сетка %3 ряд. × %4 кол.), перекрытие 10 мм");
  grid_line = grid_line.arg(plan.tiles.size())
                  .arg(grid.landscape ? Said(language, "альбомная") : Said(language, "книжная"))
                  .arg(grid.rows)
                  .arg(grid.columns);
  // The overlap is 10 mm whatever the unit: said in decimal inches, which
  // a fraction to 1/16" would round to a width it does not have.
  if (Inches(content)) grid_line = grid_line.arg(QString::fromStdString(FormatInches(kOverlap, InchRounding{0, 3})));
  FittedText(p, QRectF(kPageMargin, 18, width, 6), grid_line, 3.2);

  // The whole blank with the printed tiles, scaled to fit.
  const OverviewFrame f = OverviewOf(plan, scene.extent);
  const QRectF frame(f.left, f.top, f.width, f.height);
  const double scale = f.scale;
  const QPointF origin(f.origin_x, f.origin_y);
  const QTransform to_page(scale, 0, 0, -scale, f.shift_x, f.shift_y);
  // The tiles first, their numbers kept clear of the pattern's names.
  std::vector<PlacedLabel> tile_numbers;
  const QTransform to_pattern = to_page.inverted();
  for (const Tile& t : plan.tiles) {
    const QRectF tile(origin.x() + t.column * grid.step_x * scale,
                      origin.y() + t.row * grid.step_y * scale, grid.tile_width * scale,
                      grid.tile_height * scale);
    p.setPen(QPen(QColor(120, 120, 120), 0.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tile);
    PageText(p, QRectF(tile.left() + 1, tile.top() + 0.5, 20, 4),
         QStringLiteral("%1.%2").arg(t.row + 1).arg(t.column + 1), 2.5);
    const QPointF centre = to_pattern.map(QPointF(tile.left() + 4, tile.top() + 2.5));
    tile_numbers.push_back({{centre.x(), centre.y()}, 7 / scale, 3 / scale});
  }
  const PatternStyle style{0.35, 0.2, 3.0};
  PaintPlacedPattern(p, scene, to_page, style,
                     place(scene, style.label_size / std::sqrt(std::fabs(to_page.determinant())),
                           tile_numbers));

  // Below the frame: the blank, then the report as far as room allows.
  double y = frame.bottom() + 5;
  y += PageWrappedText(p, QRectF(kPageMargin, y, width, 20), QString::fromStdString(content.blank_line),
                   3.6, true) + 1.5;
  const std::vector<std::string>& lines = content.report_lines;
  if (!overview_only && lines.size() > kOverviewLines) {
    PageText(p, QRectF(kPageMargin, y, width, 5), Said(language, "Расчет — на следующих листах."),
         3.0);
  } else {
    // Alone on its paper, the page has no control square: the report
    // takes its room, in a smaller hand when it is long.
    const double bottom = overview_only ? kA4Long - kPageMargin : 232;
    const double step = lines.size() <= kOverviewLines ? 5 : 3.4;
    const std::size_t room = static_cast<std::size_t>((bottom - y) / step);
    const std::size_t shown = lines.size() <= room ? lines.size() : room - 1;
    for (std::size_t i = 0; i < shown; ++i, y += step) {
      PageText(p, QRectF(kPageMargin, y, width, step), QString::fromStdString(lines[i]),
           step == 5 ? 3.0 : 2.4);
    }
    if (shown < lines.size()) {
      PageText(p, QRectF(kPageMargin, y, width, step),
           Said(language, "… и еще %1 строк расчета: полный расчет — в шаблоне 1:1 (PDF) и в "
                          "окне программы.")
               .arg(lines.size() - shown),
           2.4);
    }
  }
  if (overview_only) return;

  const double side = SquareSide(content);
  const QRectF square(kPageMargin, 235, side, side);
  p.setPen(QPen(Qt::black, 0.3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(square);
  PageText(p, QRectF(square.right() + 5, square.top(), 120, 20),
       Inches(content)
           ? Said(language, "Контрольный квадрат %1 × %1.\nЕсли при печати его сторона не равна %1,\n"
                            "отключите масштабирование и напечатайте снова.")
                 .arg(PageLength(side, content))
           : Said(language, "Контрольный квадрат 50 × 50 мм.\nЕсли при печати его сторона "
                            "не равна 50 мм,\nотключите масштабирование и напечатайте снова."),
       3.0, Qt::AlignLeft | Qt::AlignTop);
}

// A page of the report, when it does not fit the overview page.
void ReportPage(QPainter& p, const std::vector<std::string>& lines, std::size_t first,
                const QString& title, Language language) {
  FittedText(p, QRectF(kPageMargin, 10, kA4Short - 2 * kPageMargin, 8),
             Said(language, "Pertrak %1 — расчет").arg(title), 3.6, Qt::AlignLeft | Qt::AlignVCenter, true);
  double y = 22;
  for (std::size_t i = first; i < lines.size() && i < first + kReportPageLines; ++i) {
    PageText(p, QRectF(kPageMargin, y, kA4Short - 2 * kPageMargin, 5),
         QString::fromStdString(lines[i]), 3.0);
    y += 5;
  }
}

// The tile pages' style: full size, names 4 mm high.
constexpr PatternStyle kTileStyle{0.4, 0.25, 4.0};

// One tile's page. Only what lies on the tile is drawn: the pattern (its
// few lines clipped to the tile), the names on the tile, and the alignment
// marks of the tile's own overlaps. `placed` are the names' places at
// kTileStyle's size, the same for every tile.
void TilePage(QPainter& p, const PdfContent& content, const TileGrid& grid, const Tile& t,
              const QString& title, const std::vector<PlacedLabel>& placed) {
  const PatternScene& scene = content.scene;
  const Language language = content.language;
  FittedText(p, QRectF(kPageMargin, 10, grid.tile_width, 8),
       Said(language, "Pertrak %1 — ряд %2 из %3, колонка %4 из %5")
           .arg(title)
           .arg(t.row + 1)
           .arg(grid.rows)
           .arg(t.column + 1)
           .arg(grid.columns),
       3.6, Qt::AlignLeft | Qt::AlignVCenter, true);
  const QRectF tile(kPageMargin, kTileTop, grid.tile_width, grid.tile_height);
  // Area coordinates: millimetres from the top left corner of the blank's
  // border; this tile shows [column step, + tile width] x [row step, ...].
  const double ax = t.column * grid.step_x, ay = t.row * grid.step_y;
  const Extent& e = scene.extent;
  const QTransform to_page(1, 0, 0, -1, tile.left() - ax + kBlankBorder - e.min_x,
                           tile.top() - ay + kBlankBorder + e.max_y);
  p.save();
  p.setClipRect(tile);
  PaintPlacedPattern(p, scene, to_page, kTileStyle, placed, tile);

  // Alignment marks on the centre lines of the overlaps: the same mark lies
  // on both pages that share an overlap. On this tile: its left and right
  // overlaps at the tile's middle and at the top and bottom overlaps, and
  // its top and bottom overlaps at the middle and the side overlaps.
  const bool left = t.column > 0, right = t.column + 1 < grid.columns;
  const bool top = t.row > 0, bottom = t.row + 1 < grid.rows;
  const double half = kOverlap / 2;
  std::vector<double> xs_on_rows{tile.center().x()}, ys_on_columns{tile.center().y()};
  if (left) xs_on_rows.push_back(tile.left() + half);
  if (right) xs_on_rows.push_back(tile.right() - half);
  if (top) ys_on_columns.push_back(tile.top() + half);
  if (bottom) ys_on_columns.push_back(tile.bottom() - half);
  for (double y : ys_on_columns) {
    if (left) Crosshair(p, QPointF(tile.left() + half, y));
    if (right) Crosshair(p, QPointF(tile.right() - half, y));
  }
  for (double x : xs_on_rows) {
    if (top) Crosshair(p, QPointF(x, tile.top() + half));
    if (bottom) Crosshair(p, QPointF(x, tile.bottom() - half));
  }
  p.restore();

  // The overlaps, shaded lightly, and the tile's frame.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 18));
  if (left) p.drawRect(QRectF(tile.left(), tile.top(), kOverlap, tile.height()));
  if (right) p.drawRect(QRectF(tile.right() - kOverlap, tile.top(), kOverlap, tile.height()));
  if (top) p.drawRect(QRectF(tile.left(), tile.top(), tile.width(), kOverlap));
  if (bottom) p.drawRect(QRectF(tile.left(), tile.bottom() - kOverlap, tile.width(), kOverlap));
  p.setPen(QPen(Qt::black, 0.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(tile);
  ScaleBar(p, QPointF(kPageMargin, grid.page_height - 13), content);
}

}  // namespace

WriteResult WritePdf(const std::string& path, const Calculation& c, const Report& report,
                     const std::string& title, const PdfOptions& options) {
  return WritePdf(path, PlainContent(c, report, title), options);
}

bool PaintTemplate(QPagedPaintDevice& device, const PdfContent& content, const TilePlan& plan,
                   bool overview_only, const LabelPlacer& place) {
  const QString name = QString::fromStdString(content.title);
  device.setPageLayout(PageLayout(false));
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  if (overview_only) {
    // The overview page fitted to the paper, whatever its size.
    const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scale = std::min(paper.width() / kA4Short, paper.height() / kA4Long);
    p.translate(paper.topLeft());
    p.scale(scale, scale);
    OverviewPage(p, content, plan, name, true, place);
    return p.end();
  }
  const double dots_per_mm = device.logicalDpiX() / 25.4;
  p.scale(dots_per_mm, dots_per_mm);
  OverviewPage(p, content, plan, name, false, place);
  const std::size_t report_pages = ReportPages(content);
  for (std::size_t page = 0; page < report_pages; ++page) {
    if (!device.newPage()) return false;
    ReportPage(p, content.report_lines, page * kReportPageLines, name, content.language);
  }
  // The writer takes a page's size as it starts the page.
  device.setPageLayout(PageLayout(plan.grid.landscape));
  // Every tile is drawn at 1:1, so the names go to the same places on all
  // of them: placed once, each page draws those that fall on it.
  const std::vector<PlacedLabel> placed =
      plan.tiles.empty() ? std::vector<PlacedLabel>{}
                         : place(content.scene, kTileStyle.label_size, {});
  for (const Tile& t : plan.tiles) {
    if (!device.newPage()) return false;
    TilePage(p, content, plan.grid, t, name, placed);
  }
  return p.end();
}

WriteResult WritePdf(const std::string& path, const PdfContent& content,
                     const PdfOptions& options) {
  const TilePlan plan = PlanTemplate(content, options.max_pages);
  const std::string refused = CheckPageLimit(content, plan, options.max_pages);
  if (!refused.empty()) return {false, ShownPath(path) + ": " + refused, refused};
  return WritePdfFile(path, QStringLiteral("Pertrak ") + QString::fromStdString(content.title),
                      kDotsPerInch,
                      [&](QPdfWriter& pdf) { return PaintTemplate(pdf, content, plan, false); },
                      options.watch);
}

WriteResult WritePdfFile(const std::string& path, const QString& title, int dots_per_inch,
                         const std::function<bool(QPdfWriter&)>& paint,
                         const TemporaryFileWatch* watch) {
  return WriteFileVia(
      path,
      [&](const std::string& temp_path) -> std::string {
        PosixFileDevice file;
        if (!file.OpenForWriting(temp_path)) return SystemReason(file.error_number());
        bool drawn = true;
        ChunkedWrites chunks(file);
        {
          QPdfWriter pdf(&chunks);
          pdf.setCreator(QStringLiteral("Pertrak"));
          pdf.setTitle(title);
          pdf.setResolution(dots_per_inch);
          drawn = paint(pdf);
        }
        const bool flushed = chunks.Flush();
        if (!file.Finish() || !flushed) return SystemReason(file.error_number());
        if (!drawn) return "the PDF could not be drawn";
        return {};
      },
      watch);
}

}  // namespace pertrak
