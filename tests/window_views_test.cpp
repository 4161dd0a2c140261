// Window tests (see window_test.cpp for the application they run in): the
// general form and its schematic, the marking table and the 3D view of
// the general transition.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <memory>
#include <set>
#include <tuple>

#include "app/field_edit.h"
#include "app/fitting_panel.h"
#include "app/parameter_form.h"
#include "app/fitting_schematic.h"
#include "app/main_window.h"
#include "output/fitting_catalogue.h"
#include "app/marking_table_view.h"
#include "app/message_boxes.h"
#include "app/piece_view_3d.h"
#include "app/window_dialogs.h"
#include "app/window_menus.h"
#include "tests/catalogue_fields.h"
#include "tests/scratch_dir.h"
#include "ui_Form1.h"

namespace {

using pertrak::testing::Choice;
using pertrak::testing::FittingAction;
using pertrak::testing::Param;

namespace fs = std::filesystem;

class QuietBoxes : public MessageBoxes {
 public:
  void Information(const QString& message) override { shown << message; }
  void Error(const QString& message) override { shown << message; }
  QStringList shown;
};

// Saves to `save_as` with the filter whose text holds `pick`, and keeps
// the filters offered.
class PickingDialogs : public WindowDialogs {
 public:
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString& filter) override {
    offered = filter;
    return save_as;
  }
  QString SaveFileNameAndFilter(QWidget*, const QString&, const QString&, const QString& filters,
                                QString& chosen) override {
    offered = filters;
    for (const QString& f : filters.split(QStringLiteral(";;"))) {
      if (!pick.isEmpty() && f.contains(pick)) chosen = f;
    }
    return save_as;
  }
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
  bool SetUpPrinting(QWidget*, QPrinter&, bool&) override { return false; }
  bool EditShopOptions(QWidget*, pertrak::ShopOptions& options) override {
    options = choose;
    return true;
  }
  void ShowDescription(QWidget*, const QString&) override {}

  QString save_as, offered, pick;
  pertrak::ShopOptions choose;
};

class WindowViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
    std::ofstream(dir_.path() / "Kiv_ini.txt", std::ios::binary) << "4133\r\n";
    settings_ = std::make_unique<QSettings>(QString::fromStdString((dir_.path() / "settings.ini").string()),
                                            QSettings::IniFormat);
    form_ = std::make_unique<TForm1>(boxes_, nullptr, &dialogs_, settings_.get());
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->FormActivate();
    QApplication::processEvents();
  }
  void TearDown() override {
    form_.reset();
    settings_.reset();
    QDir::setCurrent(previous_);
  }
  void Calculate() { form_->ui().ButtonRaschetRazv->click(); }
  // The general form, filled with an offset piece.
  FittingPanel* General(int pieces = 1) {
    if (pieces != 1) {
      dialogs_.choose.pieces = pieces;
      form_->actions().shop_options->trigger();
    }
    FittingAction(*form_, "transition")->trigger();
    return form_->fitting_panel();
  }

  pertrak::testing::ScratchDir dir_{"pertrak-views"};
  QString previous_;
  QuietBoxes boxes_;
  PickingDialogs dialogs_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<TForm1> form_;
};

// The step is the first column shown; sorted by another column and then by
// the step, the rows are back in the order struck, piece by piece, each
// piece counting its steps from 1.
TEST_F(WindowViewsTest, StepColumnIsFirstAndGivesBackTheStrikingOrder) {
  dialogs_.choose.pieces = 4;
  form_->actions().shop_options->trigger();
  Calculate();
  MarkingTableView* view = form_->marking_table();
  QTableWidget* grid = view->grid();
  ASSERT_TRUE(view->table().has_value());
  const auto& marks = view->table()->marks;
  ASSERT_EQ(grid->rowCount(), static_cast<int>(marks.size()));
  QHeaderView* header = grid->horizontalHeader();
  const int step = header->logicalIndex(0);
  EXPECT_EQ(grid->horizontalHeaderItem(step)->text(), QStringLiteral("Шаг"));
  const int point = header->logicalIndex(2);
  ASSERT_EQ(grid->horizontalHeaderItem(point)->text(), QStringLiteral("Точка"));
  auto expect_struck_order = [&] {
    int expected_step = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
      const pertrak::MarkRow& m = marks[static_cast<std::size_t>(row)];
      expected_step = row > 0 && marks[static_cast<std::size_t>(row) - 1].piece == m.piece ? expected_step + 1 : 1;
      EXPECT_EQ(grid->item(row, point)->text().toStdString(), m.point) << row;
      EXPECT_EQ(grid->item(row, step)->text(), QString::number(expected_step)) << row;
    }
  };
  expect_struck_order();  // as calculated
  header->setSortIndicator(header->logicalIndex(4), Qt::DescendingOrder);  // a distance
  EXPECT_NE(grid->item(0, point)->text().toStdString(), marks[0].point);
  header->setSortIndicator(step, Qt::AscendingOrder);
  expect_struck_order();
}

// Ctrl+C copies the selected cells under their columns' titles, in the
// columns' order on screen.
TEST_F(WindowViewsTest, CopyPutsTheTitlesAboveTheCells) {
  Calculate();
  QTableWidget* grid = form_->marking_table()->grid();
  QHeaderView* header = grid->horizontalHeader();
  grid->clearSelection();
  for (int row : {1, 2}) {
    for (int at : {0, 2, 3, 4}) grid->item(row, header->logicalIndex(at))->setSelected(true);
  }
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Шаг\tДеталь\tТочка\tОт точки\tРасстояние, мм\n"
                           "2\t\tM\t0\t498.52\n"
                           "3\t\tM1\tM\t149.70\n"));
}

// Rows as high as a line of text, so that a window of 1280 × 720 shows
// many.
TEST_F(WindowViewsTest, RowsAreCompact) {
  Calculate();
  QTableWidget* grid = form_->marking_table()->grid();
  ASSERT_GT(grid->rowCount(), 2);
  const int line = grid->fontMetrics().height();
  for (int row = 0; row < grid->rowCount(); ++row) EXPECT_LE(grid->rowHeight(row), line + 8) << row;
}

// The save dialog offers the plain CSV and the Russian spreadsheet's form,
// each filter saying its separator and decimal mark; the plain one is the
// file as before, the Russian one reads as columns and numbers.
TEST_F(WindowViewsTest, MarkingCsvInBothForms) {
  Calculate();
  const std::string header_plain =
      "Деталь,Точка,От точки,\"Расстояние, мм\",От точки,\"Расстояние, мм\",Как отметить\r\n";
  dialogs_.save_as = QString::fromStdString((dir_.path() / "plain").string());
  form_->actions().save_marks->trigger();
  const QStringList filters = dialogs_.offered.split(QStringLiteral(";;"));
  ASSERT_EQ(filters.size(), 2);
  EXPECT_TRUE(filters[0].contains(QStringLiteral("запятая")) && filters[0].contains(QStringLiteral("точка")))
      << filters[0].toStdString();
  EXPECT_TRUE(filters[1].contains(QStringLiteral("точка с запятой")) &&
              filters[1].contains(QStringLiteral("десятичная запятая")))
      << filters[1].toStdString();
  const std::string plain = pertrak::testing::ScratchDir::Read(dir_.path() / "plain.csv");
  EXPECT_EQ(plain, pertrak::MarkingCsv(*form_->marking_table()->table()));
  EXPECT_EQ(plain.substr(0, header_plain.size()), header_plain);
  EXPECT_NE(plain.find("\r\n1,M,0,498.52,,,"), std::string::npos);

  dialogs_.pick = QStringLiteral("точка с запятой");
  dialogs_.save_as = QString::fromStdString((dir_.path() / "russian.csv").string());
  form_->actions().save_marks->trigger();
  const std::string russian = pertrak::testing::ScratchDir::Read(dir_.path() / "russian.csv");
  EXPECT_EQ(russian.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(russian.substr(3, russian.find("\r\n") - 1),
            "Деталь;Точка;От точки;Расстояние, мм;От точки;Расстояние, мм;Как отметить\r\n");
  EXPECT_NE(russian.find("\r\n1;M;0;498,52;;;"), std::string::npos) << russian;
  EXPECT_NE(russian.find("Заготовка, мм;971,14 × 889,26\r\n"), std::string::npos) << russian;
}

// A general bound names its field and gives the bound's value; the field
// is marked and takes the focus.
TEST_F(WindowViewsTest, GeneralBoundNamesItsField) {
  FittingPanel* general = General();
  Param(general, "S")->setText("2");
  Param(general, "bottom")->setText("600x5");
  QApplication::setActiveWindow(form_.get());
  general->calculate_button()->click();
  ASSERT_EQ(boxes_.shown.size(), 1);
  EXPECT_EQ(boxes_.shown[0], QStringLiteral("every side and diameter is at least 4 S.\r"
                                             "Нижнее сечение: каждая сторона и диаметр не менее 4 × S, "
                                             "то есть 8.00 мм.")) << boxes_.shown[0].toStdString();
  EXPECT_TRUE(Param(general, "bottom")->hasFocus());
  EXPECT_TRUE(Param(general, "bottom")->property("refused").toBool());
  EXPECT_FALSE(form_->marking_table()->table().has_value());
  boxes_.shown.clear();
  Param(general, "bottom")->setText("600x500");
  Param(general, "H")->setText("3");  // H under 5 S
  general->calculate_button()->click();
  ASSERT_EQ(boxes_.shown.size(), 1);
  EXPECT_EQ(boxes_.shown[0], QStringLiteral("the height is at least 5 S.\r"
                                             "Поле H (высота перехода): не менее 5 × S, то есть 10.00 мм.")) << boxes_.shown[0].toStdString();
  EXPECT_TRUE(Param(general, "H")->hasFocus());
  EXPECT_FALSE(Param(general, "bottom")->property("refused").toBool());
}

// While a field does not read, the schematic keeps the last piece and says
// which field, on a line of its own that covers nothing of the drawing.
TEST_F(WindowViewsTest, SchematicNoteNamesTheFieldAndCoversNothing) {
  FittingPanel* general = General();
  FittingSchematic* schematic = general->form()->findChild<FittingSchematic*>();
  ASSERT_NE(schematic, nullptr);
  Param(general, "seam")->setText("270");
  ASSERT_TRUE(schematic->current());
  const QImage drawn = schematic->grab().toImage();
  Param(general, "A3")->setText("6o");
  EXPECT_FALSE(schematic->current());
  EXPECT_EQ(schematic->note(), QStringLiteral("Показан прежний чертеж. «A3, мм»: «6o» — не число")) << schematic->note().toStdString();
  const QImage noted = schematic->grab().toImage();
  ASSERT_EQ(drawn.size(), noted.size());
  // Every pixel the note changed was white before it.
  int changed = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) == noted.pixel(x, y)) continue;
      ++changed;
      EXPECT_EQ(QColor(drawn.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(changed, 50);
}

// In 4 pieces every point of the formed piece has one name, a cut's two
// names shown together, each with its piece. Seen from the side, the names
// behind the surface are marked hidden (drawn faint), and half a turn
// later others are.
TEST_F(WindowViewsTest, PieceIn3DNamesEachPointOnce) {
  FittingPanel* general = General(4);
  general->calculate_button()->click();
  ASSERT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join('\n').toStdString();
  PieceView3D* view = form_->piece_view();
  view->resize(700, 500);
  view->Turn(-0.6, 0.2);
  view->grab();  // paints it
  const auto labels = view->labels();
  ASSERT_FALSE(labels.empty());
  std::set<QString> texts, hidden_before;
  int joined = 0;
  for (const auto& label : labels) {
    EXPECT_TRUE(texts.insert(label.text).second) << label.text.toStdString();
    EXPECT_TRUE(label.text.startsWith(QLatin1Char('#'))) << label.text.toStdString();
    joined += label.text.contains(QLatin1Char('/'));
    if (label.hidden) hidden_before.insert(label.text);
  }
  EXPECT_EQ(joined, 8);  // bottom and top at each of four cuts
  EXPECT_GT(hidden_before.size(), 0u);
  EXPECT_LT(hidden_before.size(), labels.size());
  view->Turn(-0.6 + 3.14159265358979, 0.2);
  view->grab();
  int hidden_after = 0, both = 0;
  for (const auto& label : view->labels()) {
    hidden_after += label.hidden;
    both += label.hidden && hidden_before.count(label.text);
  }
  EXPECT_GT(hidden_after, 0);
  EXPECT_LT(both, hidden_after);
}

// Seen from above, the small top section's names lie closer than a name
// is long. The names drawn never overprint each other, and the names in
// front are drawn before any behind them is: a name in front is left out
// only for another in front.
TEST_F(WindowViewsTest, PieceIn3DNamesNeverOverprint) {
  FittingPanel* general = General(4);
  general->calculate_button()->click();
  ASSERT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join('\n').toStdString();
  PieceView3D* view = form_->piece_view();
  for (const auto& [width, yaw, pitch] : {std::tuple{700, 0.0, 1.5}, std::tuple{420, -0.6, 0.2},
                                         std::tuple{300, 2.3, -0.7}}) {
    view->resize(width, width * 5 / 7);
    view->Turn(yaw, pitch);
    view->grab();
    const auto& labels = view->labels();
    int shown = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (!labels[i].shown) {
        if (labels[i].hidden) continue;
        bool by_front = false;
        for (const auto& other : labels) {
          by_front |= other.shown && !other.hidden && other.box.intersects(labels[i].box);
        }
        EXPECT_TRUE(by_front) << labels[i].text.toStdString() << " at width " << width;
        continue;
      }
      ++shown;
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(labels[j].shown && labels[i].box.intersects(labels[j].box))
            << labels[i].text.toStdString() << " over " << labels[j].text.toStdString() << " at width " << width;
      }
    }
    EXPECT_GT(shown, 8) << "at width " << width;
  }
}

}  // namespace
