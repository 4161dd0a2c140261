// TForm1 and the catalogue's forms: the «Деталь» menu's choice of form,
// and what the jobs, the exports and printing take from whichever form is
// shown. The forms themselves are the catalogue forms' own.
#include <QPushButton>

#include "app/catalogue_forms.h"
#include "app/fitting_document.h"
#include "app/main_window.h"
#include "app/piece_view_3d.h"
#include "app/picture_box.h"
#include "app/window_result.h"
#include "output/script_file.h"
#include "ui_Form1.h"

bool TForm1::General() const { return forms_->Shown(); }

FittingPanel* TForm1::fitting_panel() const { return forms_->Panel(); }

void TForm1::ShowFitting(int index) {
  if (index == document_->CurrentIndex()) return;
  // Each form keeps its result: its fields are locked while it is shown,
  // so its texts are those it was made of. The views show the chosen
  // form's result, remade with the options in force, or none.
  forms_->Choose(index);
  const bool general = General();
  form_->setVisible(!general);
  schematic_->setVisible(!general);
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
  forms_->TextsChanged(index);
  GeneralChanged();
}

void TForm1::GeneralChanged() {
  if (!General()) return;
  forms_->ShowSolid();
  UpdateStatus();
}

void TForm1::GeneralCalculateClick() {
  RunHandler(boxes_, [this] {
    if (calculate_blocked_ || !General()) return;
    ShowGeneral();
  });
}

void TForm1::ShowGeneral() { forms_->Calculate(); }

void TForm1::ShowDocumentResult() { forms_->ShowResult(); }

bool TForm1::HasResult() const {
  return General() ? document_->Result() != nullptr : rect_->Has();
}

void TForm1::GeneralNewClick() {
  if (General()) forms_->New();
}

void TForm1::ClearPanels() { forms_->ClearAll(); }

// Without the settings file the catalogue's forms' Calculate is off as the
// start-up form's is, and says why in the same words.
void TForm1::BlockGeneralCalculate() {
  if (calculate_blocked_) forms_->Block(ui_->ButtonRaschetRazv->toolTip());
}

pertrak::Job TForm1::CurrentJob() const {
  if (General()) return forms_->Job(bench_view_);
  pertrak::Job job;
  job.options = shop_options_;
  job.texts = ReadFields();
  return job;
}

std::string TForm1::ResultName() const {
  if (General()) return forms_->Name();
  return pertrak::PieceName(rect_->Has() ? rect_->texts() : ReadFields());
}

pertrak::PdfContent TForm1::ResultPdfContent() const {
  if (General()) return document_->Result()->template_content();
  return rect_->PdfContent(ResultName());
}
