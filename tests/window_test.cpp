// The window on Qt's offscreen platform, driven as a user would, with the
// boxes recorded instead of shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "tests/scratch_dir.h"
#include "ui_Form1.h"

namespace {

namespace fs = std::filesystem;

struct Box {
  enum Kind { Information, Error } kind;
  QString text;
};

class RecordingBoxes : public MessageBoxes {
 public:
  void Information(const QString& message) override {
    shown.push_back({Box::Information, message});
  }
  void Error(const QString& message) override {
    shown.push_back({Box::Error, message});
  }
  std::vector<Box> shown;
};

const QString kSide = QStringLiteral("Необходимо увеличить сторону\rпрямоугольного сечения!");

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
  }
  void TearDown() override {
    form_.reset();
    QDir::setCurrent(previous_);
  }

  // Starts the window as the program does, with or without a settings file.
  void Start(const char* settings = "4133\r\n") {
    if (settings != nullptr) {
      std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << settings;
    }
    form_ = std::make_unique<TForm1>(boxes_);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->FormActivate();
    QApplication::processEvents();
  }

  Ui::TForm1& ui() { return form_->ui(); }
  QList<QLineEdit*> Fields() {
    return {ui().EditH, ui().EditS, ui().EditA1, ui().EditA2,
            ui().EditB1, ui().EditB2, ui().EditA3, ui().EditB3};
  }
  // A click that leaves the focus where it is, so that the tests see where
  // the handler puts it.
  void Click(QPushButton* button) { button->click(); }

  void ExpectInputState() {
    for (QLineEdit* f : Fields()) EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_TRUE(ui().ButtonRaschetRazv->isEnabled());
    EXPECT_FALSE(ui().ButtonFileSCR->isEnabled());
    EXPECT_FALSE(ui().ButtonNewRaschet->isEnabled());
    EXPECT_TRUE(ui().ButtonAboutProgram->isEnabled());
    EXPECT_FALSE(ui().ImageRazv1->isVisible());
    EXPECT_FALSE(ui().ImageRazv2->isVisible());
  }
  void ExpectCalculatedState() {
    for (QLineEdit* f : Fields()) EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_FALSE(ui().ButtonRaschetRazv->isEnabled());
    EXPECT_TRUE(ui().ButtonFileSCR->isEnabled());
    EXPECT_TRUE(ui().ButtonNewRaschet->isEnabled());
    EXPECT_TRUE(ui().LabelG1->isVisible());
    EXPECT_TRUE(ui().LabelG2->isVisible());
    EXPECT_TRUE(ui().LabelSpravka->isVisible());
  }

  pertrak::testing::ScratchDir dir_{"pertrak-window"};
  QString previous_;
  RecordingBoxes boxes_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, StartsWithTheSettingsLineAndTheFocusInH) {
  Start("35\r\n4133\r\n");
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(form_->OsmodeRestore(), "35");
  EXPECT_EQ(form_->objectName(), "Form1");
  EXPECT_EQ(form_->windowTitle(), "Pertrak");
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
  EXPECT_EQ(ui().EditH->selectedText(), "300");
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
  for (QLineEdit* f : Fields()) EXPECT_TRUE(f->isEnabled());
  // The file read once at start-up: creating it now changes nothing.
  std::ofstream(dir_ / "Kiv_ini.txt") << "1\r\n";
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
  const QString name = "300x0.5x500x600x200x150x80x100.scr";
  EXPECT_EQ(ui().ButtonFileSCR->text(), QStringLiteral("Файл  \"") + name + "\"");
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  EXPECT_TRUE(content.startsWith("_osmode\r\n0\r\n_pline\r\n0,0\r\n454.7383,390.9568\r\n"));
  EXPECT_TRUE(content.endsWith("_osmode\r\n4133\r\n"));

  ui().EditH->setText("");  // disabled fields take no input; texts are kept
  Click(ui().ButtonNewRaschet);
  ExpectInputState();
  EXPECT_EQ(ui().ButtonFileSCR->text(), TForm1::kScriptButtonCaption);
  EXPECT_FALSE(ui().LabelG1->isVisible());
  EXPECT_FALSE(ui().LabelSpravka->isVisible());
  EXPECT_EQ(ui().EditA1->text(), "500");

  ui().EditH->setText("300");
  Click(ui().ButtonRaschetRazv);
  ExpectCalculatedState();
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
  ui().EditB1->setText("499");
  ui().EditH->setFocus();
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Information);
  EXPECT_EQ(boxes_.shown[0].text, kSide);
  EXPECT_EQ(QApplication::focusWidget(), ui().EditB1);
  ExpectInputState();
  EXPECT_TRUE(ui().LabelG1->text().isEmpty());
}

TEST_F(WindowTest, TextThatIsNotANumberShowsTheErrorBox) {
  Start();
  ui().EditA1->setText("12,5");
  ui().EditS->setFocus();
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  EXPECT_EQ(ErrorBoxText(boxes_.shown[0].text),
            "'12,5' is not a valid floating point value.");
  EXPECT_EQ(QApplication::focusWidget(), ui().EditS);
  ExpectInputState();
}

TEST_F(WindowTest, FailedGeometryLeavesTheWindowAsItWas) {
  Start();
  Click(ui().ButtonRaschetRazv);
  Click(ui().ButtonNewRaschet);
  const QString report = ui().LabelSpravka->text();
  for (auto [edit, text] : {std::pair{ui().EditA1, "2e154"}, {ui().EditB1, "2e154"},
                            {ui().EditA2, "1e154"}, {ui().EditB2, "1e154"},
                            {ui().EditA3, "0"}, {ui().EditB3, "0"}}) {
    edit->setText(text);
  }
  Click(ui().ButtonRaschetRazv);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  EXPECT_EQ(boxes_.shown[0].text, "Floating point overflow");
  ExpectInputState();
  EXPECT_EQ(ui().LabelSpravka->text(), report);
}

TEST_F(WindowTest, KeyFilterDropsAllButDigitsPointAndBackspace) {
  Start();
  QLineEdit* h = ui().EditH;
  h->setFocus();
  h->deselect();
  h->setCursorPosition(3);
  QTest::keyClicks(h, "a,- +e");
  EXPECT_EQ(h->text(), "300");
  QTest::sendKeyEvent(QTest::Click, h, Qt::Key_unknown, QStringLiteral("ж"),
                      Qt::NoModifier);
  QTest::keyClick(h, Qt::Key_Return);
  EXPECT_EQ(h->text(), "300");
  QTest::keyClick(h, Qt::Key_Backspace);
  QTest::keyClicks(h, ".5");
  EXPECT_EQ(h->text(), "30.5");
  // Shortcuts keep their effect: select all, then type over it; undo.
  QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(h, "7");
  EXPECT_EQ(h->text(), "7");
  QTest::keyClick(h, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h->text(), "30.5");
}

TEST_F(WindowTest, TabOrderSelectsEveryFieldButB2) {
  Start();
  const QList<QWidget*> order = {ui().EditS, ui().EditA1, ui().EditA2, ui().EditB1,
                                 ui().EditB2, ui().EditA3, ui().EditB3,
                                 ui().ButtonRaschetRazv, ui().ButtonAboutProgram,
                                 ui().EditH};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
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
  fs::permissions(target, fs::perms::owner_read);
  Click(ui().ButtonFileSCR);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, Box::Error);
  EXPECT_TRUE(boxes_.shown[0].text.contains("Permission denied"));
  EXPECT_EQ(ui().ButtonFileSCR->text(), TForm1::kScriptButtonCaption);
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
  EXPECT_TRUE(ui().LabelZZZ->isVisible());
  EXPECT_FALSE(ui().LabelZZZ->text().isEmpty());
}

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
