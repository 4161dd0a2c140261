/*
 * Shows the connector table as rows of text, reads it back and ties the shop options to the table
 * in use. While the dialog is open the grid's cells are the only copy of the edits: Show() writes
 * them, Table() parses them anew at each call, and accept() closes only when the check finds no
 * fault. The dialog neither loads nor saves; the table comes in through the constructor and goes
 * out through Table(). The free functions below do the rest: ConnectorsInUse() picks the table,
 * ResolveConnectors() matches a job's connector names against it, and SaveConnectorsInUse() writes
 * it.
 */
#include "app/connector_table_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "app/window_language.h"
#include "export/connector_table.h"
#include "input/number_text.h"
#include "input/shown_text.h"
#include "output/file_write.h"

namespace {

// The order here is shared by the header labels and by the `texts` array in Show(), both filled by
// position, so a column moved or added must change in all three. kColumns stays last, as it is the
// count.
enum Column { kName, kTitleRu, kTitleEn, kPlace, kFirst, kFirstFolds, kSecond, kSecondFolds, kColumns };

// A width or a fold's distance as the grid shows it: the shortest text
// that reads back to the same number.
QString Millimetres(double v) { return QString::number(v, 'g', 15); }

// Joined by spaces, as FoldsOf() splits them: folds 5 and 12.5 show as "5 12.5", and no folds as
// an empty cell.
QString Folds(const std::vector<double>& folds) {
  QStringList texts;
  for (double d : folds) texts << Millimetres(d);
  return texts.join(QStringLiteral(" "));
}

// A number typed into the grid, a comma as the decimal point; a text that
// is no number reads as NaN, which the table's check refuses.
double Number(const QString& text) {
  QString pointed = text.trimmed();
  pointed.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = pointed.toDouble(&ok);
  return ok ? v : std::nan("");
}

// Semicolons and spaces separate folds, while a comma belongs to the number: "5; 12,5" gives 5 and
// 12.5, but "5,12" is the single fold 5.12. A part that is no number stays in the list as NaN, so
// the check can still find it.
std::vector<double> FoldsOf(const QString& text) {
  std::vector<double> folds;
  QString spaced = text;
  spaced.replace(QLatin1Char(';'), QLatin1Char(' '));
  for (const QString& part : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) folds.push_back(Number(part));
  return folds;
}

}  // namespace

ConnectorTableDialog::ConnectorTableDialog(const pertrak::ConnectorTable& table, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("ConnectorTableDialog", "Таблица соединений"));
  grid_ = new QTableWidget(0, kColumns);
  grid_->setHorizontalHeaderLabels({QCoreApplication::translate("ConnectorTableDialog", "Название"), QCoreApplication::translate("ConnectorTableDialog", "Наименование"),
                                    QStringLiteral("English"), QCoreApplication::translate("ConnectorTableDialog", "Где (швы / концы)"),
                                    QCoreApplication::translate("ConnectorTableDialog", "Первая копия, мм"), QCoreApplication::translate("ConnectorTableDialog", "Сгибы на ней, мм"),
                                    QCoreApplication::translate("ConnectorTableDialog", "Вторая копия, мм"), QCoreApplication::translate("ConnectorTableDialog", "Сгибы на ней, мм")});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  problem_ = new QLabel;
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #a00000"));
  auto* add = new QPushButton(QCoreApplication::translate("ConnectorTableDialog", "Добавить"));
  auto* remove = new QPushButton(QCoreApplication::translate("ConnectorTableDialog", "Удалить строку"));
  // Restore Defaults and the two action buttons have roles that neither accept nor reject, so they
  // leave the dialog open and need their own connections below.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults);
  buttons->addButton(add, QDialogButtonBox::ActionRole);
  buttons->addButton(remove, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QCoreApplication::translate("ConnectorTableDialog", "Начальные значения — ориентировочные: сверьте их с принятыми в цехе. Сгибы — расстояния от кромки "
      "через пробел; у соединений концов вторая копия пуста.")));
  layout->addWidget(grid_);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ConnectorTableDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Only the grid is refilled; Cancel still leaves the caller's table as it was.
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
          [this] { Show(pertrak::DefaultConnectors()); });
  connect(add, &QPushButton::clicked, this, [this] {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // insertRow() leaves the cells without items, and the next line needs one to write the place
    // into. The new row starts as a seam's.
    for (int c = 0; c < kColumns; ++c) grid_->setItem(row, c, new QTableWidgetItem);
    grid_->item(row, kPlace)->setText(QCoreApplication::translate("ConnectorTableDialog", "швы"));
    grid_->setCurrentCell(row, kName);
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // The current row is -1 when no cell is current, as in an empty grid.
    if (grid_->currentRow() >= 0) grid_->removeRow(grid_->currentRow());
  });
  // Comes after the grid and the problem label are made, since Show() uses both.
  Show(table);
  resize(1120, 360);
}

// Replaces every row and clears the last refusal, which spoke of the rows now gone.
void ConnectorTableDialog::Show(const pertrak::ConnectorTable& table) {
  grid_->setRowCount(0);
  for (const pertrak::Connector& c : table) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // An end's connector has no second copy, so its second width is left blank rather than shown
    // as 0; Table() reads the blank back as no second copy.
    const bool seam = c.place == pertrak::ConnectorPlace::Seam;
    const QString texts[kColumns] = {QString::fromStdString(c.name),
                                     QString::fromStdString(c.title_ru),
                                     QString::fromStdString(c.title_en),
                                     seam ? QCoreApplication::translate("ConnectorTableDialog", "швы") : QCoreApplication::translate("ConnectorTableDialog", "концы"),
                                     Millimetres(c.first.width),
                                     Folds(c.first.folds),
                                     seam ? Millimetres(c.second.width) : QString(),
                                     Folds(c.second.folds)};
    for (int col = 0; col < kColumns; ++col) grid_->setItem(row, col, new QTableWidgetItem(texts[col]));
  }
  problem_->clear();
}

// Refuses nothing itself: a bad number passes through as NaN, and judging the rows is left to
// ConnectorTableProblem().
pertrak::ConnectorTable ConnectorTableDialog::Table() const {
  pertrak::ConnectorTable table;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    auto text = [&](int col) {
      // A cell that was never given an item reads as empty text.
      const QTableWidgetItem* item = grid_->item(row, col);
      return item ? item->text().trimmed() : QString();
    };
    pertrak::Connector c;
    c.name = text(kName).toStdString();
    c.title_ru = text(kTitleRu).toStdString();
    c.title_en = text(kTitleEn).toStdString();
    const QString place = text(kPlace).toLower();
    // Case is ignored and the beginning is enough: "Концы" and "кон" are ends, as is "ends". Any
    // other text, an empty one included, is taken as a seam.
    c.place = place.startsWith(QStringLiteral("кон")) || place == QStringLiteral("ends") ? pertrak::ConnectorPlace::End
                                                                                         : pertrak::ConnectorPlace::Seam;
    c.first = {Number(text(kFirst)), FoldsOf(text(kFirstFolds))};
    // A blank second width on an end leaves the second copy at its default, while one typed there
    // is kept for the check to judge. A seam with a blank second width gets 0, not the NaN that
    // Number() would give.
    if (c.place == pertrak::ConnectorPlace::Seam || !text(kSecond).isEmpty()) {
      c.second = {text(kSecond).isEmpty() ? 0 : Number(text(kSecond)), FoldsOf(text(kSecondFolds))};
    }
    table.push_back(std::move(c));
  }
  return table;
}

QString ConnectorTableDialog::Problem() const {
  return QString::fromStdString(pertrak::ConnectorTableProblem(Table()));
}

// Returning without calling QDialog::accept() is what keeps the dialog open, with the edits still
// in the grid.
void ConnectorTableDialog::accept() {
  const QString problem = Problem();
  if (!problem.isEmpty()) {
    problem_->setText(QCoreApplication::translate("ConnectorTableDialog", "Таблица не принята: ") + problem);
    return;
  }
  QDialog::accept();
}

// `problem` is written only when the read fails and isn't cleared on success, so pass an empty
// string if you mean to test it afterwards.
pertrak::ConnectorTable ConnectorsInUse(QString* problem) {
  const pertrak::ConnectorTableRead read = pertrak::ReadConnectorsInUse("");
  if (read.ok) return read.table;
  if (problem) {
    *problem = QString::fromStdString(WindowLanguage() == pertrak::Language::English ? read.error : read.russian);
  }
  return pertrak::DefaultConnectors();
}

bool ResolveConnectors(pertrak::ShopOptions& options, QString& problem) {
  // With no connector named there is nothing to look up, so the table isn't even read and a faulty
  // file can't stop the job.
  if (!options.connectors.Any()) return true;
  QString unread;
  const pertrak::ConnectorTable table = ConnectorsInUse(&unread);
  // The built-in table has come back here in place of the unreadable one. It is not used, because
  // a name looked up in it could stand for other strips than the shop's.
  if (!unread.isEmpty()) {
    problem = unread;
    return false;
  }
  // This inner `unread` hides the text above and holds the refused connector: its name, its edge
  // and what would be accepted there.
  if (const auto unread = pertrak::ReadChosenConnectors(options.connectors, table)) {
    problem = QCoreApplication::translate("ConnectorTableDialog", "соединение «%1» не подходит: %2")
                  .arg(QString::fromStdString(pertrak::ShownText(unread->name)),
                       QString::fromStdString(WindowLanguage() == pertrak::Language::English
                                                  ? unread->accepts
                                                  : pertrak::ConnectorRefusalRussian(unread->edge, table)));
    return false;
  }
  // Only after every name has been matched, as the widths put on the edges come from the
  // connectors just read.
  pertrak::ApplyConnectors(options);
  // Held by a shared pointer to a constant table, so copies of the options share it and it
  // outlives the local one.
  options.connectors.table = std::make_shared<const pertrak::ConnectorTable>(table);
  return true;
}

// `reason` is set only on failure. No path means there is no settings folder to write to, and that
// is reported before anything is touched.
bool SaveConnectorsInUse(const pertrak::ConnectorTable& table, QString& reason) {
  const std::string path = pertrak::DefaultConnectorsPath();
  if (path.empty()) {
    reason = QCoreApplication::translate("ConnectorTableDialog", "папка настроек не найдена (не заданы XDG_CONFIG_HOME и HOME)");
    return false;
  }
  std::error_code error;
  // The error code form doesn't throw, and its outcome isn't read: if the folder is still absent,
  // the write below fails and gives the reason.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const pertrak::WriteResult written = pertrak::WriteFileAtomically(path, pertrak::ConnectorTableDocument(table));
  if (!written.ok) reason = QString::fromStdString(written.error);
  return written.ok;
}
