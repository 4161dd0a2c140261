// TForm1, the one window. Its top left holds the form as laid out: eight
// dimension fields on the drawing of the piece, the Calculate, script file,
// new calculation and About buttons, the pattern pictures with the blank
// size, and the report. Above it sits the menu bar; to its right the view
// (the schematic picture, the pattern to scale or the piece in 3D) and
// below it the marking table and the report take the rest of the window,
// which grows; a status bar says which job is open. The window keeps the
// form and its handlers; what they do is the control's and the job
// actions', over the document that holds every fitting's texts and result.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/message_boxes.h"
#include "app/rect_fields.h"
#include "app/window_control.h"
#include "app/window_dialogs.h"
#include "app/window_menus.h"
#include "input/shop_options.h"

namespace Ui {
class TForm1;
}
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QSettings;
class QStatusBar;
class MarkingTableView;
class PatternView;
class PieceView3D;
class WindowSettings;
class WindowFrame;
class JobActions;
class FittingPanel;
class FittingDocument;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  using View = WindowView;
  using Actions = WindowActions;

  // `boxes` shows (or, in tests, records) every box; the settings file is
  // looked up in the current directory. `dialogs` asks for file names,
  // printing and options (Qt's own dialogs when null); `settings` keeps
  // the view, the shop options, the window's place and the recent jobs
  // between runs (the program's own settings when null).
  explicit TForm1(MessageBoxes& boxes, QWidget* parent = nullptr,
                  WindowDialogs* dialogs = nullptr, QSettings* settings = nullptr);
  ~TForm1() override;

  Ui::TForm1& ui() { return *ui_; }
  QWidget* form() const { return form_; }
  QMenuBar* menu_bar() const;
  const Actions& actions() const;
  View view() const { return control_->view(); }
  PatternView* pattern_view() const;
  PieceView3D* piece_view() const;
  QPlainTextEdit* shop_report() const;
  QLabel* shop_blanks() const;
  MarkingTableView* marking_table() const;
  QPlainTextEdit* report_text() const;
  QStatusBar* status_bar() const;
  // The shop options in force, in one line under the form.
  QLabel* shop_line() const;
  const pertrak::ShopOptions& shop_options() const { return control_->options(); }
  const std::string& OsmodeRestore() const { return control_->osmode_restore(); }

  // The fitting chosen from the catalogue, among what the window shows.
  FittingDocument* document() const { return document_; }
  // The form of the fitting shown, where it is made from the catalogue
  // (null for the start-up form).
  FittingPanel* fitting_panel() const { return control_->Panel(); }

  // Menu handlers.
  void ShowView(View view);
  // «Деталь»: the form of the catalogue's fitting at `index` in the form's
  // place (the start-up form for the fitting laid out by hand, which has
  // no schematic of its own); each form's result comes back with it.
  void ShowFitting(int index);
  // The catalogue form's Calculate and New buttons.
  void GeneralCalculateClick();
  void GeneralNewClick();
  void OpenJobClick();
  // Opens the job at `path`: fills the fields and the options and goes back
  // to input. A damaged or foreign file changes nothing and says why.
  bool OpenJob(const QString& path);
  // The same for a path given as the system's bytes (the command line's).
  bool OpenJobFile(const std::string& path);
  void SaveJobClick();
  // «Новое задание»: the start-up texts and the options kept between runs.
  void NewJobClick();
  void SaveDxfClick();
  void SaveSvgClick();
  void SavePdfClick();
  void SaveMarksClick();
  void SaveCardClick();
  // Shows the fold angles and check dimensions (and the checks on the
  // drawing) with every result, and keeps the choice between runs.
  void SetBenchView(bool bench, bool checks);
  bool bench_view() const { return control_->bench_view(); }
  bool checks_view() const { return control_->checks_view(); }
  void PrintClick();
  // «Вид → Язык / Language»: the window's texts, Qt's own and the result
  // shown said again in `language`, which is kept between runs.
  void SetLanguage(pertrak::Language language);
  pertrak::Language language() const;
  // «Вид → Единицы»: lengths typed in millimetres or in inches, printed to
  // `rounding`; the forms' texts are written in the unit, keeping the
  // piece, and the choice is kept between runs.
  void SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding);
  void ShopOptionsClick();
  void DescriptionClick();

  // Handlers.
  void FormActivate();
  void ButtonRaschetRazvClick();
  void ButtonFileSCRClick();
  void ButtonNewRaschetClick();
  void ButtonAboutProgramClick();
  // The key filter of the eight fields: the typed character is kept,
  // replaced or replaced by character 0 (dropped).
  void EditA1KeyPress(char& key);
  void EditB1KeyPress(char& key);
  void EditA2KeyPress(char& key);
  void EditB2KeyPress(char& key);
  void EditA3KeyPress(char& key);
  void EditB3KeyPress(char& key);
  void EditHKeyPress(char& key);
  void EditSKeyPress(char& key);

  // As the window starts, in Russian; AboutProgramText() is the
  // window's language's.
  static const QString kAboutText;
  static const QString kScriptButtonCaption;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  MenuHandlers Handlers();
  // The form's own labels and buttons in the window's language.
  void RelabelForm();
  // Runs a handler's body, showing what goes wrong in a box.
  void Run(const std::function<void()>& body);

  std::unique_ptr<Ui::TForm1> ui_;
  MessageBoxes& boxes_;
  std::unique_ptr<WindowDialogs> own_dialogs_;
  WindowDialogs* dialogs_;
  std::unique_ptr<QSettings> own_settings_;
  std::unique_ptr<WindowSettings> settings_;
  QWidget* form_ = nullptr;
  WindowMenus* menus_ = nullptr;
  // The fittings' texts and results.
  FittingDocument* document_ = nullptr;
  // The view, the tabs and the bars around the form.
  std::unique_ptr<WindowFrame> frame_;
  // What the handlers do.
  std::unique_ptr<WindowControl> control_;
  std::unique_ptr<JobActions> jobs_;
  bool activated_ = false;
};
