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

#include "input/number_text.h"

namespace {

// A cell that sorts by its number where it has one.
class Cell : public QTableWidgetItem {
 public:
  Cell(const QString& text, std::optional<double> number) : QTableWidgetItem(text) {
    if (number) setData(Qt::UserRole, *number);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    return text() < other.text();
  }
};

}  // namespace

MarkingTableView::MarkingTableView(QWidget* parent)
    : QWidget(parent),
      grid_(new QTableWidget(this)),
      bench_grid_(new QTableWidget(this)),
      totals_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 3);
  layout->addWidget(bench_grid_, 2);
  layout->addWidget(totals_);
  bench_grid_->setObjectName(QStringLiteral("BenchTable"));
  bench_grid_->setColumnCount(4);
  bench_grid_->setHorizontalHeaderLabels({QStringLiteral("Деталь"), QStringLiteral("Сгиб или контроль"),
                                          QStringLiteral("Точки"), QStringLiteral("Значение")});
  bench_grid_->horizontalHeader()->setStretchLastSection(true);
  bench_grid_->verticalHeader()->hide();
  bench_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bench_grid_->hide();
  grid_->setObjectName(QStringLiteral("MarkingTable"));
  grid_->setColumnCount(static_cast<int>(std::size(pertrak::kMarkColumns)));
  QStringList titles;
  for (const char* title : pertrak::kMarkColumns) titles << QString::fromUtf8(title);
  grid_->setHorizontalHeaderLabels(titles);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setSortingEnabled(true);
  totals_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  totals_->setWordWrap(true);
  auto* copy = new QAction(grid_);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &MarkingTableView::CopySelection);
  grid_->addAction(copy);
}

void MarkingTableView::SetTable(std::optional<pertrak::MarkingTable> table) {
  table_ = std::move(table);
  grid_->setSortingEnabled(false);
  grid_->clearContents();
  grid_->setRowCount(table_ ? static_cast<int>(table_->marks.size()) : 0);
  QStringList totals;
  if (table_) {
    auto length = [](double v) { return QString::fromStdString(pertrak::FormatFixed(v, 9, 2)); };
    for (int row = 0; row < grid_->rowCount(); ++row) {
      const pertrak::MarkRow& m = table_->marks[static_cast<std::size_t>(row)];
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
        grid_->setItem(row, column, cells[column]);
      }
    }
    for (const auto& [name, value] : table_->totals) {
      totals << QString::fromStdString(name) + QStringLiteral(": ") + QString::fromStdString(value);
    }
  }
  totals_->setText(totals.join(QStringLiteral("; ")));
  grid_->resizeColumnsToContents();
  grid_->setSortingEnabled(true);

  const int bench_rows = table_ ? static_cast<int>(table_->bench.size()) : 0;
  bench_grid_->setRowCount(bench_rows);
  for (int row = 0; row < bench_rows; ++row) {
    const pertrak::BenchRow& b = table_->bench[static_cast<std::size_t>(row)];
    const QString cells[] = {QString::number(b.piece), QString::fromStdString(b.kind),
                             QString::fromStdString(b.points), QString::fromStdString(b.value)};
    for (int column = 0; column < 4; ++column) {
      bench_grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  bench_grid_->resizeColumnsToContents();
  bench_grid_->setVisible(bench_rows > 0);
}

QString MarkingTableView::SelectedText() const {
  QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
    return a.topRow() < b.topRow() || (a.topRow() == b.topRow() && a.leftColumn() < b.leftColumn());
  });
  // Every selected cell, by rows and columns as they stand.
  int top = grid_->rowCount(), bottom = -1, left = grid_->columnCount(), right = -1;
  for (const auto& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
    left = std::min(left, r.leftColumn());
    right = std::max(right, r.rightColumn());
  }
  QStringList lines;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    bool any = false;
    for (int column = left; column <= right; ++column) {
      const QTableWidgetItem* item = grid_->item(row, column);
      const bool selected = item != nullptr && item->isSelected();
      any = any || selected;
      cells << (selected ? item->text() : QString());
    }
    if (any) lines << cells.join(QLatin1Char('\t'));
  }
  return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void MarkingTableView::CopySelection() const {
  QApplication::clipboard()->setText(SelectedText());
}
