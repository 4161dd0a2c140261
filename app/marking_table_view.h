// The marks to strike, as a table a worker can read, sort, select and copy:
// one row per mark (its step, piece, point, from point, distance, from
// point, distance, how to strike it), the blanks, areas and masses below.
// Sorting by the step gives back the order the marks are struck in. Ctrl+C
// copies the selected cells under their columns' titles as tab-separated
// text for a spreadsheet.
#pragma once

#include <QWidget>
#include <optional>

#include "output/marking_table.h"

class QLabel;
class QTableWidget;

class MarkingTableView : public QWidget {
  Q_OBJECT

 public:
  // Its column titles in the window's language.
  void Relabel();
  explicit MarkingTableView(QWidget* parent = nullptr);

  // The table to show; nothing empties it.
  void SetTable(std::optional<pertrak::MarkingTable> table);
  const std::optional<pertrak::MarkingTable>& table() const { return table_; }
  QTableWidget* grid() const { return grid_; }
  // The folds and check dimensions, when the bench's figures are shown.
  QTableWidget* bench_grid() const { return bench_grid_; }
  // The selected cells, rows by lines and cells by tabs, in the order
  // shown, under a line of their columns' titles.
  QString SelectedText() const;
  void CopySelection() const;

 private:
  QTableWidget* grid_;
  QTableWidget* bench_grid_;
  QLabel* totals_;
  std::optional<pertrak::MarkingTable> table_;
};
