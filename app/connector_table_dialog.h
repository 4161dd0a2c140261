// The shop's table of connectors, edited in a grid: a row a connector,
// with its name, its titles, where it goes (seams or ends), and each
// copy's strip with the folds on it. The table is checked before it is
// taken; one with a fault says what is wrong and stays open.
#pragma once

#include <QDialog>

#include "input/connector.h"
#include "input/shop_options.h"

class QLabel;
class QTableWidget;

class ConnectorTableDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ConnectorTableDialog(const pertrak::ConnectorTable& table, QWidget* parent = nullptr);

  // The table as the grid stands, and what is wrong with it (empty when
  // nothing is).
  pertrak::ConnectorTable Table() const;
  QString Problem() const;

  QTableWidget* grid() const { return grid_; }
  QLabel* problem() const { return problem_; }

  // OK takes the table only when nothing is wrong with it.
  void accept() override;

 private:
  void Show(const pertrak::ConnectorTable& table);

  QTableWidget* grid_;
  QLabel* problem_;
};

// The table the window uses: the settings folder's file where there is
// one, else the built-in one. A file that does not read gives the built-in
// table, and `problem` (where given) says what is wrong with the file.
pertrak::ConnectorTable ConnectorsInUse(QString* problem = nullptr);
// The connectors `options` name (a job's, by name alone) read from the
// table in use, their strips' widths put on their edges; false and what
// is wrong when the table has no such connector for that edge, or when
// the settings folder's table does not read.
bool ResolveConnectors(pertrak::ShopOptions& options, QString& problem);
// The table written to the settings folder (false and the reason when it
// cannot be).
bool SaveConnectorsInUse(const pertrak::ConnectorTable& table, QString& reason);
