// The window in English: «Вид → Язык / Language» says every text the
// window shows in English (its menus, form, tabs, tables, report and status
// bar, its own and the core's), keeps the choice between runs, and Russian
// comes back as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>
#include <set>
#include <string>

#include "app/connector_table_dialog.h"
#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/main_window.h"
#include "app/shop_options_dialog.h"
#include "app/window_language.h"
#include "input/connector.h"
#include "tests/catalogue_fields.h"
#include "tests/kept_messages.h"
#include "tests/cyrillic_text.h"
#include "tests/scratch_dir.h"
#include "tests/window_scratch.h"
#include "ui_Form1.h"

namespace {

using pertrak::Language;
using pertrak::testing::FittingAction;

// A point's name (н0, в12', a lone н or в) is the same in both languages.
QString WithoutPointNames(const QString& text) {
  // The look-around on both sides refuses a neighbouring letter, so н0 and в12' are removed while
  // the word "на" stays whole. Both the plain apostrophe and the prime sign count as part of a
  // name.
  static const QRegularExpression point(QStringLiteral("(?<!\\p{L})[нв]\\d*['′]*(?!\\p{L})"));
  QString rest = text;
  rest.remove(point);
  return rest;
}

// Every text a widget shows: its own, its tooltip and placeholder, a
// table's headers and cells, a list's items, a tab bar's titles.
void TextsOf(QWidget* w, std::vector<QString>& out) {
  // The checks below are separate tests, not a chain, and each cast gives null for a widget of
  // another kind. Empty and repeated texts may be pushed freely, as RussianIn filters them out.
  out.push_back(w->toolTip());
  if (auto* label = qobject_cast<QLabel*>(w)) out.push_back(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) out.push_back(button->text());
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    out.push_back(line->text());
    out.push_back(line->placeholderText());
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    out.push_back(plain->toPlainText());
    out.push_back(plain->placeholderText());
  }
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    // All the items, not just the current one, so a choice nobody has opened yet is checked as
    // well.
    for (int k = 0; k < box->count(); ++k) out.push_back(box->itemText(k));
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    for (int k = 0; k < tabs->count(); ++k) out.push_back(tabs->tabText(k));
  }
  if (auto* table = qobject_cast<QTableWidget*>(w)) {
    for (int c = 0; c < table->columnCount(); ++c) {
      // Qt gives null for a header or cell that was never set, hence the tests here and on the
      // cells.
      if (const QTableWidgetItem* head = table->horizontalHeaderItem(c)) {
        out.push_back(head->text());
        out.push_back(head->toolTip());
      }
      for (int r = 0; r < table->rowCount(); ++r) {
        if (const QTableWidgetItem* cell = table->item(r, c)) out.push_back(cell->text());
      }
    }
  }
  // This covers only the temporary message; labels placed in the status bar are widgets of their
  // own and are reached through the walk in RussianIn.
  if (auto* status = qobject_cast<QStatusBar*>(w)) out.push_back(status->currentMessage());
  // A catalogue fitting's schematic: the names and notes it draws.
  if (auto* drawn = qobject_cast<FittingSchematic*>(w); drawn != nullptr && drawn->scene()) {
    for (const pertrak::SceneLabel& label : drawn->scene()->labels) out.push_back(QString::fromStdString(label.text));
    for (const std::string& note : drawn->scene()->notes) out.push_back(QString::fromStdString(note));
    out.push_back(drawn->note());
  }
  if (auto* menu = qobject_cast<QMenu*>(w)) out.push_back(menu->title());
  // A child widget's window title is not displayed, so it is read only from a real window.
  if (w->isWindow()) out.push_back(w->windowTitle());
}

// Actions are not widgets, so a search for child widgets misses them. Submenus are followed to any
// depth.
void ActionTexts(const QList<QAction*>& actions, std::vector<QString>& out) {
  for (QAction* action : actions) {
    out.push_back(action->text());
    out.push_back(action->toolTip());
    if (QMenu* menu = action->menu()) {
      out.push_back(menu->title());
      ActionTexts(menu->actions(), out);
    }
  }
}

// The texts of `root` and all its widgets (and menus) that have a Russian
// word left, each once.
std::set<std::string> RussianIn(QWidget* root) {
  // The root is read separately because findChildren returns descendants only. It does not ask
  // whether they are visible, so hidden pages and panels are checked too.
  std::vector<QString> texts;
  TextsOf(root, texts);
  for (QWidget* w : root->findChildren<QWidget*>()) TextsOf(w, texts);
  // A dialog or panel without a menu bar gives null here and is judged by its widgets alone.
  if (auto* bar = root->findChild<QMenuBar*>()) ActionTexts(bar->actions(), texts);
  std::set<std::string> russian;
  for (const QString& text : texts) {
    // The text is judged without its point names but recorded whole, so a failure shows it as it
    // stands in the window: "н0-в1" passes, "Высота н0" is listed in full.
    if (pertrak::testing::HasCyrillic(WithoutPointNames(text).toStdString())) russian.insert(text.toStdString());
  }
  return russian;
}

// One text to a line, in quotation marks, for the failure messages.
std::string Listed(const std::set<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += "\n  «" + text + "»";
  return all;
}

// The tests switch language by triggering the menu's actions, as a user would, then read the texts
// back from the live widgets.
class WindowEnglishTest : public ::testing::Test {
 protected:
  void Start() {
    // The old form must be gone before the new one is built; assignment alone would construct the
    // second while the first was still alive. The scratch settings outlive both, which lets a
    // second Start stand for the next run of the program.
    form_.reset();
    form_ = std::make_unique<TForm1>(boxes_, nullptr, nullptr, scratch_.settings());
    form_->show();
    form_->FormActivate();
    QApplication::processEvents();
  }

  // A failed ASSERT in here ends only this helper, and the calling test carries on.
  void CalculateElbow() {
    FittingAction(*form_, "elbow")->trigger();
    FittingPanel* panel = form_->fitting_panel();
    ASSERT_NE(panel, nullptr);
    panel->calculate_button()->click();
    QApplication::processEvents();
    ASSERT_FALSE(panel->report()->toPlainText().isEmpty());
  }

  // form_ is built from the two members above it, so it is declared last and destroyed first.
  pertrak::testing::WindowScratch scratch_{"pertrak-window-english"};
  // Messages are collected in `shown` in the order they came, so a test can count them and read
  // their words.
  pertrak::testing::KeptMessages boxes_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowEnglishTest, TheStartUpFittingIsShownInEnglishWithoutARussianWord) {
  Start();
  // Calculated while still in Russian, so the switch has an existing report to make again and not
  // only captions to change.
  form_->ui().ButtonRaschetRazv->click();
  QApplication::processEvents();
  ASSERT_FALSE(form_->report_text()->toPlainText().isEmpty());
  // Confirms the Russian start; without it the English texts below would not prove that anything
  // switched.
  ASSERT_EQ(form_->menu_bar()->actions().front()->text(), "&Файл");
  form_->actions().english->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form_->language(), Language::English);
  EXPECT_TRUE(form_->actions().english->isChecked());
  EXPECT_EQ(form_->menu_bar()->actions().front()->text(), "&File");
  EXPECT_EQ(form_->ui().ButtonRaschetRazv->text(), "Calculate pattern");
  // The result shown is made again in English.
  EXPECT_EQ(form_->shop_options().language, Language::English);
  EXPECT_FALSE(form_->report_text()->toPlainText().isEmpty());
  const std::set<std::string> russian = RussianIn(form_.get());
  EXPECT_TRUE(russian.empty()) << "still in Russian:" << Listed(russian);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(WindowEnglishTest, TheElbowIsShownInEnglishWithoutARussianWord) {
  Start();
  // The other order from the test above: the language is changed first, and the elbow is opened
  // and calculated afterwards.
  form_->actions().english->trigger();
  CalculateElbow();
  const std::set<std::string> russian = RussianIn(form_.get());
  EXPECT_TRUE(russian.empty()) << "still in Russian:" << Listed(russian);
  // The panel is walked on its own too, so a failure here places the text in the fitting's form
  // and not elsewhere in the window.
  const std::set<std::string> in_shown_report = RussianIn(form_->fitting_panel());
  EXPECT_TRUE(in_shown_report.empty()) << "still in Russian:" << Listed(in_shown_report);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(WindowEnglishTest, SwitchingBackShowsTheRussianTextsAgain) {
  Start();
  // Run at once, so the report is captured before the language changes and can be compared in full
  // after the return.
  const QString russian_report = [&] {
    form_->ui().ButtonRaschetRazv->click();
    return form_->report_text()->toPlainText();
  }();
  const QString russian_label = form_->ui().LabelVvod->text();
  const QString russian_tip = form_->ui().EditH->toolTip();
  form_->actions().english->trigger();
  // The report and tooltip must differ in English, otherwise finding them equal after switching
  // back would prove nothing.
  EXPECT_NE(form_->report_text()->toPlainText(), russian_report);
  EXPECT_NE(form_->ui().EditH->toolTip(), russian_tip);
  form_->actions().russian->trigger();
  EXPECT_EQ(form_->language(), Language::Russian);
  EXPECT_EQ(form_->shop_options().language, Language::Russian);
  EXPECT_EQ(form_->report_text()->toPlainText(), russian_report);
  EXPECT_EQ(form_->ui().LabelVvod->text(), russian_label);
  EXPECT_EQ(form_->ui().EditH->toolTip(), russian_tip);
  EXPECT_EQ(form_->ui().ButtonRaschetRazv->text(), "Рассчитать развертку");
  EXPECT_EQ(form_->ui().ButtonFileSCR->text(), TForm1::kScriptButtonCaption);
  EXPECT_EQ(form_->menu_bar()->actions().front()->text(), "&Файл");
  EXPECT_EQ(form_->actions().view_schematic->text(), "Схема развертки");
  EXPECT_EQ(form_->actions().russian->text(), "Русский");
  EXPECT_EQ(form_->actions().english->text(), "English");
  // The catalogue's forms as well.
  CalculateElbow();
  // This pointer is used across both switches below, so the form has to change the panel's texts
  // in place; replacing the panel would leave it dangling.
  FittingPanel* panel = form_->fitting_panel();
  // Found by its object name and not checked for null, so renaming the label means changing it
  // here as well.
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("FittingTitle"))->text(),
            QString::fromStdString(form_->document()->Info().title));
  EXPECT_EQ(panel->calculate_button()->text(), "&Рассчитать развертку");
  EXPECT_TRUE(pertrak::testing::HasCyrillic(panel->report()->toPlainText().toStdString()));
  form_->actions().english->trigger();
  EXPECT_EQ(panel->calculate_button()->text(), "&Calculate pattern");
  form_->actions().russian->trigger();
  EXPECT_EQ(panel->calculate_button()->text(), "&Рассчитать развертку");
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("FittingTitle"))->text(),
            QString::fromStdString(form_->document()->Info().title));
}

TEST_F(WindowEnglishTest, TheLanguageIsKeptBetweenRuns) {
  Start();
  EXPECT_TRUE(form_->actions().russian->isChecked());
  form_->actions().english->trigger();
  form_.reset();
  // The language is held outside the form and would survive it. Putting it back to Russian means
  // the second form can be English only because it read the setting.
  SetWindowLanguage(Language::Russian);
  // Also shows that SetWindowLanguage alone leaves the stored choice untouched.
  EXPECT_EQ(scratch_.settings()->value(QStringLiteral("language")).toString(), "en");
  Start();
  EXPECT_EQ(form_->language(), Language::English);
  EXPECT_TRUE(form_->actions().english->isChecked());
  EXPECT_EQ(form_->menu_bar()->actions().front()->text(), "&File");
  EXPECT_EQ(form_->shop_options().language, Language::English);
  const std::set<std::string> russian = RussianIn(form_.get());
  EXPECT_TRUE(russian.empty()) << "still in Russian:" << Listed(russian);
}

TEST_F(WindowEnglishTest, TheOptionsAndConnectorDialogsAreEnglish) {
  Start();
  form_->actions().english->trigger();
  // Made without a parent, so the walks over the main form do not reach these dialogs; each is
  // built after the switch and searched by itself.
  ShopOptionsDialog options(form_->shop_options(), nullptr, OptionsOffer{});
  std::set<std::string> russian = RussianIn(&options);
  EXPECT_TRUE(russian.empty()) << "still in Russian:" << Listed(russian);
  ConnectorTableDialog table(pertrak::DefaultConnectors(), nullptr);
  russian = RussianIn(&table);
  // The table's own column of Russian titles stays Russian.
  std::erase_if(russian, [](const std::string& text) {
    // Only a text equal to a whole title is let through, so a Russian heading, button or tooltip
    // in the dialog is still reported.
    for (const pertrak::Connector& c : pertrak::DefaultConnectors()) {
      if (text == c.title_ru) return true;
    }
    return false;
  });
  EXPECT_TRUE(russian.empty()) << "still in Russian:" << Listed(russian);
  // Seven letters and the carriage return that ends the first line make the eight characters.
  EXPECT_EQ(AboutProgramText().left(8), "Pertrak\r");
  EXPECT_FALSE(pertrak::testing::HasCyrillic(AboutProgramText().toStdString()));
}

TEST_F(WindowEnglishTest, ARefusalIsSaidInEnglishWithItsField) {
  Start();
  form_->actions().english->trigger();
  // A height of 1 is refused by the start-up form, whose message names the field as "Field H"; the
  // catalogue panel below puts the parameter's name and a colon in front.
  form_->ui().EditH->setText("1");
  form_->ui().ButtonRaschetRazv->click();
  // ASSERT, because the next line reads the first message by its index.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].contains("Field H")) << boxes_.shown[0].toStdString();
  EXPECT_FALSE(pertrak::testing::HasCyrillic(boxes_.shown[0].toStdString())) << boxes_.shown[0].toStdString();
  FittingAction(*form_, "elbow")->trigger();
  pertrak::testing::Param(form_->fitting_panel(), "S")->setText("0");
  form_->fitting_panel()->calculate_button()->click();
  // The list is not cleared between the two refusals, so the second message is at index 1.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_TRUE(boxes_.shown[1].startsWith("S: ")) << boxes_.shown[1].toStdString();
  EXPECT_FALSE(pertrak::testing::HasCyrillic(boxes_.shown[1].toStdString())) << boxes_.shown[1].toStdString();
}

}  // namespace
