// Window tests (see window_test.cpp for the application they run in): the
// frame around the form, its dialogs, boxes and jobs.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "app/fitting_panel.h"
#include "app/parameter_form.h"
#include "app/main_window.h"
#include "output/fitting_catalogue.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "app/shop_options_dialog.h"
#include "app/window_dialogs.h"
#include "output/shop_line.h"
#include "tests/catalogue_fields.h"
#include "tests/scratch_dir.h"
#include "ui_Form1.h"

namespace {

using pertrak::testing::Choice;
using pertrak::testing::FittingAction;
using pertrak::testing::Param;

namespace fs = std::filesystem;

// The shop options' line, as the window and the page show it.
TEST(ShopOptionsLineTest, NamesEveryOptionAtWork) {
  pertrak::ShopOptions four;
  four.pieces = 4;
  four.seam = {true, 0};
  four.seam_first = four.seam_second = 10;
  four.bottom = 10;
  four.top = 8;
  pertrak::ShopOptions uneven;
  uneven.seam_first = 12.5;
  uneven.seam_second = 5;
  uneven.dims = pertrak::DimsMeasure::Outside;
  uneven.rotate = pertrak::BlankTurn::Best;
  uneven.sheet = pertrak::SheetSize{1250, 2500.25};
  pertrak::ShopOptions seam_only;
  seam_only.seam = {false, 0};
  pertrak::ShopOptions dims_only;
  dims_only.dims = pertrak::DimsMeasure::Mean;
  const struct {
    pertrak::ShopOptions options;
    bool general;
    const char* line;
  } cases[] = {
      {{}, false, "Параметры цеха: нет"},
      {{}, true, "Параметры цеха: нет"},
      {four, false, "Параметры цеха: 4 детали; шов I; припуски: на шов 10, по низу 10, по верху 8 мм"},
      {four, true, "Параметры цеха: 4 детали; припуски: на шов 10, по низу 10, по верху 8 мм"},
      {uneven, false,
       "Параметры цеха: 1 деталь; шов 2-M2; размеры наружные; припуски: на шов 12.5 и 5 мм; "
       "заготовки в наименьшем прямоугольнике; лист 1250 × 2500.25"},
      {seam_only, false, "Параметры цеха: 1 деталь; шов 0-M"},
      // The general transition's seam and measure are its form's own.
      {seam_only, true, "Параметры цеха: нет"},
      {dims_only, true, "Параметры цеха: нет"},
      {dims_only, false, "Параметры цеха: 1 деталь; шов 2-M2; размеры по средней линии"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pertrak::ShopOptionsLine(c.options, c.general), c.line);
  }
}

// Every box the window raises is recorded; the question about unsaved
// changes is answered from a list.
class FrameBoxes : public MessageBoxes {
 public:
  void Information(const QString& message) override { shown.push_back(message); }
  void Error(const QString& message) override { shown.push_back(message); }
  SaveAnswer AskSave(const QString& message) override {
    asked.push_back(message);
    if (answers.empty()) return SaveAnswer::Cancel;
    const SaveAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<QString> shown, asked;
  std::vector<SaveAnswer> answers;
};

class FrameDialogs : public WindowDialogs {
 public:
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return save_as;
  }
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return open; }
  bool SetUpPrinting(QWidget*, QPrinter&, bool&) override { return false; }
  bool EditShopOptions(QWidget*, pertrak::ShopOptions& options) override {
    options = choose;
    return true;
  }
  bool EditFittingShopOptions(QWidget* parent, pertrak::ShopOptions& options,
                              const OptionsOffer& offer) override {
    // The general transition's form has its own seam and measure.
    asked_general = !offer.seam_and_dims;
    return EditShopOptions(parent, options);
  }
  void ShowDescription(QWidget*, const QString& markdown) override { description = markdown; }

  QString save_as, open, description;
  pertrak::ShopOptions choose;
  std::optional<bool> asked_general;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
  }
  void TearDown() override {
    // Every box the test made the window raise reads in Russian.
    for (const QString& text : boxes_.shown) {
      EXPECT_TRUE(HasCyrillic(text)) << text.toStdString();
    }
    form_.reset();
    settings_.reset();
    QDir::setCurrent(previous_);
  }

  void Start(bool settings_file = true) {
    if (settings_file) std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << "4133\r\n";
    settings_ = std::make_unique<QSettings>(
        QString::fromStdString((dir_ / "settings.ini").string()), QSettings::IniFormat);
    form_ = std::make_unique<TForm1>(boxes_, nullptr, &dialogs_, settings_.get());
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->FormActivate();
    QApplication::processEvents();
  }
  Ui::TForm1& ui() { return form_->ui(); }
  QString Path(const char* name) { return QString::fromStdString((dir_ / name).string()); }
  void SetOptions(const pertrak::ShopOptions& options) {
    dialogs_.choose = options;
    form_->actions().shop_options->trigger();
  }
  static pertrak::ShopOptions FourPiecesWithStrips() {
    pertrak::ShopOptions o;
    o.pieces = 4;
    o.seam = {true, 0};
    o.seam_first = o.seam_second = 10;
    o.bottom = 10;
    o.top = 8;
    return o;
  }

  pertrak::testing::ScratchDir dir_{"pertrak-frame"};
  QString previous_;
  FrameBoxes boxes_;
  FrameDialogs dialogs_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<TForm1> form_;
};

// A comma typed in the options dialog is the decimal point, as in the
// form; no input groups digits.
TEST_F(FrameTest, OptionsDialogTakesACommaAsThePoint) {
  ShopOptionsDialog dialog(pertrak::ShopOptions{});
  dialog.use_sheet()->setChecked(true);
  const struct {
    QDoubleSpinBox* box;
    const char* typed;
    double value;
  } cases[] = {
      {dialog.top(), "8,5", 8.5},         {dialog.seam_first(), "12,5", 12.5},
      {dialog.seam_second(), "0,25", 0.25}, {dialog.bottom(), "8.5", 8.5},
      {dialog.sheet_width(), "1250,5", 1250.5}, {dialog.sheet_height(), "12500", 12500},
  };
  for (const auto& c : cases) {
    c.box->setFocus();
    c.box->selectAll();
    QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
    c.box->interpretText();
    EXPECT_DOUBLE_EQ(c.box->value(), c.value) << c.typed;
  }
  const pertrak::ShopOptions read = dialog.Options();
  EXPECT_DOUBLE_EQ(read.top, 8.5);
  EXPECT_DOUBLE_EQ(read.seam_first, 12.5);
  ASSERT_TRUE(read.sheet);
  EXPECT_DOUBLE_EQ(read.sheet->width, 1250.5);
  // Large values are shown without a thousands separator.
  dialog.sheet_height()->setValue(99999.5);
  EXPECT_EQ(dialog.sheet_height()->text(), QStringLiteral("99999.50 мм"));
  // Every spin box of the dialog reads a comma.
  for (QAbstractSpinBox* box : dialog.findChildren<QAbstractSpinBox*>()) {
    EXPECT_FALSE(box->isGroupSeparatorShown());
  }
}

// The options dialog offers only what applies to the fitting on screen.
TEST_F(FrameTest, OptionsDialogOffersWhatAppliesToTheFitting) {
  pertrak::ShopOptions given;
  given.seam = {true, 2};
  given.dims = pertrak::DimsMeasure::Inside;
  for (const bool general : {false, true}) {
    ShopOptionsDialog dialog(given, nullptr, general);
    auto* layout = qobject_cast<QFormLayout*>(dialog.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(dialog.seam()->isVisibleTo(&dialog), !general);
    EXPECT_EQ(dialog.dims()->isVisibleTo(&dialog), !general);
    EXPECT_EQ(layout->labelForField(dialog.dims())->isVisibleTo(&dialog), !general);
    EXPECT_TRUE(dialog.pieces()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.top()->isVisibleTo(&dialog));
    // What is not offered is kept as given, defaults or not.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
    const pertrak::ShopOptions read = dialog.Options();
    EXPECT_EQ(read.seam == given.seam, general);
    EXPECT_EQ(read.dims == given.dims, general);
  }
  // A fitting that takes fewer options is offered only those; the others
  // are kept as given, also by the defaults' button.
  pertrak::FittingInfo few;
  few.options = {"pieces"};
  given.pieces = 4;
  given.seam_first = 12;
  given.top = 7;
  given.rotate = pertrak::BlankTurn::Best;
  given.sheet = pertrak::SheetSize{1000, 2000};
  ShopOptionsDialog narrow(given, nullptr, OptionsOffer::For(few, true));
  EXPECT_TRUE(narrow.pieces()->isVisibleTo(&narrow));
  for (QWidget* w : {static_cast<QWidget*>(narrow.seam()), static_cast<QWidget*>(narrow.dims()),
                     static_cast<QWidget*>(narrow.seam_first()), static_cast<QWidget*>(narrow.top()),
                     static_cast<QWidget*>(narrow.rotate()), static_cast<QWidget*>(narrow.use_sheet()),
                     static_cast<QWidget*>(narrow.sheet_height())}) {
    EXPECT_FALSE(w->isVisibleTo(&narrow)) << w->metaObject()->className();
  }
  narrow.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
  const pertrak::ShopOptions kept = narrow.Options();
  EXPECT_EQ(kept.pieces, 1);
  EXPECT_EQ(kept.seam_first, 12);
  EXPECT_EQ(kept.top, 7);
  EXPECT_EQ(kept.rotate, pertrak::BlankTurn::Best);
  ASSERT_TRUE(kept.sheet.has_value());
  EXPECT_EQ(kept.sheet->height, 2000);
  // Every fitting of the catalogue is offered what it lists.
  for (const pertrak::Fitting& f : pertrak::FittingCatalogue()) {
    const OptionsOffer offer = OptionsOffer::For(f.info, false);
    EXPECT_EQ(offer.pieces, f.info.Takes("pieces")) << f.info.id;
    EXPECT_EQ(offer.strips, f.info.Takes("strips")) << f.info.id;
    EXPECT_EQ(offer.turn, f.info.Takes("turn")) << f.info.id;
    EXPECT_EQ(offer.sheet, f.info.Takes("sheet")) << f.info.id;
  }
  // The window asks for the fitting on screen.
  Start();
  form_->actions().shop_options->trigger();
  EXPECT_EQ(dialogs_.asked_general, std::optional<bool>(false));
  FittingAction(*form_, "transition")->trigger();
  form_->actions().shop_options->trigger();
  EXPECT_EQ(dialogs_.asked_general, std::optional<bool>(true));
}

// A job's options are that job's; the form always says which options are
// in force.
TEST_F(FrameTest, OpeningAJobKeepsTheRememberedOptions) {
  Start();
  QLabel* line = form_->findChild<QLabel*>(QStringLiteral("ShopLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), QStringLiteral("Параметры цеха: нет"));
  SetOptions(FourPiecesWithStrips());
  const QString four = QString::fromStdString(pertrak::ShopOptionsLine(FourPiecesWithStrips()));
  EXPECT_EQ(line->text(), four);
  dialogs_.save_as = Path("four.pertrak-job");
  form_->actions().save_job->trigger();
  SetOptions({});  // remembered: none
  EXPECT_EQ(line->text(), QStringLiteral("Параметры цеха: нет"));

  dialogs_.open = dialogs_.save_as;
  boxes_.answers = {SaveAnswer::Discard};  // the options differ from the saved job's
  form_->actions().open_job->trigger();
  EXPECT_EQ(form_->shop_options().pieces, 4);
  EXPECT_EQ(line->text(), four);
  // The next run, and a new job, start with the remembered options.
  {
    TForm1 again(boxes_, nullptr, &dialogs_, settings_.get());
    EXPECT_TRUE(again.shop_options().IsDefault());
  }
  form_->actions().new_job->trigger();
  EXPECT_TRUE(form_->shop_options().IsDefault());
  EXPECT_EQ(line->text(), QStringLiteral("Параметры цеха: нет"));
  EXPECT_EQ(form_->status_bar()->currentMessage(), QStringLiteral("Новое задание"));
  // The general form's line leaves out what its own form sets.
  SetOptions(FourPiecesWithStrips());
  FittingAction(*form_, "transition")->trigger();
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), QString::fromStdString(pertrak::ShopOptionsLine(FourPiecesWithStrips(), true)));
}

// The widgets a worker reads or types in, in window coordinates.
std::vector<QWidget*> FormParts(QWidget* form) {
  std::vector<QWidget*> parts;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->width() == 0) continue;
    if (qobject_cast<PictureBox*>(w) != nullptr) continue;  // the drawings under the fields
    const bool shows_text = qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                            (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty()) ||
                            qobject_cast<QPlainTextEdit*>(w);
    if (shows_text) parts.push_back(w);
  }
  return parts;
}

QRect InWindow(QWidget* w, QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// With shop options the report goes into «Расчет»; nothing covers a
// field, a button, a label or the report of the form, at any size.
TEST_F(FrameTest, NothingCoversTheForm) {
  Start();
  SetOptions(FourPiecesWithStrips());
  for (const QSize size : {QSize(1600, 1000), QSize(1024, 600)}) {
    form_->resize(size);
    QApplication::processEvents();
    ui().EditH->setFocus();
    QTest::keyClick(ui().EditH, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(form_->shop_report()->isVisible()) << size.width();
    EXPECT_TRUE(form_->shop_report()->toPlainText().contains(QStringLiteral("Деталь 4 из 4")));
    EXPECT_FALSE(form_->form()->isAncestorOf(form_->shop_report()));
    const std::vector<QWidget*> parts = FormParts(form_->form());
    EXPECT_GT(parts.size(), 12u);
    for (QWidget* a : parts) {
      for (QWidget* b : parts) {
        if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
        EXPECT_FALSE(InWindow(a, form_.get()).intersects(InWindow(b, form_.get())))
            << size.width() << ": " << a->objectName().toStdString() << " "
            << a->metaObject()->className() << " and " << b->objectName().toStdString() << " "
            << b->metaObject()->className();
      }
    }
    // Nothing outside the form lies over it.
    const QRect form_rect = InWindow(form_->form(), form_.get());
    for (QWidget* other : {static_cast<QWidget*>(form_->pattern_view()->parentWidget()),
                           static_cast<QWidget*>(form_->marking_table()->parentWidget()->parentWidget()),
                           static_cast<QWidget*>(form_->shop_line()),
                           static_cast<QWidget*>(form_->status_bar()),
                           static_cast<QWidget*>(form_->menu_bar())}) {
      EXPECT_FALSE(InWindow(other, form_.get()).intersects(form_rect))
          << size.width() << ": " << other->metaObject()->className();
    }
    ui().ButtonNewRaschet->click();
  }
}

// A small screen: the window goes down to 1024 × 600 and less; the view
// folds under the form and everything scrolls into sight.
TEST_F(FrameTest, SmallWindowFoldsTheViewAndScrolls) {
  Start();
  EXPECT_LE(form_->minimumWidth(), 1024);
  EXPECT_LE(form_->minimumHeight(), 600);
  form_->resize(1024, 600);
  QApplication::processEvents();
  EXPECT_EQ(form_->size(), QSize(1024, 600));
  auto* scroll = form_->findChild<QScrollArea*>(QStringLiteral("FrameScroll"));
  ASSERT_NE(scroll, nullptr);
  const QWidget* views = form_->pattern_view()->parentWidget();
  const QRect form_rect = form_->form()->geometry();
  EXPECT_GE(views->geometry().top(), form_rect.bottom());
  EXPECT_GE(views->width(), form_rect.width() - 8);
  EXPECT_GE(views->height(), 300);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  // Scrolled to the end, the table is in sight.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  QApplication::processEvents();
  QWidget* tabs = form_->marking_table()->parentWidget()->parentWidget();
  const QRect in_viewport(tabs->mapTo(scroll->viewport(), QPoint(0, 0)), tabs->size());
  EXPECT_TRUE(scroll->viewport()->rect().contains(in_viewport.bottomRight()));
  // Wide again: the view beside the form.
  form_->resize(1600, 1000);
  QApplication::processEvents();
  EXPECT_GE(views->geometry().left(), form_rect.right());
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

// After Calculate the schematic view draws the form's pattern picture with
// the blank's sizes, not bare.
TEST_F(FrameTest, SchematicViewShowsTheBlankSizes) {
  Start();
  form_->actions().view_schematic->trigger();
  PictureBox* schematic = nullptr;
  for (PictureBox* p : form_->findChildren<PictureBox*>()) {
    if (!form_->form()->isAncestorOf(p)) schematic = p;
  }
  ASSERT_NE(schematic, nullptr);
  EXPECT_TRUE(schematic->captions().isEmpty());
  ui().ButtonRaschetRazv->click();
  ASSERT_EQ(schematic->captions().size(), 2);
  EXPECT_EQ(schematic->captions()[0].text, ui().LabelG1->text());
  EXPECT_EQ(schematic->captions()[1].text, ui().LabelG2->text());
  for (const PictureBox::Caption& c : schematic->captions()) {
    EXPECT_GT(c.at.x(), 0);
    EXPECT_LT(c.at.x(), 1);
    EXPECT_GT(c.at.y(), 0);
    EXPECT_LT(c.at.y(), 1);
  }
  ui().ButtonNewRaschet->click();
  EXPECT_TRUE(schematic->captions().isEmpty());
  // With shop options the one-piece picture would mislead: the form's
  // picture carries the sizes typed, each where its field stands.
  SetOptions(FourPiecesWithStrips());
  ui().ButtonRaschetRazv->click();
  QStringList typed, shown;
  for (QLineEdit* edit : {static_cast<QLineEdit*>(ui().EditH), static_cast<QLineEdit*>(ui().EditS),
                          static_cast<QLineEdit*>(ui().EditA1), static_cast<QLineEdit*>(ui().EditA2),
                          static_cast<QLineEdit*>(ui().EditB1), static_cast<QLineEdit*>(ui().EditB2),
                          static_cast<QLineEdit*>(ui().EditA3), static_cast<QLineEdit*>(ui().EditB3)}) {
    typed << edit->text();
  }
  for (const PictureBox::Caption& c : schematic->captions()) {
    shown << c.text;
    EXPECT_GT(c.at.x(), 0);
    EXPECT_LT(c.at.x(), 1);
    EXPECT_GT(c.at.y(), 0);
    EXPECT_LT(c.at.y(), 1);
  }
  EXPECT_EQ(shown, typed);
}

// Failures the window shows say what failed in Russian (the fixture checks
// every box); each of these raised an English-only box before.
TEST_F(FrameTest, EveryBoxHasARussianLine) {
  Start();
  // The geometry's own failure.
  for (auto [edit, text] : {std::pair{ui().EditA1, "2e154"}, {ui().EditB1, "2e154"},
                            {ui().EditA2, "1e154"}, {ui().EditB2, "1e154"},
                            {ui().EditA3, "0"}, {ui().EditB3, "0"}}) {
    edit->setText(QString::fromLatin1(text));
  }
  ui().ButtonRaschetRazv->click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].startsWith(QStringLiteral("Floating point overflow")));
  boxes_.answers = {SaveAnswer::Discard};
  form_->actions().new_job->trigger();
  // An allowance wider than the piece.
  ui().ButtonRaschetRazv->click();
  pertrak::ShopOptions wide;
  wide.bottom = 1e20;
  SetOptions(wide);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_TRUE(boxes_.shown[1].contains(QStringLiteral("bottom allowance")));
  SetOptions({});
  // Damaged jobs.
  for (const char* damaged : {R"({"format": "pertrak-job", "version": 9})", "not json",
                              R"({"format": "pertrak-job", "version": 2, "fitting": "general",
                                  "fields": {"bottom": "600x500r400", "top": "d300"}})"}) {
    std::ofstream(dir_ / "bad.pertrak-job") << damaged;
    const std::size_t before = boxes_.shown.size();
    EXPECT_FALSE(form_->OpenJobFile((dir_ / "bad.pertrak-job").string()));
    EXPECT_EQ(boxes_.shown.size(), before + 1) << damaged;
  }
  EXPECT_FALSE(form_->OpenJobFile("/dev/zero"));
  EXPECT_GE(boxes_.shown.size(), 6u);
}

// «Сохранить изменения?» before unsaved changes would be lost: opening
// another job, a new job, quitting.
TEST_F(FrameTest, AsksBeforeUnsavedChangesAreLost) {
  Start();
  dialogs_.save_as = Path("a.pertrak-job");
  form_->actions().save_job->trigger();
  ui().EditH->setText("310");
  form_->actions().save_job->trigger();
  ui().EditH->setText("320");
  dialogs_.open = dialogs_.save_as;
  // Cancel: nothing happens.
  boxes_.answers = {SaveAnswer::Cancel};
  form_->actions().open_job->trigger();
  ASSERT_EQ(boxes_.asked.size(), 1u);
  EXPECT_TRUE(boxes_.asked[0].startsWith(QStringLiteral("Сохранить изменения?")));
  EXPECT_EQ(ui().EditH->text(), "320");
  // Discard: the job opens as saved.
  boxes_.answers = {SaveAnswer::Discard};
  form_->actions().open_job->trigger();
  EXPECT_EQ(ui().EditH->text(), "310");
  // Nothing changed: no question.
  form_->actions().open_job->trigger();
  EXPECT_EQ(boxes_.asked.size(), 2u);
  // Save: into the open job, then the new job starts.
  ui().EditH->setText("330");
  boxes_.answers = {SaveAnswer::Save};
  form_->actions().new_job->trigger();
  EXPECT_EQ(boxes_.asked.size(), 3u);
  EXPECT_EQ(ui().EditH->text(), "300");
  EXPECT_NE(pertrak::testing::ScratchDir::Read(dir_ / "a.pertrak-job").find("\"330\""),
            std::string::npos);
  // Quitting: Cancel keeps the window, Discard closes it.
  ui().EditH->setText("340");
  boxes_.answers = {SaveAnswer::Cancel};
  form_->actions().quit->trigger();
  EXPECT_TRUE(form_->isVisible());
  boxes_.answers = {SaveAnswer::Discard};
  form_->actions().quit->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(boxes_.asked.size(), 5u);
}

// Enter calculates in the general form; without the settings file its
// Calculate is off as the start-up form's is.
TEST_F(FrameTest, GeneralFormCalculatesOnEnterAndOnlyWithTheSettingsFile) {
  Start();
  FittingAction(*form_, "transition")->trigger();
  FittingPanel* general = form_->fitting_panel();
  ASSERT_NE(general, nullptr);
  Param(general, "H")->setFocus();
  QTest::keyClick(Param(general, "H"), Qt::Key_Return);
  EXPECT_FALSE(general->calculate_button()->isEnabled());
  EXPECT_TRUE(form_->marking_table()->table().has_value());
  general->new_button()->click();
  Param(general, "top")->setFocus();
  QTest::keyClick(Param(general, "top"), Qt::Key_Enter);
  EXPECT_TRUE(general->new_button()->isEnabled());
  general->new_button()->click();

  form_.reset();
  fs::remove(dir_ / "Kiv_ini.txt");
  boxes_.shown.clear();
  Start(false);
  FittingAction(*form_, "transition")->trigger();
  general = form_->fitting_panel();
  EXPECT_FALSE(general->calculate_button()->isEnabled());
  EXPECT_EQ(general->calculate_button()->toolTip(), ui().ButtonRaschetRazv->toolTip());
  EXPECT_TRUE(form_->status_bar()->currentMessage().contains(QStringLiteral("нет файла Kiv_ini.txt")));
  Param(general, "H")->setFocus();
  QTest::keyClick(Param(general, "H"), Qt::Key_Return);
  EXPECT_FALSE(form_->marking_table()->table().has_value());
  EXPECT_FALSE(general->new_button()->isEnabled());
}

// Each form keeps its result while the other is shown.
TEST_F(FrameTest, SwitchingFormsKeepsEachResult) {
  Start();
  ui().ButtonRaschetRazv->click();
  const QString rectangular = form_->report_text()->toPlainText();
  ASSERT_FALSE(rectangular.isEmpty());
  FittingAction(*form_, "transition")->trigger();
  EXPECT_FALSE(form_->marking_table()->table().has_value());
  EXPECT_FALSE(form_->actions().save_dxf->isEnabled());
  form_->fitting_panel()->calculate_button()->click();
  const QString general = form_->report_text()->toPlainText();
  ASSERT_TRUE(general.startsWith(QStringLiteral("Переход:")));
  FittingAction(*form_, "rect")->trigger();
  EXPECT_EQ(form_->report_text()->toPlainText(), rectangular);
  EXPECT_TRUE(ui().ButtonNewRaschet->isEnabled());
  EXPECT_TRUE(form_->actions().save_dxf->isEnabled());
  EXPECT_EQ(form_->marking_table()->table()->marks.front().point.rfind("н", 0), std::string::npos);
  FittingAction(*form_, "transition")->trigger();
  EXPECT_EQ(form_->report_text()->toPlainText(), general);
  EXPECT_TRUE(form_->fitting_panel()->new_button()->isEnabled());
  EXPECT_TRUE(form_->actions().save_card->isEnabled());
  // A new calculation in one form leaves the other's result.
  form_->fitting_panel()->new_button()->click();
  FittingAction(*form_, "rect")->trigger();
  EXPECT_EQ(form_->report_text()->toPlainText(), rectangular);
  // The 3D view is named for the fitting shown.
  EXPECT_EQ(form_->actions().view_3d->text(), QStringLiteral("Переход в пространстве"));
  FittingAction(*form_, "elbow")->trigger();
  EXPECT_EQ(form_->actions().view_3d->text(), QStringLiteral("Отвод в пространстве"));
}

// The general form's result follows the shop options at once, as the
// catalogue makes it from the form's texts, and again when the form is
// shown after the options changed under the other one.
TEST_F(FrameTest, GeneralResultFollowsTheOptions) {
  Start();
  FittingAction(*form_, "transition")->trigger();
  FittingPanel* general = form_->fitting_panel();
  ASSERT_NE(general, nullptr);
  general->calculate_button()->click();
  const QString one = form_->report_text()->toPlainText();
  ASSERT_TRUE(one.startsWith(QStringLiteral("Переход:"))) << one.toStdString();
  const std::optional<pertrak::Fitting> fitting = pertrak::FindFitting("transition");
  ASSERT_TRUE(fitting.has_value());
  auto expected = [&](const pertrak::ShopOptions& options) {
    const pertrak::FittingResult r = fitting->run(general->form()->Texts(), options, {});
    EXPECT_FALSE(r.failure.has_value());
    QStringList lines;
    for (const std::string& line : r.lines) lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
  };
  EXPECT_EQ(one, expected({}));
  dialogs_.choose.pieces = 2;
  form_->actions().shop_options->trigger();
  EXPECT_NE(form_->report_text()->toPlainText(), one);
  EXPECT_EQ(form_->report_text()->toPlainText(), expected(dialogs_.choose));
  EXPECT_EQ(general->report()->toPlainText(), form_->report_text()->toPlainText());
  FittingAction(*form_, "rect")->trigger();
  dialogs_.choose.pieces = 4;
  form_->actions().shop_options->trigger();
  FittingAction(*form_, "transition")->trigger();
  EXPECT_EQ(form_->report_text()->toPlainText(), expected(dialogs_.choose));
  ASSERT_TRUE(form_->marking_table()->table().has_value());
  EXPECT_TRUE(form_->actions().save_dxf->isEnabled());
  EXPECT_TRUE(form_->actions().save_card->isEnabled());  // a card of its pieces
}

// F1's pictures fit the dialog with names a worker can read; the About box
// names both fittings.
TEST_F(FrameTest, DescriptionPicturesFitAndAboutNamesEveryFitting) {
  Start();
  form_->actions().description->trigger();
  QTextDocument description;
  description.setMarkdown(dialogs_.description);
  const int width = 600;
  AddDescriptionPictures(description, width);
  int pictures = 0;
  for (const char* name : {"two-pieces-lock-seam.svg", "general-rect-to-circle.svg",
                           "general-offset-reducer.svg", "general-rounded-to-oval.svg"}) {
    const QImage picture = description.resource(QTextDocument::ImageResource,
                                                QUrl(QString::fromLatin1(name))).value<QImage>();
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_EQ(picture.width(), width) << name;
    ++pictures;
    // The names, once the picture is drawn that wide, are 12 px high.
    QFile file(QStringLiteral(":/pertrak/") + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(file.readAll());
    const QString svg = QString::fromUtf8(ReadableNamesSvg(original.toUtf8(), width, 12));
    const QRegularExpression view_box(QStringLiteral(R"(viewBox="0 0 ([0-9.]+))"));
    const double scale = width / view_box.match(svg).captured(1).toDouble();
    // As drawn from the file, they were specks of a few pixels.
    const QRegularExpression size(QStringLiteral(R"re(font-size="([0-9.e]+)")re"));
    double before = 0;
    for (const auto& m : size.globalMatch(original)) before = std::max(before, m.captured(1).toDouble() * scale);
    EXPECT_LT(before, 6) << name;
    double largest = 0;
    for (const auto& m : QRegularExpression(QStringLiteral(R"re(font-size="([0-9.e]+)")re")).globalMatch(svg)) {
      largest = std::max(largest, m.captured(1).toDouble() * scale);
    }
    EXPECT_NEAR(largest, 12, 0.01) << name;
  }
  EXPECT_EQ(pictures, 4);
  form_->actions().about->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].contains(QStringLiteral("с прямоугольного сечения на прямоугольное")));
  EXPECT_TRUE(boxes_.shown[0].contains(QStringLiteral("между любыми сечениями")));
}

}  // namespace
