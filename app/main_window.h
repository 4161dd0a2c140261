// TForm1, the one window. Its top left holds the form as laid out: eight
// dimension fields on the drawing of the piece, the Calculate, script file,
// new calculation and About buttons, the pattern pictures with the blank
// size, and the report. Above it sits the menu bar; to its right the view
// (the schematic picture, the pattern to scale or the piece in 3D) and
// below it the marking table and the report take the rest of the window,
// which grows; a status bar says which job is open.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/message_boxes.h"
#include "app/window_dialogs.h"
#include "app/window_menus.h"
#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "export/job_file.h"
#include "output/general_report.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/file_write.h"
#include "output/pattern_scene.h"
#include "export/pdf_export.h"

namespace Ui {
class TForm1;
}
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QScrollArea;
class QSettings;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class MarkingTableView;
class PatternView;
class PictureBox;
class PieceView3D;
class WindowSettings;
class WindowFrame;
class RectResult;
class JobKeeper;
class CatalogueForms;
class ResultFiles;
struct ResultSource;
class FittingPanel;
class FittingSchematic;
class FittingDocument;

// The eight fields in the form's own order.
inline constexpr pertrak::Field kFormFields[] = {
    pertrak::Field::A1, pertrak::Field::B1, pertrak::Field::A2, pertrak::Field::B2,
    pertrak::Field::A3, pertrak::Field::B3, pertrak::Field::H,  pertrak::Field::S};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  enum class View { Schematic, Pattern, Piece3D };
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
  View view() const { return view_; }
  PatternView* pattern_view() const { return pattern_view_; }
  PieceView3D* piece_view() const { return piece_view_; }
  QPlainTextEdit* shop_report() const { return shop_report_; }
  QLabel* shop_blanks() const { return shop_blanks_; }
  MarkingTableView* marking_table() const { return marking_table_; }
  QPlainTextEdit* report_text() const { return report_text_; }
  QStatusBar* status_bar() const { return status_bar_; }
  // The shop options in force, in one line under the form.
  QLabel* shop_line() const { return shop_line_; }
  const pertrak::ShopOptions& shop_options() const { return shop_options_; }
  const std::string& OsmodeRestore() const { return osmode_restore_; }

  // The fitting chosen from the catalogue, among what the window shows.
  FittingDocument* document() const { return document_; }
  // The form of the fitting shown, where it is made from the catalogue
  // (null for the start-up form).
  FittingPanel* fitting_panel() const;

  // Menu handlers.
  void ShowView(View view);
  // «Деталь»: the form of the catalogue's fitting at `index` in the form's
  // place (the start-up form for the fitting laid out by hand, which has
  // no schematic of its own); each form's result comes back with it.
  void ShowFitting(int index);
  // The general form's Calculate and New buttons.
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
  bool bench_view() const { return bench_view_; }
  bool checks_view() const { return checks_view_; }
  void PrintClick();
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

  static const QString kAboutText;
  static const QString kScriptButtonCaption;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  MenuHandlers Handlers();
  QLineEdit* FieldEditOf(pertrak::Field field) const;
  pertrak::FieldTexts ReadFields() const;
  // Remakes the result on screen from the texts it was made of.
  void Recalculate();
  void UpdatePiece3D();
  void UpdateStatus();
  // The job the form and the options hold now.
  pertrak::Job CurrentJob() const;
  // Whether a result is shown, its files' name, and its template.
  bool HasResult() const;
  // Whether the fitting shown is not the one of the start-up form.
  bool General() const;
  std::string ResultName() const;
  pertrak::PdfContent ResultPdfContent() const;
  // The general form's fields changed: its 3D view and the status follow.
  void GeneralChanged();
  // Makes the general transition's result from the form's texts through
  // the document and shows it; a failure leaves the window as it was and
  // says why.
  void ShowGeneral();
  // The document's result of the fitting shown, in the views, the table
  // and the report.
  void ShowDocumentResult();
  // The fields of the form at `index` changed: the document, its
  // schematic in the view and the 3D view follow.
  void PanelTextsChanged(int index);
  // Every catalogue form's result dropped and its fields opened.
  void ClearPanels();
  // The options in force; `remember` keeps them for later runs (a job's
  // own options are not kept).
  void SetShopOptions(const pertrak::ShopOptions& options, bool remember = true);
  // Saves the job under a name the user chooses, or, with `to_open_job`,
  // into the open job's file when there is one; true when saved.
  bool SaveJob(bool to_open_job);
  // Whether the form or the options differ from the job as opened or saved.
  bool JobChanged() const;
  bool MaySetJobAside();
  // The views, the table and «Расчет» emptied, whichever form is shown.
  void ClearViews();
  void BlockGeneralCalculate();
  // The drawing of the current result, as every file has it.
  pertrak::PatternScene CurrentScene() const;
  // What the result's files are made of.
  ResultSource Source();

  std::unique_ptr<Ui::TForm1> ui_;
  MessageBoxes& boxes_;
  std::unique_ptr<WindowDialogs> own_dialogs_;
  WindowDialogs* dialogs_;
  std::unique_ptr<QSettings> own_settings_;
  std::unique_ptr<WindowSettings> settings_;
  std::unique_ptr<WindowFrame> frame_;  // the view, the tabs and the bars around the form
  QWidget* form_ = nullptr;
  QLabel* shop_line_ = nullptr;
  WindowMenus* menus_ = nullptr;
  View view_ = View::Schematic;
  QStackedWidget* views_ = nullptr;
  PictureBox* schematic_ = nullptr;
  PatternView* pattern_view_ = nullptr;
  PieceView3D* piece_view_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  MarkingTableView* marking_table_ = nullptr;
  QPlainTextEdit* report_text_ = nullptr;
  QPlainTextEdit* shop_report_ = nullptr;
  QStackedWidget* report_stack_ = nullptr;  // «Расчет»: the report or the shop report
  QLabel* shop_blanks_ = nullptr;
  QStatusBar* status_bar_ = nullptr;
  pertrak::ShopOptions shop_options_;
  bool activated_ = false;
  bool calculate_blocked_ = false;  // no settings file
  std::string osmode_restore_;
  bool bench_view_ = false, checks_view_ = false;
  // The start-up form's result.
  std::unique_ptr<RectResult> rect_;
  // The files the result on screen makes.
  std::unique_ptr<ResultFiles> files_;
  // The open job.
  std::unique_ptr<JobKeeper> jobs_;
  // Both forms' texts at start-up, which a new job starts from.
  pertrak::FieldTexts startup_texts_;
  // The catalogue's fittings: the document holding each one's texts and
  // result, and the forms made from the catalogue in the form's place.
  FittingDocument* document_ = nullptr;
  std::unique_ptr<CatalogueForms> forms_;
};
