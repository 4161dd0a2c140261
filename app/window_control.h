// What the window does, apart from its widgets' events: which fitting's
// form is shown and the result it has, the options and the bench's view
// in force, the views and the status bar following them, and the files
// the result makes. Every fitting's texts and result live in the
// document; the start-up form and the catalogue's forms show them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <string>

#include "export/job_file.h"
#include "export/pdf_export.h"
#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/pattern_scene.h"

namespace Ui {
class TForm1;
}
class QWidget;
class CatalogueForms;
class FittingDocument;
class FittingPanel;
class JobKeeper;
class MessageBoxes;
class RectResult;
class ResultFiles;
class WindowDialogs;
class WindowFrame;
class WindowMenus;
class WindowSettings;

enum class WindowView { Schematic, Pattern, Piece3D };

class WindowControl {
  Q_DECLARE_TR_FUNCTIONS(WindowControl)

 public:
  // Everything it is given belongs to the window `window`.
  WindowControl(QWidget* window, Ui::TForm1& ui, MessageBoxes& boxes, WindowDialogs& dialogs,
                WindowSettings& settings, WindowMenus& menus, WindowFrame& frame, FittingDocument& document);
  ~WindowControl();

  WindowView view() const { return view_; }
  const pertrak::ShopOptions& options() const { return options_; }
  const std::string& osmode_restore() const { return osmode_restore_; }
  const pertrak::FieldTexts& startup_texts() const { return startup_texts_; }
  ResultFiles& files() { return *files_; }
  JobKeeper& jobs() { return *jobs_; }

  // Whether the fitting shown has a form made from the catalogue, and
  // that form (null for the start-up form).
  bool General() const;
  FittingPanel* Panel() const;

  void ShowView(WindowView view);
  // The form of the catalogue's fitting at `index` in the form's place,
  // with the result it had, remade with the options in force.
  void ShowFitting(int index);
  // Reads the settings file once: without it Calculate is off on every
  // form, which says why, and the box says so (a SilentAbort follows).
  void ReadSettingsFile();

  // The start-up form's Calculate: a refused field says why in a box and
  // keeps the focus, a failure leaves the window as it was.
  void CalculateRect();
  // Writes the result's script file beside the program; the script
  // button then names it.
  void WriteScript();
  // The start-up form back to input.
  void NewRect();
  // The catalogue form's Calculate and New.
  void CalculateGeneral();
  void NewGeneral();
  // The fields of the catalogue form at `index` changed.
  void PanelTextsChanged(int index);
  // Every catalogue form's result dropped and its fields opened.
  void ClearPanels();
  // Every catalogue form at its defaults, in the window's unit.
  void ResetPanels();

  // The options in force; `remember` keeps them for later runs (a job's
  // own options are not kept). The result shown follows them at once.
  void SetShopOptions(const pertrak::ShopOptions& options, bool remember = true);
  void EditShopOptions();
  // The window's language just changed: every run is made in it from now
  // on, and the result shown, the status bar and the buttons' texts are
  // said again in it.
  void Relabel();
  // «Вид → Единицы», and a job opened in a unit: every run is made in it
  // from now on (the choice is kept between runs), every form's lengths
  // are written in it, keeping the piece, and labelled so, and the result
  // shown is remade.
  void SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding);
  bool bench_view() const;
  bool checks_view() const;
  // Shows the fold angles and check dimensions (and the checks on the
  // drawing) with every result, and keeps the choice between runs.
  void SetBenchView(bool bench, bool checks);
  void ShowDescription();
  void SaveCard();

  // The start-up form's piece in 3D as typed.
  void UpdatePiece3D();
  // The open job, why Calculate is off, and the options' line.
  void UpdateStatus();
  // The job the forms and the options hold now.
  pertrak::Job CurrentJob() const;
  bool HasResult() const;

 private:
  // The shown form's result remade from its texts with the options in
  // force; where they give none, the form goes back to input and the
  // failure is thrown.
  void Recalculate();
  // The start-up form's texts run through the document and shown.
  bool RunRect();
  std::string ResultName() const;
  pertrak::PdfContent ResultPdfContent() const;
  pertrak::PatternScene CurrentScene() const;

  QWidget* window_;
  Ui::TForm1& ui_;
  MessageBoxes& boxes_;
  WindowDialogs& dialogs_;
  WindowSettings& settings_;
  WindowMenus& menus_;
  WindowFrame& frame_;
  FittingDocument& document_;
  WindowView view_ = WindowView::Schematic;
  pertrak::ShopOptions options_;
  bool calculate_blocked_ = false;  // no settings file
  bool rect_shown_ = false;         // the start-up form shows a result
  std::string osmode_restore_;
  QString script_name_;  // the script file written, which the button names
  // The start-up form's texts in millimetres, which a new job starts from.
  pertrak::FieldTexts startup_texts_;
  std::unique_ptr<CatalogueForms> forms_;
  std::unique_ptr<RectResult> rect_;
  std::unique_ptr<ResultFiles> files_;
  std::unique_ptr<JobKeeper> jobs_;
};
