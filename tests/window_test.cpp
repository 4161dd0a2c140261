// The window on Qt's offscreen platform, driven as a user would, with the
// boxes recorded instead of shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/fitting_panel.h"
#include "app/parameter_form.h"
#include "app/fitting_document.h"
#include "app/main_window.h"
#include "output/fitting_catalogue.h"
#include "app/marking_table_view.h"
#include "app/window_dialogs.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "app/shop_options_dialog.h"
#include "tests/pieces.h"
#include "tests/catalogue_fields.h"
#include "tests/scratch_dir.h"
#include "ui_Form1.h"

namespace {

using pertrak::testing::Choice;
using pertrak::testing::FittingAction;
using pertrak::testing::Param;

namespace fs = std::filesystem;

// One message as the window asked for it. The text is kept before any conversion for the screen,
// so line breaks are still `\r` and a final full stop may be absent, as in the overflow message
// below.
struct Box {
  enum Kind { Information, Error } kind;
  QString text;
};

// Stands in for the real boxes and returns at once, so a click handler that reports something runs
// to its end inside the test. Nothing here clears the list: a test that expects a box after an
// earlier one either counts on or calls `shown.clear()` first.
class RecordingBoxes : public MessageBoxes {
 public:
  void Information(const QString& message) override {
    shown.push_back({Box::Information, message});
  }
  void Error(const QString& message) override {
    shown.push_back({Box::Error, message});
  }
  // Oldest first; an empty list is how the tests tell that an action went through without a
  // message.
  std::vector<Box> shown;
};

// The window's dialogs, answered by the test: file names, printing to a
// PDF file, and the shop options it is told to choose.
class ScriptedDialogs : public WindowDialogs {
 public:
  // Keeps the name the window proposed, then answers with `save_as`. Each call overwrites
  // `proposed_`, so after several saves a test sees the proposal of the last one.
  QString SaveFileName(QWidget*, const QString&, const QString& proposed, const QString&) override {
    proposed_ = proposed;
    return save_as;
  }
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return open; }
  // Answers as a user who accepts the print dialog, with the output sent to a PDF file so that its
  // pages can be counted. `tiled` is the second answer: true gives the template over many sheets,
  // false the overview on one.
  bool SetUpPrinting(QWidget*, QPrinter& printer, bool& tiled) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_to);
    tiled = print_tiled;
    return true;
  }
  // Replaces the whole set of options, not just the changed ones. A test that sets `choose = {}`
  // therefore takes the window back to the defaults, and one that forgets an earlier choice keeps
  // it.
  bool EditShopOptions(QWidget*, pertrak::ShopOptions& options) override {
    options = choose;
    return true;
  }
  void ShowDescription(QWidget*, const QString& markdown) override { description = markdown; }

  // Answers the test sets before it triggers an action (`save_as`, `open`, `print_to`) and what
  // the window handed over (`proposed_`, `description`).
  QString save_as, open, print_to, proposed_, description;
  bool print_tiled = true;
  pertrak::ShopOptions choose;
};

// The limit's own text, with a carriage return inside it. The window adds a further `\r` and the
// name and bound of the field, so the tests compare against this string plus that tail.
const QString kSide = QStringLiteral("Необходимо увеличить сторону\rпрямоугольного сечения!");

// GoogleTest makes a new fixture for each test, so each has its own folder, message list and
// settings. The window is not made in SetUp, because tests choose the contents of Kiv_ini.txt, or
// its absence, through Start.
class WindowTest : public ::testing::Test {
 protected:
  // The window finds Kiv_ini.txt and writes its script by names relative to the current folder, so
  // the move into the scratch folder has to come before the window is made.
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
  }
  // The window goes first, since it holds a plain pointer to the settings object. The current
  // folder is put back while `dir_` still exists, as members are destroyed after TearDown.
  void TearDown() override {
    form_.reset();
    settings_.reset();
    QDir::setCurrent(previous_);
  }

  // Starts the window as the program does, with or without a settings file.
  void Start(const char* settings = "4133\r\n") {
    // A null pointer writes no file but removes none either, so a test that starts twice in one
    // folder has to delete the earlier file itself.
    if (settings != nullptr) {
      std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << settings;
    }
    // Assigning here destroys the settings object of an earlier Start. A window still pointing at
    // it must be gone by then, which is why a second Start in one test follows `form_.reset()`.
    // The ini file stays in the folder, so what the earlier window saved is read again.
    settings_ = std::make_unique<QSettings>(
        QString::fromStdString((dir_ / "settings.ini").string()), QSettings::IniFormat);
    form_ = std::make_unique<TForm1>(boxes_, nullptr, &dialogs_, settings_.get());
    // Order matters: the window is shown, then made the active one so that focus checks work
    // without a window manager, then FormActivate does the start-up work. The pending events are
    // handled last, so that layout and focus have settled before a test looks at them.
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->FormActivate();
    QApplication::processEvents();
  }

  Ui::TForm1& ui() { return form_->ui(); }
  // All eight inputs of the rectangular form, for checks that hold for each of them. The order is
  // not the Tab order, which has a test of its own.
  QList<QLineEdit*> Fields() {
    return {ui().EditH, ui().EditS, ui().EditA1, ui().EditA2,
            ui().EditB1, ui().EditB2, ui().EditA3, ui().EditB3};
  }
  // A click that leaves the focus where it is, so that the tests see where
  // the handler puts it.
  void Click(QPushButton* button) { button->click(); }

  // The state before a calculation, and again after a new one is begun or a result withdrawn.
  // LabelG1 is left out on purpose: at start-up it is visible but empty, while after "new
  // calculation" it is hidden. The pictures count as visible only if the window itself is shown,
  // which Start sees to.
  void ExpectInputState() {
    for (QLineEdit* f : Fields()) EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_TRUE(ui().ButtonRaschetRazv->isEnabled());
    EXPECT_FALSE(ui().ButtonFileSCR->isEnabled());
    EXPECT_FALSE(ui().ButtonNewRaschet->isEnabled());
    EXPECT_TRUE(ui().ButtonAboutProgram->isEnabled());
    EXPECT_FALSE(ui().ImageRazv1->isVisible());
    EXPECT_FALSE(ui().ImageRazv2->isVisible());
  }
  // For a piece made with shop options. Its report goes to another box and the form's own labels
  // are hidden, so the full check below would fail although the calculation succeeded.
  void ExpectCalculatedStateButTheReport() {
    for (QLineEdit* f : Fields()) EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
    EXPECT_TRUE(ui().ButtonFileSCR->isEnabled());
    EXPECT_TRUE(ui().ButtonNewRaschet->isEnabled());
  }
  static std::string ScratchRead(const fs::path& p) { return pertrak::testing::ScratchDir::Read(p); }
  // The state after a plain, one-piece calculation, labels included. It does not say which of the
  // two pattern pictures is shown, because that depends on the piece; tests that care check it
  // themselves.
  void ExpectCalculatedState() {
    for (QLineEdit* f : Fields()) EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
    EXPECT_TRUE(ui().ButtonFileSCR->isEnabled());
    EXPECT_TRUE(ui().ButtonNewRaschet->isEnabled());
    EXPECT_TRUE(ui().LabelG1->isVisible());
    EXPECT_TRUE(ui().LabelG2->isVisible());
    EXPECT_TRUE(ui().LabelSpravka->isVisible());
  }

  // Members are destroyed from the last to the first, so the window goes before the boxes, dialogs
  // and settings it was given, and the folder after all of them. Keep `form_` last when adding
  // members.
  pertrak::testing::ScratchDir dir_{"pertrak-window"};
  QString previous_;
  RecordingBoxes boxes_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, StartsWithTheSettingsLineAndTheFocusInH) {
  Start("35\r\n4133\r\n");
  EXPECT_TRUE(boxes_.shown.empty());
  // With two lines in the settings file, the first one counts: 35 is kept and 4133 is passed over.
  EXPECT_EQ(form_->OsmodeRestore(), "35");
  EXPECT_EQ(form_->objectName(), "Form1");
  EXPECT_EQ(form_->windowTitle(), "Pertrak");
  // Position, field geometry and font sizes are pinned in pixels, so a change to the form's layout
  // shows up here before it shows up as a clipped text elsewhere.
  EXPECT_EQ(form_->pos(), QPoint(88, 54));
  EXPECT_EQ(ui().EditB2->geometry(), QRect(235, 293, 65, 28));
  EXPECT_EQ(ui().ButtonAboutProgram->geometry(), QRect(720, 4, 141, 25));
  EXPECT_EQ(ui().EditH->font().pixelSize(), 16);
  EXPECT_TRUE(ui().EditH->font().bold());
  EXPECT_EQ(ui().LabelVvod->font().pixelSize(), 13);
  EXPECT_EQ(ui().LabelZZZ->font().pixelSize(), 11);
  ExpectInputState();
  EXPECT_TRUE(ui().LabelG1->isVisible());
  EXPECT_TRUE(ui().LabelG1->text().isEmpty());
  EXPECT_FALSE(ui().LabelZZZ->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), ui().EditH);
  // Getting the focus selects the field's text, so the first key typed replaces the starting value
  // 300 instead of adding to it.
  EXPECT_EQ(ui().EditH->selectedText(), "300");
  // Both pattern pictures are still hidden at this point, but their drawings must be loaded
  // already.
  for (PictureBox* p : {ui().ImagePerexod, ui().ImageRazv1, ui().ImageRazv2}) {
    EXPECT_TRUE(p->HasDrawing()) << p->objectName().toStdString();
  }
  // The drawing of the piece keeps its proportions, centred in its box.
  const QRectF drawing = ui().ImagePerexod->DrawingRect();
  EXPECT_NEAR(drawing.width(), 512, 0.5);
  EXPECT_NEAR(drawing.top() - 40, 39, 0.5);
}

TEST_F(WindowTest, MissingSettingsFileBlocksCalculate) {
  Start(nullptr);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Information);
  EXPECT_EQ(boxes_.shown[0].text,
            QStringLiteral("Не найден файл Kiv_ini.txt!\rЕще раз прочтите пункт 4а)\r"
                           "описания работы программы."));
  EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
  EXPECT_FALSE(ui().ButtonFileSCR->isEnabled());
  EXPECT_FALSE(ui().ButtonNewRaschet->isEnabled());
  // The values can still be typed without the settings file; what is blocked is everything that
  // needs a calculation.
  for (QLineEdit* f : Fields()) EXPECT_TRUE(f->isEnabled());
  // The file read once at start-up: creating it now changes nothing.
  std::ofstream(dir_ / "Kiv_ini.txt") << "1\r\n";
  // sendEvent delivers the activation before it returns, so the next line sees its full effect.
  // One box in the list means the second activation neither repeated the message nor read the file
  // that has appeared meanwhile.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form_.get(), &activate);
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
  Click(ui().ButtonAboutProgram);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, TForm1::kAboutText);
  EXPECT_EQ(TForm1::kAboutText.count('\r'), 11);  // twelve lines
}

TEST_F(WindowTest, CalculateNewCalculationAndCalculateAgain) {
  Start();
  Click(ui().ButtonRaschetRazv);
  EXPECT_TRUE(boxes_.shown.empty());
  ExpectCalculatedState();
  // At height 300 the piece gets the pattern type of ImageRazv2; at height 600, with the other
  // values unchanged, it gets that of ImageRazv1, as the end of this test shows.
  EXPECT_TRUE(ui().ImageRazv2->isVisible());
  EXPECT_FALSE(ui().ImageRazv1->isVisible());
  EXPECT_EQ(ui().LabelG1->text(), "971.14");
  EXPECT_EQ(ui().LabelG2->text(), "889.26");
  const QStringList lines = ui().LabelSpravka->text().split('\n');
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], "(M): M_0= 498.52;");
  EXPECT_EQ(lines[10], QStringLiteral("медная - 2.312."));
  const QString report = ui().LabelSpravka->text();

  Click(ui().ButtonFileSCR);
  // The name is the eight values joined by x in the order H, S, A1, B1, A2, B2, A3, B3. The file
  // is looked up by its bare name, so this also checks that it lands in the current folder.
  const QString name = "300x0.5x500x600x200x150x80x100.scr";
  EXPECT_EQ(ui().ButtonFileSCR->text(), QStringLiteral("Файл  \"") + name + "\"");
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  // The script switches object snap off with 0 before it draws and ends by setting it to the line
  // read from Kiv_ini.txt, here 4133. The file is opened without text translation, so the `\r\n`
  // line ends are compared byte for byte.
  EXPECT_TRUE(content.startsWith("_osmode\r\n0\r\n_pline\r\n0,0\r\n454.7383,390.9568\r\n"));
  EXPECT_TRUE(content.endsWith("_osmode\r\n4133\r\n"));

  ui().EditH->setText("");  // disabled fields take no input; texts are kept
  Click(ui().ButtonNewRaschet);
  ExpectInputState();
  EXPECT_EQ(ui().ButtonFileSCR->text(), TForm1::kScriptButtonCaption);
  EXPECT_FALSE(ui().LabelG1->isVisible());
  EXPECT_FALSE(ui().LabelSpravka->isVisible());
  // "New calculation" clears the result but not the values, so the user can change one of them and
  // go on.
  EXPECT_EQ(ui().EditA1->text(), "500");

  ui().EditH->setText("300");
  Click(ui().ButtonRaschetRazv);
  ExpectCalculatedState();
  // The same values must give the same report on a second run: nothing of the first calculation
  // may leak into the next.
  EXPECT_EQ(ui().LabelSpravka->text(), report);
  EXPECT_TRUE(ui().ImageRazv2->isVisible());

  // A tall piece shows the other pattern type.
  Click(ui().ButtonNewRaschet);
  ui().EditH->setText("600");
  Click(ui().ButtonRaschetRazv);
  EXPECT_TRUE(ui().ImageRazv1->isVisible());
  EXPECT_FALSE(ui().ImageRazv2->isVisible());
}

TEST_F(WindowTest, RejectedValueFocusesItsFieldAndChangesNothingElse) {
  Start();
  // B1 must be at least the larger of A1 = 500 and B2 = 150, so 499 misses the bound by one and
  // the message gives 500.00.
  ui().EditB1->setText("499");
  // The focus is put in another field first, so that finding it in B1 afterwards proves that the
  // handler moved it.
  ui().EditH->setFocus();
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Information);
  // The limit's own text, then the field and the bound that failed.
  EXPECT_EQ(boxes_.shown[0].text,
            kSide + QStringLiteral("\rПоле B1 (сторона B нижнего сечения): не менее A1 и не "
                                   "менее B2, то есть 500.00 мм."));
  EXPECT_EQ(QApplication::focusWidget(), ui().EditB1);
  ExpectInputState();
  EXPECT_TRUE(ui().LabelG1->text().isEmpty());
}

TEST_F(WindowTest, TextThatIsNotANumberShowsTheErrorBox) {
  Start();
  ui().EditA1->setText("12x5");
  ui().EditS->setFocus();
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  // Compared as the box shows it: ErrorBoxText adds a full stop where the text has none and leaves
  // one that ends in a stop alone.
  EXPECT_EQ(ErrorBoxText(boxes_.shown[0].text),
            "'12x5' is not a valid floating point value.\rПоле A1 (сторона A нижнего "
            "сечения): введите число в миллиметрах, например 12.5.");
  // Text that cannot be read leaves the focus where it was, unlike a value outside its limits,
  // which takes the focus to its own field.
  EXPECT_EQ(QApplication::focusWidget(), ui().EditS);
  ExpectInputState();
}

TEST_F(WindowTest, FailedGeometryLeavesTheWindowAsItWas) {
  Start();
  // A first successful calculation fills the report, so there is a text that a failed one could
  // spoil. "New calculation" hides that label but keeps its text.
  Click(ui().ButtonRaschetRazv);
  Click(ui().ButtonNewRaschet);
  const QString report = ui().LabelSpravka->text();
  // Each of these reads as a number, but the square of 2e154 is 4e308, above the largest double of
  // about 1.8e308. The failure therefore comes from the arithmetic and not from reading a field.
  for (auto [edit, text] : {std::pair{ui().EditA1, "2e154"}, {ui().EditB1, "2e154"},
                            {ui().EditA2, "1e154"}, {ui().EditB2, "1e154"},
                            {ui().EditA3, "0"}, {ui().EditB3, "0"}}) {
    edit->setText(text);
  }
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  EXPECT_EQ(boxes_.shown[0].text,
            "Floating point overflow.\rПереполнение при вычислении: число слишком велико");
  ExpectInputState();
  EXPECT_EQ(ui().LabelSpravka->text(), report);
}

TEST_F(WindowTest, KeyFilterDropsAllButDigitsPointAndBackspace) {
  Start();
  QLineEdit* h = ui().EditH;
  h->setFocus();
  // The field starts with 300 selected. Without clearing the selection and setting the cursor at
  // the end, a character let through would replace the text, and Backspace would delete all of it
  // instead of the last digit.
  h->deselect();
  h->setCursorPosition(3);
  QTest::keyClicks(h, "a- +e");
  EXPECT_EQ(h->text(), "300");
  // The Cyrillic letter is sent as the text of an event with no known key, since keyClicks works
  // from Latin characters.
  QTest::sendKeyEvent(QTest::Click, h, Qt::Key_unknown, QStringLiteral("ж"),
                      Qt::NoModifier);
  EXPECT_EQ(h->text(), "300");
  QTest::keyClick(h, Qt::Key_Backspace);
  QTest::keyClicks(h, ".5");
  // 300 loses its last digit to Backspace and gains ".5", which gives 30.5.
  EXPECT_EQ(h->text(), "30.5");
  // Shortcuts keep their effect: select all, then type over it; undo.
  QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(h, "7");
  EXPECT_EQ(h->text(), "7");
  QTest::keyClick(h, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h->text(), "30.5");
}

// A comma typed or pasted is the decimal point: 1,5 in S is 1.5, never 15.
TEST_F(WindowTest, CommaIsTheDecimalPoint) {
  Start();
  QLineEdit* s = ui().EditS;
  s->setFocus();
  s->selectAll();
  QTest::keyClicks(s, "1,5");
  EXPECT_EQ(s->text(), "1.5");
  // setText does not pass through the key filter, so this shows that commas are also replaced when
  // the text changes by other means.
  ui().EditH->setText("0,00");  // as a paste puts it
  EXPECT_EQ(ui().EditH->text(), "0.00");
  ui().EditH->setText("300");
  Click(ui().ButtonRaschetRazv);
  ASSERT_TRUE(boxes_.shown.empty()) << boxes_.shown[0].text.toStdString();
  EXPECT_TRUE(ui().LabelSpravka->text().contains(QStringLiteral("M_0=")));
  // The options dialog shows points whatever the locale says.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // The spin boxes take the default locale when they are made, so the Russian locale, whose
  // decimal mark is a comma, has to be in place during the constructor. It is set back right
  // after, because the default is shared by the tests that run later in this process.
  ShopOptionsDialog dialog(pertrak::ShopOptions{}, nullptr);
  QLocale::setDefault(QLocale::c());
  for (auto* spin : dialog.findChildren<QDoubleSpinBox*>()) {
    EXPECT_FALSE(spin->text().contains(QLatin1Char(','))) << spin->text().toStdString();
  }
}

TEST_F(WindowTest, TabOrderSelectsEveryFieldButB2) {
  Start();
  // The walk starts from H, where Start leaves the focus, and ends there after a full round of ten
  // steps. The script and "new calculation" buttons are missing from the list because they are
  // disabled before a calculation, and Tab skips disabled widgets.
  const QList<QWidget*> order = {ui().EditS, ui().EditA1, ui().EditA2, ui().EditB1,
                                 ui().EditB2, ui().EditA3, ui().EditB3,
                                 ui().ButtonRaschetRazv, ui().ButtonAboutProgram,
                                 ui().EditH};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // An assertion and not an expectation: after one wrong stop, the later steps would start from
    // the wrong widget and report nothing useful.
    ASSERT_EQ(QApplication::focusWidget(), next)
        << "expected " << next->objectName().toStdString() << ", focus in "
        << QApplication::focusWidget()->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(next)) {
      EXPECT_EQ(edit->hasSelectedText(), edit != ui().EditB2)
          << edit->objectName().toStdString();
    }
  }
}

TEST_F(WindowTest, FailedScriptWriteKeepsTheCaption) {
  Start();
  Click(ui().ButtonRaschetRazv);
  const fs::path target = dir_ / "300x0.5x500x600x200x150x80x100.scr";
  std::ofstream(target) << "old";
  // The write is made to fail by taking away the write permission of a file that already has the
  // script's name. This needs a test user who is bound by file permissions; root would write the
  // file all the same.
  fs::permissions(target, fs::perms::owner_read);
  Click(ui().ButtonFileSCR);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  EXPECT_TRUE(boxes_.shown[0].text.contains("Permission denied"));
  EXPECT_EQ(ui().ButtonFileSCR->text(), TForm1::kScriptButtonCaption);
  // The result stays on show after the failed write, so the user can try the script button again.
  ExpectCalculatedState();
}

TEST_F(WindowTest, CreditShowsItsLabelAndTheCalculationGoesOn) {
  Start();
  ui().EditH->setText("7782.5");  // the eight values add up to 9413
  Click(ui().ButtonRaschetRazv);
  EXPECT_TRUE(ui().LabelZZZ->isVisible());
  ExpectCalculatedState();
  Click(ui().ButtonNewRaschet);
  ui().EditH->setText("300");
  Click(ui().ButtonRaschetRazv);
  // The sum is now 1930.5, no longer 9413, yet the label stays: once shown, neither a new
  // calculation nor other values hide it.
  EXPECT_TRUE(ui().LabelZZZ->isVisible());
  EXPECT_FALSE(ui().LabelZZZ->text().isEmpty());
}

// Runs the command to its end and gives back what it wrote on standard output. The exit status is
// not looked at and a pipe that cannot be opened gives an empty string, so callers must look for a
// text that only a successful run prints.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  ::pclose(pipe);
  // Reached after pclose, which waits for the command, so files the command writes are complete
  // when the caller goes on.
  return out;
}

// Asks pdfinfo. A missing tool, a missing file or a damaged one leaves no "Pages:" line and gives
// -1, which can match no expected count.
int PdfPages(const fs::path& pdf) {
  const std::string info = Shell("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  // The offset 6 steps over "Pages:", and stoi skips the blanks before the number.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

TEST_F(WindowTest, MenuBarSitsAboveTheUnmovedForm) {
  Start();
  QStringList titles;
  for (QAction* menu : form_->menu_bar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&Файл", "&Деталь", "&Вид", "&Параметры", "&Справка"}));
  const int bar = form_->menu_bar()->height();
  EXPECT_GT(bar, 10);
  // The form keeps its place and size in the top left; the window grows
  // around it, and goes down to a 1024 × 600 screen, the form scrolling.
  auto form_in_window = [&] {
    // Mapped into the window's coordinates, because geometry() would be relative to the form's
    // direct parent, which is not the window.
    return QRect(form_->form()->mapTo(form_.get(), QPoint(0, 0)), form_->form()->size());
  };
  EXPECT_EQ(form_in_window(), QRect(0, bar, 861, 513));
  EXPECT_LE(form_->minimumWidth(), 1024);
  EXPECT_LE(form_->minimumHeight(), 600);
  form_->resize(form_->minimumSize());
  QApplication::processEvents();
  EXPECT_EQ(form_in_window(), QRect(0, bar, 861, 513));
  // At the smallest window size the buttons at the form's far edges must still be inside the
  // window, so that the user need not scroll to reach them.
  for (QWidget* button : {static_cast<QWidget*>(ui().ButtonNewRaschet), static_cast<QWidget*>(ui().ButtonAboutProgram)}) {
    const QRect in_window(button->mapTo(form_.get(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(form_->rect().contains(in_window)) << button->objectName().toStdString();
  }
  // Exports and printing exactly when the script button works.
  const auto& a = form_->actions();
  auto exports_enabled = [&] {
    return a.save_dxf->isEnabled() && a.save_svg->isEnabled() && a.save_pdf->isEnabled() &&
           a.print->isEnabled();
  };
  // Written out and not as the negation of the check above, which would already hold with a single
  // action disabled. Here all four have to be off.
  auto exports_disabled = [&] {
    return !a.save_dxf->isEnabled() && !a.save_svg->isEnabled() && !a.save_pdf->isEnabled() &&
           !a.print->isEnabled();
  };
  EXPECT_TRUE(exports_disabled());
  Click(ui().ButtonRaschetRazv);
  EXPECT_TRUE(exports_enabled());
  Click(ui().ButtonNewRaschet);
  EXPECT_TRUE(exports_disabled());
  // The schematic picture is the view at start-up.
  EXPECT_EQ(form_->view(), TForm1::View::Schematic);
  EXPECT_TRUE(a.view_schematic->isChecked());
}

TEST_F(WindowTest, SavesEveryFormatThroughTheSameWriters) {
  Start();
  Click(ui().ButtonRaschetRazv);
  const auto& a = form_->actions();
  // The PDF comes last because the check on the proposed name after the loop sees the proposal of
  // the last save.
  const struct {
    QAction* action;
    const char* name;
  } saves[] = {{a.save_dxf, "p.dxf"}, {a.save_svg, "p.svg"}, {a.save_pdf, "p.pdf"}};
  for (const auto& save : saves) {
    dialogs_.save_as = QString::fromStdString((dir_ / save.name).string());
    save.action->trigger();
    EXPECT_TRUE(fs::exists(dir_ / save.name)) << save.name;
  }
  EXPECT_TRUE(dialogs_.proposed_.endsWith("300x0.5x500x600x200x150x80x100.pdf"))
      << dialogs_.proposed_.toStdString();
  EXPECT_TRUE(boxes_.shown.empty());
  const std::string dxf = Shell("/usr/bin/python3 '" PERTRAK_SOURCE_DIR "/tests/check_dxf.py' '" +
                                (dir_ / "p.dxf").string() + "'");
  // Empty output, as when the script cannot run at all, lacks this text too and fails the test.
  EXPECT_NE(dxf.find("\"errors\": 0"), std::string::npos) << dxf;
  EXPECT_EQ(ScratchRead(dir_ / "p.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(PdfPages(dir_ / "p.pdf"), 21);
  // A folder that is not there: the error box names the file and why.
  dialogs_.save_as = QString::fromStdString((dir_ / "missing" / "p.svg").string());
  a.save_svg->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.endsWith("No such file or directory"));
}

TEST_F(WindowTest, PrintsTheTemplateOrTheOverview) {
  Start();
  Click(ui().ButtonRaschetRazv);
  dialogs_.print_to = QString::fromStdString((dir_ / "tiled.pdf").string());
  form_->actions().print->trigger();
  // The same number of pages as the saved PDF has in the test above, so printing and saving lay
  // out the template alike.
  EXPECT_EQ(PdfPages(dir_ / "tiled.pdf"), 21);
  dialogs_.print_to = QString::fromStdString((dir_ / "overview.pdf").string());
  dialogs_.print_tiled = false;
  form_->actions().print->trigger();
  EXPECT_EQ(PdfPages(dir_ / "overview.pdf"), 1);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(WindowTest, JobsRoundTripAndDamagedOnesChangeNothing) {
  Start();
  ui().EditH->setText("310");
  dialogs_.choose.pieces = 2;
  // The options go in through the menu action, as a user would set them, so that the job saved
  // next contains them as well as the field texts.
  form_->actions().shop_options->trigger();
  dialogs_.save_as = QString::fromStdString((dir_ / "a.pertrak-job").string());
  form_->actions().save_job->trigger();
  ASSERT_TRUE(fs::exists(dir_ / "a.pertrak-job"));

  // Both the field and the options are changed away from the saved job, so opening it has to bring
  // back both.
  ui().EditH->setText("999");
  dialogs_.choose = {};
  form_->actions().shop_options->trigger();
  dialogs_.open = dialogs_.save_as;
  form_->actions().open_job->trigger();
  EXPECT_EQ(ui().EditH->text(), "310");
  EXPECT_EQ(form_->shop_options().pieces, 2);
  // The job has been saved and then opened under one path, yet it is listed once.
  ASSERT_EQ(form_->actions().recent_jobs->actions().size(), 1);
  // The recent job opens again from its menu.
  ui().EditH->setText("998");
  form_->actions().recent_jobs->actions()[0]->trigger();
  EXPECT_EQ(ui().EditH->text(), "310");

  // Valid fields with H = 1, a value used nowhere else in the test. The last two damaged jobs
  // combine them with options of the wrong JSON type, so a reader that filled the form before
  // checking the options would leave 1 in H instead of 310.
  const std::string fields =
      R"("fields": {"H": "1", "S": "0.5", "A1": "500", "B1": "600", "A2": "200", "B2": "150",)"
      R"( "A3": "80", "B3": "100"})";
  for (const std::string damaged :
       {std::string("{\"format\": \"pertrak-job\", \"version\": 7}"), std::string("not json"),
        std::string("{\"format\": \"other\"}"),
        R"({"format": "pertrak-job", "version": 1, )" + fields + R"(, "options": []})",
        R"({"format": "pertrak-job", "version": 1, )" + fields + R"(, "options": "x"})"}) {
    std::ofstream(dir_ / "bad.pertrak-job") << damaged;
    dialogs_.open = QString::fromStdString((dir_ / "bad.pertrak-job").string());
    boxes_.shown.clear();
    form_->actions().open_job->trigger();
    ASSERT_EQ(boxes_.shown.size(), 1u) << damaged;
    EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
    EXPECT_EQ(ui().EditH->text(), "310") << damaged;
    // Besides the field, the options must also be those from before the failed opening.
    EXPECT_EQ(form_->shop_options().pieces, 2) << damaged;
  }
  // A path as the command line gives it, bytes that are not UTF-8.
  fs::copy_file(dir_ / "a.pertrak-job", dir_ / "\xff\xfe.pertrak-job");
  ui().EditH->setText("997");
  boxes_.shown.clear();
  // OpenJobFile takes the path as bytes. The bytes ff fe are not valid UTF-8 and would not survive
  // a trip through QString, so this path is not sent through the scripted dialog.
  EXPECT_TRUE(form_->OpenJobFile((dir_ / "\xff\xfe.pertrak-job").string()));
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(ui().EditH->text(), "310");
  // Devices and pipes are refused without reading them.
  for (const char* device : {"/dev/zero", "/dev/urandom"}) {
    boxes_.shown.clear();
    // Either device would go on giving bytes for ever, so a reader that did not check the file
    // type first would hang the test and not just fail it.
    EXPECT_FALSE(form_->OpenJobFile(device));
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("not a regular file")));
  }
}

TEST_F(WindowTest, ShopOptionsChangeTheReportAndAreRemembered) {
  Start();
  dialogs_.choose.pieces = 2;
  dialogs_.choose.seam_first = 25;
  dialogs_.choose.seam_second = 10;
  form_->actions().shop_options->trigger();
  Click(ui().ButtonRaschetRazv);
  ExpectCalculatedStateButTheReport();
  EXPECT_TRUE(form_->shop_report()->isVisible());
  // With shop options, the report moves to its own box and the form's label makes way for it.
  EXPECT_FALSE(ui().LabelSpravka->isVisible());
  EXPECT_TRUE(form_->shop_report()->toPlainText().contains(QStringLiteral("Деталь 2 из 2")));
  EXPECT_TRUE(form_->shop_report()->toPlainText().contains(QStringLiteral("шов 25.00 и 10.00")));
  // The next run starts with the same options.
  TForm1 again(boxes_, nullptr, &dialogs_, settings_.get());
  EXPECT_EQ(again.shop_options().pieces, 2);
  EXPECT_EQ(again.shop_options().seam_first, 25);
  // The dialog reads its controls into the options.
  ShopOptionsDialog dialog(pertrak::ShopOptions{});
  dialog.pieces()->setCurrentText("4");
  dialog.seam()->setCurrentText("III");
  dialog.top()->setValue(12.5);
  dialog.use_sheet()->setChecked(true);
  const pertrak::ShopOptions chosen = dialog.Options();
  EXPECT_EQ(chosen.pieces, 4);
  EXPECT_TRUE(chosen.seam.face);
  EXPECT_EQ(pertrak::CutName(chosen.seam), "III");
  EXPECT_EQ(chosen.top, 12.5);
  // `sheet` is optional, so it has to be checked before its width is read. Ticking the box without
  // touching the sizes gives a width of 1250.
  ASSERT_TRUE(chosen.sheet);
  EXPECT_EQ(chosen.sheet->width, 1250);
}

// OK in the options dialog after Calculate remakes the result at once:
// report, schematic, pattern and files all follow the options shown.
TEST_F(WindowTest, OptionsAfterCalculateRemakeTheResult) {
  Start();
  Click(ui().ButtonRaschetRazv);
  // Kept to compare with the result after the options go back to the defaults, which must be the
  // same blank as before.
  const QString one_piece = ui().LabelG1->text();
  dialogs_.choose.pieces = 2;
  form_->actions().shop_options->trigger();
  EXPECT_TRUE(form_->shop_report()->isVisible());
  EXPECT_TRUE(form_->shop_report()->toPlainText().contains(QStringLiteral("Деталь 2 из 2")));
  // The schematic says two pieces and gives each blank, in place of the
  // one-piece picture and its blank.
  EXPECT_TRUE(form_->shop_blanks()->isVisible());
  EXPECT_TRUE(form_->shop_blanks()->text().startsWith(QStringLiteral("Деталей: 2 (шов 2-M2)\n")));
  EXPECT_TRUE(form_->shop_blanks()->text().contains(QStringLiteral("\n#2: ")));
  EXPECT_FALSE(ui().ImageRazv2->isVisible());
  EXPECT_FALSE(ui().LabelG1->isVisible());
  dialogs_.save_as = QString::fromStdString((dir_ / "two").string());
  form_->actions().save_svg->trigger();
  ASSERT_TRUE(fs::exists(dir_ / "two.svg"));  // the extension added
  // The second piece's name in the file shows that the export uses the remade result and not the
  // one from before the options changed.
  EXPECT_NE(pertrak::testing::ScratchDir::Read(dir_ / "two.svg").find("#2"), std::string::npos);
  // Back to the defaults: the plain result again.
  dialogs_.choose = {};
  form_->actions().shop_options->trigger();
  EXPECT_FALSE(form_->shop_report()->isVisible());
  EXPECT_FALSE(form_->shop_blanks()->isVisible());
  EXPECT_TRUE(ui().LabelSpravka->isVisible());
  EXPECT_TRUE(ui().LabelG1->isVisible());
  EXPECT_EQ(ui().LabelG1->text(), one_piece);
  // Options with no result withdraw the result and say why.
  dialogs_.choose.bottom = 1e20;
  boxes_.shown.clear();
  form_->actions().shop_options->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("bottom allowance")));
  // The window is back at its input state with Calculate enabled, so no result made under other
  // options is left on show beside the new ones.
  ExpectInputState();
}

// A job saved under a name without an extension gets one.
TEST_F(WindowTest, JobSavedWithoutExtensionGetsOne) {
  Start();
  dialogs_.save_as = QString::fromStdString((dir_ / "job").string());
  form_->actions().save_job->trigger();
  EXPECT_TRUE(fs::exists(dir_ / "job.pertrak-job"));
  // The extension is added before anything is written, so no second file without it is left
  // behind.
  EXPECT_FALSE(fs::exists(dir_ / "job"));
  dialogs_.save_as = QString::fromStdString((dir_ / "job.v2.json").string());
  form_->actions().save_job->trigger();
  EXPECT_TRUE(fs::exists(dir_ / "job.v2.json"));  // a name with one is kept
}

// Errors of the program's own are Russian and name the file by its name.
TEST_F(WindowTest, FileErrorsAreRussianAndNameTheFile) {
  Start();
  // A bottom section of 50 by 50 metres would need so many sheets at full size that the PDF is
  // refused with a message.
  ui().EditA1->setText("50000");
  ui().EditB1->setText("50000");
  Click(ui().ButtonRaschetRazv);
  dialogs_.save_as = QString::fromStdString((dir_ / "huge.pdf").string());
  boxes_.shown.clear();
  form_->actions().save_pdf->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.startsWith(QStringLiteral("Шаблон 1:1 занял бы не менее ")))
      << boxes_.shown[0].text.toStdString();
  // The message may give the file's name but not the folder it is in.
  EXPECT_FALSE(boxes_.shown[0].text.contains(QString::fromStdString(dir_.path().string())));
  dialogs_.save_as = QString::fromStdString((dir_ / "no-such-folder" / "p.dxf").string());
  boxes_.shown.clear();
  form_->actions().save_dxf->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text,
            QStringLiteral("Файл «p.dxf» не записан: No such file or directory"));
}

TEST_F(WindowTest, ViewsShowThePatternAndThePieceAndAreRemembered) {
  Start();
  form_->actions().view_pattern->trigger();
  EXPECT_TRUE(form_->pattern_view()->isVisible());
  // Before a calculation the view can be chosen but has nothing to draw.
  EXPECT_FALSE(form_->pattern_view()->scene());
  Click(ui().ButtonRaschetRazv);
  ASSERT_TRUE(form_->pattern_view()->scene());
  EXPECT_EQ(form_->pattern_view()->scene()->paths.size(), 4u);  // the outline and three folds

  form_->actions().view_3d->trigger();
  EXPECT_TRUE(form_->piece_view()->isVisible());
  EXPECT_FALSE(form_->pattern_view()->isVisible());
  // A second window on the same settings, made while the first is open, starts in the 3D view, so
  // the choice is stored as soon as it is made.
  TForm1 again(boxes_, nullptr, &dialogs_, settings_.get());
  EXPECT_EQ(again.view(), TForm1::View::Piece3D);
  form_->actions().view_schematic->trigger();
  EXPECT_FALSE(form_->piece_view()->isVisible());
  EXPECT_FALSE(form_->pattern_view()->isVisible());
  // Changing views does not touch the result: the schematic comes back with the same pattern
  // picture.
  EXPECT_TRUE(ui().ImageRazv2->isVisible());
}

TEST_F(WindowTest, PieceViewFollowsTheTypedFields) {
  Start();
  PieceView3D* view = form_->piece_view();
  // The piece is drawn from the starting texts alone; Calculate has not been pressed.
  ASSERT_TRUE(view->dims());
  EXPECT_EQ(view->dims()->A3, 80);
  ui().EditA3->selectAll();
  // The text changes with each key, so the view is also offered 1 and 12 on the way to 120.
  QTest::keyClicks(ui().EditA3, "120");
  EXPECT_EQ(view->dims()->A3, 120);
  EXPECT_TRUE(view->current());
  QTest::keyClicks(ui().EditA3, "0");  // 1200: beyond its limit
  // The next key makes 1200, which is out of range. The view keeps the last piece it could draw
  // and marks it as not current, instead of going blank.
  EXPECT_FALSE(view->current());
  EXPECT_EQ(view->dims()->A3, 120);
  // Dragging turns it.
  const double yaw = view->yaw();
  form_->actions().view_3d->trigger();
  // A press followed by a move of 50 pixels sideways; the 3D view is brought up first so that it
  // has its place in the window.
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(view, QPoint(150, 100));
  EXPECT_NE(view->yaw(), yaw);
}

TEST_F(WindowTest, HelpShowsTheDescriptionAndTheAboutBox) {
  Start();
  form_->actions().description->trigger();
  EXPECT_TRUE(dialogs_.description.contains(QStringLiteral("Pertrak — описание работы программы")));
  form_->actions().about->trigger();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, TForm1::kAboutText);
  form_->actions().quit->trigger();
  // Quitting closes the window. The test can go on because the tests run without the application's
  // event loop.
  EXPECT_FALSE(form_->isVisible());
}

// ApplicationTitle drops the folder and everything from the first dot of the name, so
// "pertrak.bin.old" gives "pertrak". A name in capitals comes out with only its first letter
// large, and a lower-case one is left alone.
TEST(BoxTextTest, TitleAndFullStop) {
  EXPECT_EQ(ApplicationTitle("/usr/bin/pertrak"), "pertrak");
  EXPECT_EQ(ApplicationTitle("C:/bin/PERTRAK.EXE"), "Pertrak");
  EXPECT_EQ(ApplicationTitle("pertrak.bin.old"), "pertrak");
  EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText("Error 42"), "Error 42.");
  EXPECT_EQ(ErrorBoxText(QStringLiteral("Ошибка")), QStringLiteral("Ошибка."));
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");
  EXPECT_EQ(ScreenText("a\rb"), "a\nb");
}

// The window as a working drawing -------------------------------------------

// Enter in a field calculates when Calculate works.
TEST_F(WindowTest, EnterCalculates) {
  Start();
  ui().EditA3->setFocus();
  QTest::keyClick(ui().EditA3, Qt::Key_Return);
  ExpectCalculatedState();
  Click(ui().ButtonNewRaschet);
  ui().EditB1->setText("499");
  ui().EditB1->setFocus();
  // Return on the main keys and Enter on the number pad are different keys in Qt, so each gets a
  // try.
  QTest::keyClick(ui().EditB1, Qt::Key_Enter);
  ASSERT_EQ(boxes_.shown.size(), 1u);  // the limit's box, as the button gives it
  ExpectInputState();
}

// One row per mark, in the order struck, with the report's distances; the
// selection copies as tab-separated text and the table saves as CSV.
TEST_F(WindowTest, MarkingTableCopiesAndSaves) {
  Start();
  Click(ui().ButtonRaschetRazv);
  MarkingTableView* view = form_->marking_table();
  QTableWidget* grid = view->grid();
  // The columns are piece, point, first reference point and distance, second reference point and
  // distance, and how to mark it. M in row 1 needs one distance, while M1 in row 2 is found from
  // two.
  ASSERT_EQ(grid->rowCount(), 10);
  EXPECT_EQ(grid->item(1, 1)->text(), "M");
  EXPECT_EQ(grid->item(1, 3)->text(), "498.52");  // M_0, as the report has it
  EXPECT_EQ(grid->item(2, 1)->text(), "M1");
  EXPECT_EQ(grid->item(2, 2)->text(), "M");
  EXPECT_EQ(grid->item(2, 3)->text(), "149.70");  // M_M1
  EXPECT_EQ(grid->item(2, 5)->text(), "606.82");  // M1_0
  EXPECT_TRUE(grid->item(2, 6)->text().startsWith(QStringLiteral("засечка дугами из M и 0")));
  // Rows 1 to 2 and columns 1 to 3. The copied text gets a line with the headings of just those
  // three columns, then one line a row.
  grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Точка\tОт точки\tРасстояние, мм\nM\t0\t498.52\nM1\tM\t149.70\n");
  // Sorted by a distance, numerically.
  grid->sortItems(3, Qt::DescendingOrder);
  // Compared as texts, a value such as 80 would rank above 599.70; the largest number has to come
  // first.
  EXPECT_EQ(grid->item(0, 3)->text(), "599.70");
  dialogs_.save_as = QString::fromStdString((dir_ / "marks").string());
  form_->actions().save_marks->trigger();
  const std::string csv = pertrak::testing::ScratchDir::Read(dir_ / "marks.csv");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "Деталь,Точка,От точки,\"Расстояние, мм\",От точки,\"Расстояние, мм\",Как отметить");
  // M has no second distance, so its last three cells are empty but keep their commas, and the
  // columns stay aligned in a spreadsheet.
  EXPECT_NE(csv.find("\r\n1,M,0,498.52,,,"), std::string::npos);
  EXPECT_NE(csv.find("\"Заготовка, мм\",971.14 × 889.26"), std::string::npos) << csv;
  // Four pieces: every piece's marks.
  Click(ui().ButtonNewRaschet);
  dialogs_.choose.pieces = 4;
  form_->actions().shop_options->trigger();
  Click(ui().ButtonRaschetRazv);
  EXPECT_EQ(grid->rowCount(), 16);  // four points a piece
  // Sorted by piece, the last of the 16 rows must belong to piece 4.
  grid->sortItems(0, Qt::AscendingOrder);
  EXPECT_EQ(grid->item(15, 0)->text(), "4");
}

// The wheel zooms about the cursor, F fits all, the scale bar is a round
// length, hovering names a point or gives an edge's length.
TEST_F(WindowTest, PatternViewZoomsPansAndTells) {
  Start();
  form_->actions().view_pattern->trigger();
  Click(ui().ButtonRaschetRazv);
  PatternView* view = form_->pattern_view();
  ASSERT_TRUE(view->isVisible());
  // Off the centre on purpose: zooming about the middle of the view would pass unnoticed with a
  // cursor placed there.
  const QPointF cursor(view->width() * 0.3, view->height() * 0.4);
  // ToView turns pattern coordinates into pixels, so its inverse gives the pattern point under the
  // cursor. The same point has to be there after zooming.
  const QPointF under = view->ToView().inverted().map(cursor);
  const double bar = view->ScaleBarLength();
  view->ZoomAt(cursor, 8);
  EXPECT_NEAR(view->zoom(), 8, 1e-12);
  const QPointF still = view->ToView().inverted().map(cursor);
  EXPECT_NEAR(still.x(), under.x(), 1e-6);
  EXPECT_NEAR(still.y(), under.y(), 1e-6);
  EXPECT_LT(view->ScaleBarLength(), bar);
  const double length = view->ScaleBarLength();
  // Divides out the power of ten: a bar of 200 gives 2 and one of 50 gives 5. Round lengths are
  // those that leave 1, 2 or 5.
  const double mantissa = length / std::pow(10, std::floor(std::log10(length)));
  EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
              std::fabs(mantissa - 5) < 1e-9)
      << length;
  view->setFocus();
  QTest::keyClick(view, Qt::Key_F);
  // Exactly 1 and not nearly: fitting sets the zoom anew and does not divide the old one back.
  EXPECT_EQ(view->zoom(), 1);
  // Point 0 is at the origin; the middle of the edge 0-1 is an edge.
  const pertrak::Calculation c = pertrak::testing::CalculateTexts();
  // Taken after the fit, since the transform changes with the zoom.
  const QTransform to_view = view->ToView();
  EXPECT_EQ(view->HoverText(to_view.map(QPointF(0, 0))), QStringLiteral("Точка 0"));
  const pertrak::Point p1 = c.layout[pertrak::PointName::P1];
  // Half way along the edge is far from both its corners, so the text gives the edge's length and
  // not a point's name.
  EXPECT_EQ(view->HoverText(to_view.map(QPointF(p1.x / 2, p1.y / 2))),
            QStringLiteral("Кромка: 599.70 мм"));
}

// The status bar names the open job and marks changes; without the
// settings file it says why Calculate is off, as the button's tooltip does.
TEST_F(WindowTest, StatusBarAndWhyCalculateIsOff) {
  Start();
  EXPECT_EQ(form_->status_bar()->currentMessage(), QStringLiteral("Новое задание"));
  dialogs_.save_as = QString::fromStdString((dir_ / "duct.pertrak-job").string());
  form_->actions().save_job->trigger();
  EXPECT_EQ(form_->status_bar()->currentMessage(), QStringLiteral("Задание: duct.pertrak-job"));
  ui().EditH->setText("310");
  EXPECT_EQ(form_->status_bar()->currentMessage(),
            QStringLiteral("Задание: duct.pertrak-job — изменено *"));
  ui().EditH->setText("300");
  // Typing the saved value again removes the mark, so "changed" comes from comparing with the
  // saved job and not from a flag set by editing.
  EXPECT_EQ(form_->status_bar()->currentMessage(), QStringLiteral("Задание: duct.pertrak-job"));
  EXPECT_TRUE(ui().EditA3->toolTip().startsWith(
      QStringLiteral("A3 — смещение верхнего сечения вдоль A, мм; по модулю не более")));

  // The window has to go before Start replaces the settings object it points to, and the file has
  // to be removed because Start(nullptr) leaves an existing one in place.
  form_.reset();
  fs::remove(dir_ / "Kiv_ini.txt");
  Start(nullptr);
  EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
  EXPECT_TRUE(ui().ButtonRaschetRazv->toolTip().contains(QStringLiteral("Kiv_ini.txt")));
  EXPECT_TRUE(
      form_->status_bar()->currentMessage().contains(QStringLiteral("нет файла Kiv_ini.txt")));
}

// The window grows: the form stays in the top left, the view and the
// table take the rest; its place and size come back next time.
TEST_F(WindowTest, WindowGrowsAndRemembersItsPlace) {
  Start();
  form_->resize(1600, 1000);
  QApplication::processEvents();
  const QRect form_rect = form_->form()->geometry();
  const QWidget* views = form_->pattern_view()->parentWidget();
  EXPECT_GE(views->geometry().left(), form_rect.right());
  // The form takes 861 of the 1600 pixels; less 20 for gaps, the views must get more than 719.
  EXPECT_GT(views->width(), 1600 - 861 - 20);
  EXPECT_GT(views->height(), 1000 - 100);
  // The table lies two levels below the tab area, so its grandparent is measured.
  const QWidget* tabs = form_->marking_table()->parentWidget()->parentWidget();
  EXPECT_GE(tabs->geometry().top(), form_rect.bottom());
  EXPECT_GT(tabs->height(), 1000 - 513 - 120);
  // The window is closed before the next one is made on the same settings, which then has to come
  // up in the size of this one.
  form_->close();
  TForm1 again(boxes_, nullptr, &dialogs_, settings_.get());
  EXPECT_EQ(again.size(), QSize(1600, 1000));
}

// Nothing is hidden: a long value shows whole in its field's tooltip, the
// S, B1 and B3 fields are wide enough for it, a long report scrolls, the
// description's drawing is there.
TEST_F(WindowTest, LongTextsCanBeRead) {
  Start();
  ui().EditS->setText("12500.75");
  EXPECT_TRUE(ui().EditS->toolTip().endsWith(QStringLiteral("\n12500.75")));
  for (QLineEdit* field : {ui().EditS, ui().EditB1, ui().EditB3}) {
    field->setText("12500.75");
    // The text must fit with 6 pixels to spare inside the field's frame.
    EXPECT_GE(field->contentsRect().width() - 6,
              field->fontMetrics().horizontalAdvance(QStringLiteral("12500.75")))
        << field->objectName().toStdString();
  }
  // A piece far larger than the starting one, with a strong offset, whose report is too long for
  // its place on the form.
  ui().EditS->setText("1.5");
  ui().EditH->setText("900");
  ui().EditA1->setText("4000");
  ui().EditB1->setText("6000");
  ui().EditA2->setText("400");
  ui().EditB2->setText("600");
  ui().EditA3->setText("-1500");
  ui().EditB3->setText("2500");
  Click(ui().ButtonRaschetRazv);
  ASSERT_TRUE(boxes_.shown.empty());
  auto* scroll = form_->findChild<QScrollArea*>(QStringLiteral("ReportScroll"));
  ASSERT_NE(scroll, nullptr);
  // The scroll bar's range is set when the layout is redone, so the pending events are handled
  // before it is read.
  QApplication::processEvents();
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  // Every drawing the description names is among the program's own.
  form_->actions().description->trigger();
  QTextDocument description;
  description.setMarkdown(dialogs_.description);
  // The Markdown only names its drawings. This call puts the images into the document under those
  // names, and each is then looked up by the same name; one that is absent would come back as a
  // null image.
  AddDescriptionPictures(description);
  for (const char* name : {"two-pieces-lock-seam.svg", "general-rect-to-circle.svg",
                           "general-offset-reducer.svg", "general-rounded-to-oval.svg"}) {
    EXPECT_TRUE(dialogs_.description.contains(QString::fromLatin1(name))) << name;
    const QImage picture =
        description.resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).value<QImage>();
    EXPECT_FALSE(picture.isNull()) << name;
  }
}

// At the bench: fold angles and checks follow a view option that is kept,
// in the pattern, the table, the report and the files; the card saves.
TEST_F(WindowTest, BenchFiguresFollowTheViewOption) {
  Start();
  Click(ui().ButtonRaschetRazv);
  // Reads the view's scene afresh at each call, because the scene changes when an option does.
  // Each comparison adds 0 or 1 to the count.
  auto fold_labels = [&] {
    int n = 0;
    for (const auto& label : form_->pattern_view()->scene()->labels) {
      n += label.kind == pertrak::LabelKind::Fold;
    }
    return n;
  };
  auto check_lines = [&] {
    int n = 0;
    for (const auto& path : form_->pattern_view()->scene()->paths) {
      n += path.kind == pertrak::LineKind::Check;
    }
    return n;
  };
  EXPECT_EQ(fold_labels(), 0);
  EXPECT_FALSE(form_->marking_table()->bench_grid()->isVisibleTo(form_.get()));
  // Check lines belong to the bench figures, so their option cannot be chosen until those are on.
  EXPECT_FALSE(form_->actions().view_checks->isEnabled());
  form_->actions().view_bench->trigger();
  EXPECT_TRUE(form_->bench_view());
  // One angle for each of the three folds of a one-piece pattern. Check lines have their own
  // option and are still absent.
  EXPECT_EQ(fold_labels(), 3);
  EXPECT_EQ(check_lines(), 0);
  EXPECT_TRUE(form_->marking_table()->bench_grid()->isVisibleTo(form_.get()));
  EXPECT_EQ(form_->marking_table()->bench_grid()->item(0, 3)->text(), QStringLiteral("80.4° ВВЕРХ"));
  EXPECT_TRUE(form_->report_text()->toPlainText().contains(QStringLiteral("\n0–M: 63.4° ВВЕРХ;")));
  // The form's report label is as it was.
  EXPECT_FALSE(ui().LabelSpravka->text().contains(QStringLiteral("ВВЕРХ")));
  form_->actions().view_checks->trigger();
  EXPECT_GT(check_lines(), 8);
  dialogs_.save_as = QString::fromStdString((dir_ / "bench.dxf").string());
  form_->actions().save_dxf->trigger();
  EXPECT_NE(ScratchRead(dir_ / "bench.dxf").find("CHECK"), std::string::npos);
  dialogs_.save_as = QString::fromStdString((dir_ / "card").string());
  form_->actions().save_card->trigger();
  ASSERT_TRUE(fs::exists(dir_ / "card.pdf"));
  EXPECT_GT(fs::file_size(dir_ / "card.pdf"), 5000u);
  // Kept for the next run.
  TForm1 again(boxes_, nullptr, &dialogs_, settings_.get());
  EXPECT_TRUE(again.bench_view());
  EXPECT_TRUE(again.checks_view());
  EXPECT_TRUE(again.actions().view_bench->isChecked());
  form_->actions().view_bench->trigger();
  EXPECT_EQ(fold_labels(), 0);
  // Switching the bench figures off takes the check lines away as well, although their own option
  // was not touched.
  EXPECT_EQ(check_lines(), 0);
}

// «Деталь» puts the general transition's form in the form's place; it
// calculates, refuses a bad value at its field, and its result goes to
// the views, the table, the exports and the jobs.
TEST_F(WindowTest, GeneralTransitionFormCalculatesAndKeepsItsJob) {
  Start();
  FittingAction(*form_, "transition")->trigger();
  FittingPanel* general = form_->fitting_panel();
  ASSERT_NE(general, nullptr);
  ASSERT_TRUE(general->isVisible());
  EXPECT_FALSE(form_->form()->isVisible());
  EXPECT_TRUE(form_->piece_view()->general());
  EXPECT_TRUE(form_->piece_view()->general_current());  // the start-up piece reads

  // A text that is not a number leaves the drawn piece in the view but marks it as out of date, as
  // on the rectangular form.
  Param(general, "S")->setText("x");
  EXPECT_FALSE(form_->piece_view()->general_current());
  QApplication::setActiveWindow(form_.get());
  general->calculate_button()->click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "'x' is not a number.\r"
                                  "Поле S (толщина листа): введите число в миллиметрах, например 12.5.") << boxes_.shown[0].text.toStdString();
  // Here a text that cannot be read does take the focus to its field and marks it as refused; the
  // next change of the text removes the mark.
  EXPECT_TRUE(Param(general, "S")->hasFocus());
  EXPECT_TRUE(Param(general, "S")->property("refused").toBool());
  // Typed with a comma; the report below gives it as S 0.5.
  Param(general, "S")->setText("0,5");
  EXPECT_FALSE(Param(general, "S")->property("refused").toBool());
  Param(general, "top")->setText("d300");  // a circle
  Param(general, "seam")->setText("90");
  boxes_.shown.clear();
  general->calculate_button()->click();
  ASSERT_TRUE(boxes_.shown.empty()) << boxes_.shown[0].text.toStdString();
  const QString report = general->report()->toPlainText();
  EXPECT_TRUE(report.startsWith("Переход: низ 600x500, верх d300; A3 60; B3 -40; H 400; S 0.5;")) << report.toStdString();
  EXPECT_TRUE(report.contains("шов: 90°")) << report.toStdString();
  EXPECT_EQ(form_->report_text()->toPlainText(), report);
  ASSERT_TRUE(form_->marking_table()->table().has_value());
  EXPECT_EQ(form_->marking_table()->table()->marks.front().point, "н0");
  EXPECT_FALSE(general->calculate_button()->isEnabled());
  EXPECT_TRUE(form_->actions().save_card->isEnabled());

  // The DXF and the job of the general transition.
  dialogs_.save_as = QString::fromStdString((dir_ / "g.dxf").string());
  form_->actions().save_dxf->trigger();
  // The name is built from bottom, top, A3, B3, H and S in that order, with the circle as d300 and
  // the sign of B3 kept.
  EXPECT_EQ(dialogs_.proposed_, QDir::current().filePath("600x500xd300x60x-40x400x0.5.dxf"));
  EXPECT_GT(fs::file_size(dir_ / "g.dxf"), 10000u);
  dialogs_.save_as = QString::fromStdString((dir_ / "g.pertrak-job").string());
  form_->actions().save_job->trigger();
  std::ifstream job(dir_ / "g.pertrak-job");
  const std::string saved((std::istreambuf_iterator<char>(job)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("\"fitting\": \"transition\""), std::string::npos) << saved;  // a version 3 job
  EXPECT_NE(saved.find("\"top\": \"d300\""), std::string::npos) << saved;

  // Back to the rectangular form: the result goes; the job brings the
  // general form back, filled.
  FittingAction(*form_, "rect")->trigger();
  EXPECT_TRUE(form_->form()->isVisible());
  EXPECT_FALSE(general->isVisible());
  // Changing the fitting withdraws the result everywhere, so the table never shows marks of a
  // piece whose form is no longer there.
  EXPECT_FALSE(form_->marking_table()->table().has_value());
  EXPECT_FALSE(form_->piece_view()->general());
  // The job names its fitting, so opening it also switches the form and the menu's tick, without
  // the user choosing the fitting first.
  dialogs_.open = dialogs_.save_as;
  form_->actions().open_job->trigger();
  EXPECT_EQ(form_->document()->Info().id, "transition");
  EXPECT_TRUE(FittingAction(*form_, "transition")->isChecked());
  // The same panel pointer as before: the form was hidden, not destroyed, when the rectangular one
  // took its place, and is filled again from the job.
  EXPECT_EQ(Param(general, "top")->text(), "d300");
  EXPECT_EQ(Param(general, "seam")->text(), "90");
  EXPECT_TRUE(form_->status_bar()->currentMessage().startsWith("Задание: g.pertrak-job"));
  // Filling the form from a job changes its texts but must not count as an edit.
  EXPECT_FALSE(form_->status_bar()->currentMessage().contains("изменено"));
}

// A catalogue form whose texts make no result still proposes a file name
// for its job: the fitting's own.
TEST_F(WindowTest, JobOfAFormWithoutResultIsProposedUnderTheFittingsName) {
  Start();
  FittingAction(*form_, "transition")->trigger();
  FittingPanel* general = form_->fitting_panel();
  ASSERT_NE(general, nullptr);
  // With S unreadable, no name can be built from the values, so the fitting's id is proposed
  // instead.
  Param(general, "S")->setText("x");
  dialogs_.save_as = QString::fromStdString((dir_ / "unread.pertrak-job").string());
  form_->actions().save_job->trigger();
  EXPECT_EQ(dialogs_.proposed_, QDir::current().filePath("transition.pertrak-job"));
  Param(general, "S")->setText("0.5");
  form_->actions().save_job->trigger();
  // Calculate has not been pressed: texts that can be read are enough for a name built from the
  // values.
  EXPECT_EQ(dialogs_.proposed_, QDir::current().filePath("600x500xd300x60x-40x400x0.5.pertrak-job"));
}

}  // namespace

// One application serves all the tests in the program, so what belongs to the process, such as the
// default locale, the current folder and the clipboard, passes from one test to the next unless it
// is put back.
int main(int argc, char** argv) {
  // Qt picks its platform in the QApplication constructor, so the variable has to be set before
  // that line. Offscreen lets the tests run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Gives Qt replacements, in order of preference, for a font that is often not installed outside
  // Windows, so the text measurements in the tests do not rest on an arbitrary fallback.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
