/*
 * Shows a marking table as a sortable grid, with a second grid for folds and check dimensions and
 * a line of totals, and copies selected cells as text. SetTable keeps the table and refills
 * everything from it; Relabel writes the titles, which depend on the language and on the kept
 * table's unit. In the main grid the step column is last in the model but first on screen, so code
 * that follows the screen has to convert between the header's visual and logical indexes. Sorting
 * is switched off while the grid is filled and on again afterwards.
 */
#include "app/marking_table_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/window_language.h"
#include "input/inch_format.h"
#include "input/number_text.h"

namespace {

// A cell that sorts by its number where it has one.
class Cell : public QTableWidgetItem {
 public:
  // The number is kept under UserRole, apart from the text, so the way a length is written does
  // not affect sorting. Leaving out ItemIsEditable makes the cell read-only.
  Cell(const QString& text, std::optional<double> number) : QTableWidgetItem(text) {
    if (number) setData(Qt::UserRole, *number);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  // By number 9 comes before 10, while as text "10" would come before "9". If either cell has no
  // number, such as an empty distance, the texts are compared.
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    return text() < other.text();
  }
};

// The step column: the last in the model, shown first.
constexpr int kStepColumn = static_cast<int>(std::size(pertrak::kMarkColumns));

// Rows as high as a line of text and a little room.
void MakeCompact(QTableWidget* grid) {
  const int height = grid->fontMetrics().height() + 6;
  grid->verticalHeader()->setMinimumSectionSize(height);
  grid->verticalHeader()->setDefaultSectionSize(height);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The rows have a fixed height, so wrapped text would be cut off.
  grid->setWordWrap(false);
}

}  // namespace

void MarkingTableView::Relabel() {
  bench_grid_->setHorizontalHeaderLabels({tr("Деталь"), tr("Сгиб или контроль"), tr("Точки"), tr("Значение")});
  QStringList titles;
  // Without a table the titles name millimetres.
  const pertrak::LengthUnit unit = table_ ? table_->unit : pertrak::LengthUnit::Millimetres;
  for (const char* title : pertrak::MarkColumns(WindowLanguage(), unit)) titles << QString::fromUtf8(title);
  titles << tr("Шаг");
  grid_->setHorizontalHeaderLabels(titles);
  // The header item exists only if the column count already includes kStepColumn, so the count
  // must be set before Relabel is called.
  grid_->horizontalHeaderItem(kStepColumn)
      ->setToolTip(tr("Номер шага в порядке разметки; сортировка по нему возвращает этот порядок"));
}

MarkingTableView::MarkingTableView(QWidget* parent)
    : QWidget(parent),
      grid_(new QTableWidget(this)),
      bench_grid_(new QTableWidget(this)),
      totals_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // While both grids are visible they share the height 3 to 2, for example 300 and 200 of 500
  // pixels; a hidden bench grid leaves it all to the marks.
  layout->addWidget(grid_, 3);
  layout->addWidget(bench_grid_, 2);
  layout->addWidget(totals_);
  bench_grid_->setObjectName(QStringLiteral("BenchTable"));
  bench_grid_->setColumnCount(4);
  bench_grid_->horizontalHeader()->setStretchLastSection(true);
  bench_grid_->verticalHeader()->hide();
  bench_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bench_grid_->hide();
  grid_->setObjectName(QStringLiteral("MarkingTable"));
  grid_->setColumnCount(kStepColumn + 1);
  Relabel();
  // The columns keep the file's order; the step is shown first, and the
  // table comes sorted by it.
  grid_->horizontalHeader()->moveSection(kStepColumn, 0);
  // Set before sorting is enabled, because enabling it sorts at once by the column the indicator
  // names.
  grid_->horizontalHeader()->setSortIndicator(kStepColumn, Qt::AscendingOrder);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  MakeCompact(grid_);
  MakeCompact(bench_grid_);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setSortingEnabled(true);
  totals_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  totals_->setWordWrap(true);
  auto* copy = new QAction(grid_);
  copy->setShortcut(QKeySequence::Copy);
  // The shortcut works only while the grid itself has the focus, so Ctrl+C in the totals'
  // selectable text still copies that text.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &MarkingTableView::CopySelection);
  grid_->addAction(copy);
}

void MarkingTableView::SetTable(std::optional<pertrak::MarkingTable> table) {
  table_ = std::move(table);
  // With sorting on, a row could move as soon as its sort cell was set, and the rest of its cells
  // would land in another row.
  grid_->setSortingEnabled(false);
  grid_->clearContents();
  grid_->setRowCount(table_ ? static_cast<int>(table_->marks.size()) : 0);
  QStringList totals;
  if (table_) {
    // In the unit the lengths were typed in, as the report gives them.
    auto length = [this](double v) {
      if (table_->unit == pertrak::LengthUnit::Inches) {
        return QString::fromStdString(pertrak::FormatInches(v, table_->rounding));
      }
      return QString::fromStdString(pertrak::FormatFixed(v, 9, 2));
    };
    int step = 0;
    for (int row = 0; row < grid_->rowCount(); ++row) {
      const pertrak::MarkRow& m = table_->marks[static_cast<std::size_t>(row)];
      // Each piece is struck from its first step; the order of the whole
      // table is the row's place in it.
      step = row > 0 && table_->marks[static_cast<std::size_t>(row) - 1].piece == m.piece ? step + 1 : 1;
      // Shows the step but sorts by the row, so the first step of piece 2 stays after the last
      // step of piece 1.
      grid_->setItem(row, kStepColumn, new Cell(QString::number(step), row));
      // The name of the from point decides whether there is a distance, not its value: a distance
      // of 0 from a named point is still shown.
      const bool two = !m.from2.empty(), one = !m.from1.empty();
      Cell* cells[] = {
          new Cell(QString::number(m.piece), m.piece),
          new Cell(QString::fromStdString(m.point), std::nullopt),
          new Cell(QString::fromStdString(m.from1), std::nullopt),
          new Cell(one ? length(m.distance1) : QString(), one ? std::optional(m.distance1) : std::nullopt),
          new Cell(QString::fromStdString(m.from2), std::nullopt),
          new Cell(two ? length(m.distance2) : QString(), two ? std::optional(m.distance2) : std::nullopt),
          new Cell(QString::fromStdString(m.how), std::nullopt)};
      for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
        // The grid takes ownership of the cell. The array follows the order of the mark columns, 0
        // to 6, and has to change along with them.
        grid_->setItem(row, column, cells[column]);
      }
    }
    for (const auto& [name, value] : table_->totals) {
      totals << QString::fromStdString(name) + QStringLiteral(": ") + QString::fromStdString(value);
    }
  }
  totals_->setText(totals.join(QStringLiteral("; ")));
  Relabel();  // the distances' titles name the table's unit
  // Comes after Relabel so that the new titles count in the widths.
  grid_->resizeColumnsToContents();
  // Room for the step's title beside the sort arrow.
  const int step_width = grid_->fontMetrics().horizontalAdvance(tr("Шаг")) + 30;
  grid_->setColumnWidth(kStepColumn, std::max(grid_->columnWidth(kStepColumn), step_width));
  // Sorts the new rows at once by the column the indicator names, so a sort the user chose
  // survives a new table.
  grid_->setSortingEnabled(true);

  const int bench_rows = table_ ? static_cast<int>(table_->bench.size()) : 0;
  bench_grid_->setRowCount(bench_rows);
  for (int row = 0; row < bench_rows; ++row) {
    const pertrak::BenchRow& b = table_->bench[static_cast<std::size_t>(row)];
    const QString cells[] = {QString::number(b.piece), QString::fromStdString(b.kind),
                             QString::fromStdString(b.points), QString::fromStdString(b.value)};
    for (int column = 0; column < 4; ++column) {
      // Setting an item deletes the one it replaces, and the smaller row count above has already
      // removed surplus rows, so nothing of the former table remains.
      bench_grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  bench_grid_->resizeColumnsToContents();
  bench_grid_->setVisible(bench_rows > 0);
}

QString MarkingTableView::SelectedText() const {
  // The selected cells' rows and columns as they are shown.
  const QHeaderView* header = grid_->horizontalHeader();
  // The limits start inverted so that the first range replaces them; bottom stays -1 when nothing
  // is selected.
  int top = grid_->rowCount(), bottom = -1, left = grid_->columnCount(), right = -1;
  for (const auto& r : grid_->selectedRanges()) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
    for (int column = r.leftColumn(); column <= r.rightColumn(); ++column) {
      // Ranges come in model columns, and neighbours there need not be neighbours on screen: the
      // step column is at visual place 0, which puts model column 0 at place 1. Each column is
      // therefore converted by itself.
      left = std::min(left, header->visualIndex(column));
      right = std::max(right, header->visualIndex(column));
    }
  }
  if (bottom < 0) return {};
  // A header row first, so that the cells say what they are.
  QStringList titles;
  for (int at = left; at <= right; ++at) titles << grid_->horizontalHeaderItem(header->logicalIndex(at))->text();
  QStringList lines;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    bool any = false;
    for (int at = left; at <= right; ++at) {
      const QTableWidgetItem* item = grid_->item(row, header->logicalIndex(at));
      const bool selected = item != nullptr && item->isSelected();
      any = any || selected;
      // An unselected cell inside the span is left empty rather than skipped, so the others stay
      // under their titles. Rows with no selected cell are dropped: cells picked in rows 2 and 5
      // give two lines.
      cells << (selected ? item->text() : QString());
    }
    if (any) lines << cells.join(QLatin1Char('\t'));
  }
  if (lines.isEmpty()) return {};
  return titles.join(QLatin1Char('\t')) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void MarkingTableView::CopySelection() const {
  // With nothing selected the text is empty, and it still replaces what the clipboard held.
  QApplication::clipboard()->setText(SelectedText());
}
