// TForm1 and the catalogue's forms: the «Деталь» menu's choice of form,
// each form's Calculate and New, its live 3D view, and what the jobs, the
// exports and printing take from whichever form is shown.
#include <QPushButton>
#include <QPlainTextEdit>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/window_frame.h"
#include "app/window_result.h"
#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/parameter_form.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/script_file.h"
#include "ui_Form1.h"

bool TForm1::General() const { return static_cast<bool>(document_->Current().schematic); }

FittingPanel* TForm1::fitting_panel() const { return panels_[document_->CurrentIndex()]; }

void TForm1::ShowFitting(int index) {
  if (index == document_->CurrentIndex()) return;
  // Each form keeps its result: its fields are locked while it is shown,
  // so its texts are those it was made of. The views show the chosen
  // form's result, remade with the options in force, or none.
  document_->SetFitting(index);
  const bool general = General();
  form_->setVisible(!general);
  schematic_->setVisible(!general);
  for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
    if (panels_[k] == nullptr) continue;
    panels_[k]->setVisible(k == index);
    panel_schematics_[k]->setVisible(k == index);
  }
  menus_->SetFitting(index, document_->Info().Takes("bench"));
  ClearViews();
  if (general) {
    GeneralChanged();
  } else {
    piece_view_->ShowRectangular();
    UpdatePiece3D();
    UpdateStatus();
  }
  menus_->SetResultShown(HasResult());
  Recalculate();
}

void TForm1::PanelTextsChanged(int index) {
  FittingPanel* panel = panels_[index];
  const pertrak::ParameterTexts texts = panel->form()->Texts();
  panel_schematics_[index]->SetTexts(texts);
  if (index != document_->CurrentIndex()) return;
  // A result made of other texts goes with them.
  const bool had = document_->Result() != nullptr;
  document_->SetTexts(texts);
  if (had && document_->Result() == nullptr) {
    panel->report()->clear();
    panel->SetCalculated(false);
    ClearViews();
    menus_->SetResultShown(false);
  }
  GeneralChanged();
}

void TForm1::GeneralChanged() {
  if (!General()) return;
  // The piece in 3D as typed; while the texts make none, the last piece
  // stays, marked as not current.
  bool shown = false;
  try {
    const pertrak::FittingResult r = document_->Current().run(fitting_panel()->form()->Texts(), shop_options_, {});
    if (!r.failure) {
      piece_view_->SetSolid(r.solid);
      shown = true;
    }
  } catch (...) {
  }
  if (!shown) piece_view_->SetGeneral(nullptr);
  UpdateStatus();
}

void TForm1::GeneralCalculateClick() {
  RunHandler(boxes_, [this] {
    if (calculate_blocked_ || !General()) return;
    ShowGeneral();
  });
}

void TForm1::ShowGeneral() {
  // The shop options' pieces, strips, turn and sheet; the fitting's own
  // parameters are the form's. Everything is made before anything on
  // screen changes.
  FittingPanel* panel = fitting_panel();
  document_->SetOptions(shop_options_);
  document_->SetTexts(panel->form()->Texts());
  if (!document_->Calculate()) {
    const pertrak::ResultFailure why = *document_->Failure();
    boxes_.Error(WithRussianLine(QString::fromStdString(why.message), QString::fromStdString(why.detail)));
    std::string field = why.field;
    if (field.rfind("--", 0) == 0) field.erase(0, 2);
    panel->form()->MarkRefused(field);
    return;
  }
  panel->form()->MarkRefused(std::string());
  ShowDocumentResult();
}

void TForm1::ShowDocumentResult() {
  const pertrak::FittingResult& result = *document_->Result();
  FittingPanel* panel = fitting_panel();
  panel->report()->setPlainText(frame_->ShowResult(result));
  panel->SetCalculated(true);
  menus_->SetResultShown(true);
  // The marking card, where the fitting has one.
  menus_->actions().save_card->setEnabled(static_cast<bool>(result.card));
}

bool TForm1::HasResult() const {
  return General() ? document_->Result() != nullptr : rect_->Has();
}

void TForm1::GeneralNewClick() {
  if (!General()) return;
  ClearGeneral();
  fitting_panel()->SetCalculated(false);
  BlockGeneralCalculate();
  menus_->SetResultShown(false);
  fitting_panel()->calculate_button()->setFocus(Qt::OtherFocusReason);
}

void TForm1::ClearPanels() {
  for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
    if (panels_[k] == nullptr || document_->ResultOf(k) == nullptr) continue;
    document_->ClearResultOf(k);
    panels_[k]->report()->clear();
    panels_[k]->SetCalculated(false);
    if (k == document_->CurrentIndex()) {
      ClearViews();
      menus_->SetResultShown(false);
    }
  }
}

// Without the settings file the catalogue's forms' Calculate is off as the
// start-up form's is, and says why in the same words.
void TForm1::BlockGeneralCalculate() {
  if (!calculate_blocked_) return;
  for (FittingPanel* panel : panels_) {
    if (panel != nullptr) panel->Block(ui_->ButtonRaschetRazv->toolTip());
  }
}

void TForm1::ClearGeneral() {
  document_->ClearResult();
  fitting_panel()->report()->clear();
  ClearViews();
}

pertrak::Job TForm1::CurrentJob() const {
  pertrak::Job job;
  job.options = shop_options_;
  if (!General()) {
    job.texts = ReadFields();
    return job;
  }
  return pertrak::MakeJob(document_->Info().id, fitting_panel()->form()->Texts(), shop_options_,
                          bench_view_ && document_->Info().Takes("bench"));
}

std::string TForm1::ResultName() const {
  if (General()) {
    if (document_->Result() != nullptr) return document_->Result()->name;
    // Texts that make no result name no piece: the fitting's own name.
    std::string name;
    try {
      name = document_->Current().run(fitting_panel()->form()->Texts(), shop_options_, {}).name;
    } catch (...) {
    }
    return name.empty() ? document_->Info().id : name;
  }
  return pertrak::PieceName(rect_->Has() ? rect_->texts() : ReadFields());
}

pertrak::PdfContent TForm1::ResultPdfContent() const {
  if (General()) return document_->Result()->template_content();
  return rect_->PdfContent(ResultName());
}
