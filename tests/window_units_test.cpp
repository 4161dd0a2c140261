// The window in inches: «Вид → Единицы» makes every run in the unit chosen,
// writes the forms' lengths in it keeping the piece, labels them so, keeps
// the choice between runs; a job in inches opens in inches; the drawing's
// files are written in the result's unit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <string>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/main_window.h"
#include "app/parameter_form.h"
#include "app/shop_options_dialog.h"
#include "app/window_dialogs.h"
#include "app/window_language.h"
#include "app/window_units.h"
#include "input/input_check.h"
#include "tests/catalogue_fields.h"
#include "tests/kept_messages.h"
#include "tests/scratch_dir.h"
#include "tests/window_scratch.h"
#include "ui_Form1.h"

namespace {

using pertrak::Field;
using pertrak::LengthUnit;
using pertrak::testing::FittingAction;

// Answers the window's dialogs without opening any, so a test never waits on a modal box. Saving
// gets whatever path holds; opening gets an empty name, and printing and the options are declined.
class SaveTo : public WindowDialogs {
 public:
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return path; }
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
  bool SetUpPrinting(QWidget*, QPrinter&, bool&) override { return false; }
  bool EditShopOptions(QWidget*, pertrak::ShopOptions&) override { return false; }
  void ShowDescription(QWidget*, const QString&) override {}
  // A test sets this before each save it triggers. The job and the drawing both take their name
  // from it, so it has to change between the two.
  QString path;
};

// The start-up form's values in millimetres, as laid out.
constexpr double kStartUp[] = {500, 600, 200, 150, 80, 100, 300, 0.5};  // as kFormFields

// Each test builds its own window over scratch settings and drives it through its real actions,
// buttons and fields. Messages land in boxes_ instead of on screen, so a test can demand silence
// or read what was said.
class WindowUnitsTest : public ::testing::Test {
 protected:
  // Can be called twice in one test to imitate a second run. The old window is destroyed first,
  // because make_unique alone would build the new one while the old was still alive on the same
  // settings.
  void Start() {
    form_.reset();
    form_ = std::make_unique<TForm1>(boxes_, nullptr, &dialogs_, scratch_.settings());
    form_->show();
    form_->FormActivate();
    QApplication::processEvents();
  }
  QAction* Inches(int denominator) const {
    // Finds the menu action by its denominator, relying on the actions standing in the same order
    // as kInchRoundings. A denominator missing from that table gives null, and the callers use the
    // result unchecked, so pass only listed ones such as 8, 16 or 32.
    for (std::size_t k = 0; k < std::size(kInchRoundings); ++k) {
      if (kInchRoundings[k].denominator == denominator) return form_->actions().inches[k];
    }
    return nullptr;
  }
  QLineEdit* Edit(Field f) const { return FieldEditOf(form_->ui(), f); }
  pertrak::FittingFigures Calculated() {
    form_->ui().ButtonRaschetRazv->click();
    QApplication::processEvents();
    const pertrak::FittingResult* result = form_->document()->Result();
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. After a failure the caller goes on with default figures.
    EXPECT_NE(result, nullptr);
    return result != nullptr ? result->figures : pertrak::FittingFigures{};
  }

  pertrak::testing::WindowScratch scratch_{"pertrak-window-units"};
  pertrak::testing::KeptMessages boxes_;
  SaveTo dialogs_;
  // Declared last so that it is destroyed first: the window holds on to boxes_, dialogs_ and the
  // scratch settings, which must outlive it.
  std::unique_ptr<TForm1> form_;
};

// Compares figures directly whatever unit each result was made in, since they stay in millimetres.
// The areas get a tolerance 10,000 times wider, because a small error in a length is multiplied by
// the other side: 0.05 on a length allows 500 on an area.
void ExpectSameBlank(const pertrak::FittingFigures& a, const pertrak::FittingFigures& b, double mm) {
  EXPECT_NEAR(a.G1, b.G1, mm);
  EXPECT_NEAR(a.G2, b.G2, mm);
  EXPECT_NEAR(a.developed_area, b.developed_area, mm * 1e4);
  EXPECT_NEAR(a.blank_area, b.blank_area, mm * 1e4);
}

TEST_F(WindowUnitsTest, TheStartUpPieceTypedInInchesGivesTheSameBlank) {
  Start();
  const pertrak::FittingFigures in_mm = Calculated();
  ASSERT_GT(in_mm.G1, 0);
  form_->ui().ButtonNewRaschet->click();
  Inches(16)->trigger();
  EXPECT_EQ(form_->shop_options().unit, LengthUnit::Inches);
  for (std::size_t k = 0; k < std::size(kFormFields); ++k) {
    // Thirteen significant digits keep the piece practically exact: 300 mm becomes 11.81102362205.
    // That is why the blanks can be held to 1e-6 below, far tighter than after a switch of unit,
    // which writes rounded texts.
    const QString inches = QString::number(kStartUp[k] / 25.4, 'g', 13);
    Edit(kFormFields[k])->setText(inches);
  }
  EXPECT_EQ(Edit(Field::H)->text(), "11.81102362205");
  const pertrak::FittingFigures in_inches = Calculated();
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front().toStdString();
  EXPECT_EQ(form_->document()->Result()->unit, LengthUnit::Inches);
  ExpectSameBlank(in_inches, in_mm, 1e-6);
  EXPECT_FALSE(form_->report_text()->toPlainText().isEmpty());
  // The marking table's distances in inches too, under a title that says so.
  auto* table = form_->findChild<QTableWidget*>(QStringLiteral("MarkingTable"));
  ASSERT_NE(table, nullptr);
  // Row 1 is read below, so the test must stop here if the table is shorter.
  ASSERT_GT(table->rowCount(), 1);
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), QStringLiteral("Расстояние, дюймы"));
  EXPECT_TRUE(table->item(1, 3)->text().endsWith('"')) << table->item(1, 3)->text().toStdString();
}

TEST_F(WindowUnitsTest, TheFieldsTakeTheInchForms) {
  Start();
  Inches(16)->trigger();
  QLineEdit* h = Edit(Field::H);
  h->clear();
  // Typed key by key, because setText would bypass the field's filter on keystrokes, which is what
  // is being tested.
  QTest::keyClicks(h, "5'10 3/16\"");
  EXPECT_EQ(h->text(), "5'10 3/16\"");
  QLineEdit* b1 = Edit(Field::B1);
  b1->clear();
  QTest::keyClicks(b1, "23-5/8");
  EXPECT_EQ(b1->text(), "23-5/8");
  // In millimetres the filter is as before: digits and the point.
  form_->actions().millimetres->trigger();
  QLineEdit* s = Edit(Field::S);
  s->clear();
  QTest::keyClicks(s, "1-1/2'");
  // Of 1-1/2' the dash, the slash and the foot mark are dropped, leaving the digits 1, 1 and 2.
  EXPECT_EQ(s->text(), "112");
}

TEST_F(WindowUnitsTest, SwitchingTheUnitWritesTheTextsInItAndKeepsThePiece) {
  Start();
  EXPECT_TRUE(form_->actions().millimetres->isChecked());
  EXPECT_NE(form_->ui().EditH->toolTip().indexOf("мм"), -1);
  const pertrak::FittingFigures in_mm = Calculated();
  Inches(16)->trigger();
  EXPECT_TRUE(Inches(16)->isChecked());
  // 300 / 25.4 is 11.81102..., written to four places with the trailing zero dropped; the 0.5 mm
  // of S becomes 0.0197.
  EXPECT_EQ(Edit(Field::H)->text(), "11.811");
  EXPECT_EQ(Edit(Field::S)->text(), "0.0197");
  EXPECT_NE(form_->ui().EditH->toolTip().indexOf("дюйм"), -1);
  EXPECT_NE(form_->ui().LabelVvod->text().indexOf("дюйм"), -1);
  // The result shown is made again, of the same piece.
  ASSERT_NE(form_->document()->Result(), nullptr);
  EXPECT_EQ(form_->document()->Result()->unit, LengthUnit::Inches);
  // The tolerance is loose because the result is remade from the rounded texts: 0.0197 inches is
  // 0.50038 mm, not 0.5.
  ExpectSameBlank(form_->document()->Result()->figures, in_mm, 0.05);
  EXPECT_TRUE(boxes_.shown.empty());
  form_->actions().millimetres->trigger();
  // The way back starts from the rounded inch text, 11.811 * 25.4, so 300 does not return exactly.
  EXPECT_EQ(Edit(Field::H)->text(), "299.9994");
  EXPECT_EQ(form_->document()->Result()->unit, LengthUnit::Millimetres);
  // A whole number of 1/64" is written as a fraction.
  form_->ui().ButtonNewRaschet->click();
  Edit(Field::H)->setText("317.5");
  Inches(32)->trigger();
  // 317.5 / 25.4 is 12.5, or 800/64, so it becomes a fraction, while 11.811 above is no whole
  // number of 64ths and stays decimal.
  EXPECT_EQ(Edit(Field::H)->text(), "12-1/2");
  EXPECT_EQ(form_->shop_options().rounding.denominator, 32);

  // A catalogue form: its labels say the unit and its result is remade.
  FittingAction(*form_, "transition")->trigger();
  FittingPanel* panel = form_->fitting_panel();
  ASSERT_NE(panel, nullptr);
  auto* bottom = panel->findChild<QLineEdit*>(QStringLiteral("Param_bottom"));
  auto* height = panel->findChild<QLineEdit*>(QStringLiteral("Param_H"));
  EXPECT_EQ(bottom->text(), "23.622x19.685");
  EXPECT_EQ(height->text(), "15.748");
  bool labelled = false;
  for (QLabel* label : panel->findChildren<QLabel*>()) {
    // The ampersand marking a label's shortcut key is removed from a copy of the text before
    // comparing; one matching label is enough.
    labelled |= label->text().remove(QLatin1Char('&')) == "H, дюйм";
  }
  EXPECT_TRUE(labelled);
  panel->calculate_button()->click();
  ASSERT_NE(form_->document()->Result(), nullptr);
  const double g1 = form_->document()->Result()->figures.G1;
  form_->actions().millimetres->trigger();
  EXPECT_EQ(height->text(), "399.9992");
  ASSERT_NE(form_->document()->Result(), nullptr);
  EXPECT_EQ(form_->document()->Result()->unit, LengthUnit::Millimetres);
  // Much tighter than the first switch: 15.748 inches is exactly 399.9992 mm, so going back to
  // millimetres loses nothing.
  EXPECT_NEAR(form_->document()->Result()->figures.G1, g1, 1e-6);
  EXPECT_FALSE(panel->report()->toPlainText().isEmpty());
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front().toStdString();
}

TEST_F(WindowUnitsTest, TheUnitIsKeptBetweenRunsAndNewFillsTheDefaultsInIt) {
  Start();
  Inches(32)->trigger();
  form_.reset();
  // The unit is also held outside the window. Putting it back to millimetres after the window is
  // gone means the next Start can get inches only from the settings.
  SetWindowUnits(LengthUnit::Millimetres, {});
  EXPECT_EQ(scratch_.settings()->value(QStringLiteral("units")).toString(), "in");
  EXPECT_EQ(scratch_.settings()->value(QStringLiteral("fraction")).toString(), "32");
  Start();
  EXPECT_EQ(form_->shop_options().unit, LengthUnit::Inches);
  EXPECT_EQ(form_->shop_options().rounding.denominator, 32);
  EXPECT_TRUE(Inches(32)->isChecked());
  EXPECT_EQ(Edit(Field::H)->text(), "11.811");
  EXPECT_EQ(Edit(Field::A1)->text(), "19.685");
  // Any value other than the default will do; it shows that the new job really refills the field.
  Edit(Field::H)->setText("12");
  form_->actions().new_job->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Edit(Field::H)->text(), "11.811");
  form_->actions().english->trigger();
  FittingAction(*form_, "mitre")->trigger();
  // The letter in front of the size stays and only the number is converted: 400 mm is 15.748
  // inches.
  EXPECT_EQ(form_->fitting_panel()->findChild<QLineEdit*>(QStringLiteral("Param_section"))->text(), "d15.748");
  bool labelled = false;
  for (QLabel* label : form_->fitting_panel()->findChildren<QLabel*>()) {
    labelled |= label->text().remove(QLatin1Char('&')) == "H, in";
  }
  EXPECT_TRUE(labelled);
}

TEST_F(WindowUnitsTest, AJobInInchesOpensInInchesAndOneInMillimetresBackInMillimetres) {
  Start();
  const std::filesystem::path inches = scratch_.dir() / "inches.pertrak-job";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // window opens it.
  std::ofstream(inches, std::ios::binary)
      << R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "units": "in", "fraction": "1/8",)"
      << R"( "parameters": {"H": "12-1/2", "S": "0.02", "A1": "20", "B1": "24", "A2": "8", "B2": "6",)"
      << R"( "A3": "3", "B3": "4"}, "options": {}})";
  ASSERT_TRUE(form_->OpenJobFile(inches.string()));
  EXPECT_EQ(form_->shop_options().unit, LengthUnit::Inches);
  EXPECT_EQ(form_->shop_options().rounding.denominator, 8);
  EXPECT_TRUE(Inches(8)->isChecked());
  EXPECT_EQ(Edit(Field::H)->text(), "12-1/2");
  const pertrak::FittingFigures figures = Calculated();
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front().toStdString();
  EXPECT_GT(figures.G1, 0);
  // Saved, it keeps the unit.
  dialogs_.path = QString::fromStdString((scratch_.dir() / "saved.pertrak-job").string());
  form_->actions().save_job->trigger();
  const std::string saved = pertrak::testing::ScratchDir::Read(scratch_.dir() / "saved.pertrak-job");
  EXPECT_NE(saved.find("\"units\": \"in\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"12-1/2\""), std::string::npos) << saved;
  // The drawing's files in inches.
  dialogs_.path = QString::fromStdString((scratch_.dir() / "piece.dxf").string());
  form_->actions().save_dxf->trigger();
  const std::string dxf = pertrak::testing::ScratchDir::Read(scratch_.dir() / "piece.dxf");
  // The variable's name, its group code and its value stand on three successive lines, so the
  // value is at index 2.
  const QStringList header =
      QString::fromStdString(dxf.substr(dxf.find("$INSUNITS"), 40)).split(QLatin1Char('\n'));
  ASSERT_GE(header.size(), 3);
  EXPECT_EQ(header[2].trimmed(), "1");  // inches

  const std::filesystem::path mm = scratch_.dir() / "mm.pertrak-job";
  // This job names no unit, and the window is still in inches when it opens. It must be read as
  // millimetres, with H taken as written and the absent bottom filled from the defaults.
  std::ofstream(mm, std::ios::binary) << R"({"format": "pertrak-job", "version": 3, "fitting": "transition",)"
                                      << R"( "parameters": {"H": "333"}, "options": {}})";
  form_->ui().ButtonNewRaschet->click();
  ASSERT_TRUE(form_->OpenJobFile(mm.string()));
  EXPECT_EQ(form_->shop_options().unit, LengthUnit::Millimetres);
  EXPECT_TRUE(form_->actions().millimetres->isChecked());
  EXPECT_EQ(form_->fitting_panel()->findChild<QLineEdit*>(QStringLiteral("Param_H"))->text(), "333");
  EXPECT_EQ(form_->fitting_panel()->findChild<QLineEdit*>(QStringLiteral("Param_bottom"))->text(), "600x500");
}

TEST_F(WindowUnitsTest, ATextThatIsNoLengthInInchesIsRefusedNamingItsField) {
  Start();
  Inches(16)->trigger();
  Edit(Field::B2)->setText("3/4/5");
  form_->ui().ButtonRaschetRazv->click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].indexOf("B2"), -1) << boxes_.shown[0].toStdString();
  EXPECT_EQ(form_->document()->Result(), nullptr);
  // Emptied so that the count of one below belongs to the second attempt alone.
  boxes_.shown.clear();
  form_->actions().english->trigger();
  form_->ui().ButtonRaschetRazv->click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].startsWith("B2")) << boxes_.shown[0].toStdString();
  EXPECT_NE(boxes_.shown[0].indexOf("inches"), -1) << boxes_.shown[0].toStdString();
}

// The options dialog's widths and sheet are typed in the window's unit
// and kept in millimetres: in inches the forms of a length in inches,
// shown with the mark; in millimetres as before.
TEST_F(WindowUnitsTest, TheOptionsDialogTakesItsWidthsInTheWindowsUnit) {
  Start();
  Inches(16)->trigger();
  pertrak::ShopOptions kept;
  kept.bottom = 25.4;
  kept.sheet = pertrak::SheetSize{1219.2, 2438.4};
  // The same kept options go to both dialogs in this test, yet one shows inches and the other
  // millimetres: the unit comes from the window's current choice, not from the argument.
  ShopOptionsDialog dialog(kept);
  EXPECT_EQ(dialog.bottom()->text(), QStringLiteral("1\""));
  struct Typed {
    const char* text;
    double mm;
  };
  // Selecting everything lets the first key replace the old text, mark included. interpretText
  // then makes the box take in what was typed, as leaving it would.
  const auto type = [](QDoubleSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    box->interpretText();
  };
  // Each width is the inch value times 25.4: 3/8 gives 9.525, and 1' is 12 inches or 304.8. The
  // 0.3937 must come out as 9.99998, not rounded to 10.
  for (const Typed& t : {Typed{"3/8", 9.525}, Typed{"1-1/4\"", 31.75}, Typed{"0.3937", 9.99998}, Typed{"1'", 304.8}}) {
    type(dialog.top(), QString::fromUtf8(t.text));
    EXPECT_NEAR(dialog.Options().top, t.mm, 1e-9) << t.text;
  }
  // A text that is no length in inches is not taken: the width stays.
  type(dialog.top(), QStringLiteral("3/"));
  // 304.8 is left from the last entry of the loop above, so that entry must stay last.
  EXPECT_NEAR(dialog.Options().top, 304.8, 1e-9);
  const pertrak::ShopOptions chosen = dialog.Options();
  // Compared exactly: a width nobody touched must come back unchanged by its showing in inches.
  EXPECT_EQ(chosen.bottom, 25.4);
  ASSERT_TRUE(chosen.sheet);
  EXPECT_NEAR(chosen.sheet->width, 1219.2, 1e-9);
  EXPECT_NEAR(chosen.sheet->height, 2438.4, 1e-9);
  // In millimetres, as before.
  form_->actions().millimetres->trigger();
  ShopOptionsDialog in_mm(kept);
  EXPECT_EQ(in_mm.bottom()->text(), QStringLiteral("25.40 мм"));
  type(in_mm.top(), QStringLiteral("12,5"));
  // The comma is accepted as the decimal sign, although the box itself writes a point.
  EXPECT_EQ(in_mm.Options().top, 12.5);
}

}  // namespace
