// TForm1 and the general transition: the «Деталь» menu's choice of form,
// the general form's Calculate and New, its live 3D view, and what the
// jobs, the exports and printing take from whichever form is shown.
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "app/fitting_document.h"
#include "app/general_form.h"
#include "app/general_schematic.h"
#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/script_file.h"
#include "ui_Form1.h"

bool TForm1::General() const { return static_cast<bool>(document_->Current().schematic); }

void TForm1::ShowFitting(int index) {
  if (index == document_->CurrentIndex()) return;
  // Each form keeps its result: its fields are locked while it is shown,
  // so its texts are those it was made of. The views show the chosen
  // form's result, remade with the options in force, or none.
  document_->SetFitting(index);
  const bool general = General();
  form_->setVisible(!general);
  general_form_->setVisible(general);
  schematic_->setVisible(!general);
  general_schematic_->setVisible(general);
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

void TForm1::GeneralChanged() {
  const GeneralForm::Reading reading = general_form_->Read();
  general_schematic_->SetInput(reading.input, reading.field_name);
  if (!General()) return;
  std::optional<pertrak::GeneralCalculation> shown;
  if (reading.input) {
    try {
      shown = pertrak::CalculateGeneral(*reading.input);
    } catch (...) {
      // The view keeps the last piece, marked as not current.
    }
  }
  piece_view_->SetGeneral(shown ? &*shown : nullptr);
  UpdateStatus();
}

void TForm1::GeneralCalculateClick() {
  RunHandler(boxes_, [this] {
    if (calculate_blocked_) return;
    const GeneralForm::Reading reading = general_form_->Read();
    if (!reading.input) {
      boxes_.Error(reading.error);
      if (reading.field != nullptr) reading.field->setFocus(Qt::OtherFocusReason);
      return;
    }
    ShowGeneral();
  });
}

void TForm1::ShowGeneral() {
  // The shop options' pieces, strips, turn and sheet; the seam and what
  // the sizes measure are the form's own. Everything is made before
  // anything on screen changes.
  document_->SetOptions(shop_options_);
  document_->SetTexts(general_form_->Texts());
  if (!document_->Calculate()) {
    const pertrak::ResultFailure& why = *document_->Failure();
    boxes_.Error(WithRussianLine(QString::fromStdString(why.message), QString::fromStdString(why.detail)));
    return;
  }
  ShowDocumentResult();
}

void TForm1::ShowDocumentResult() {
  const pertrak::FittingResult& result = *document_->Result();
  QStringList lines;
  for (const std::string& line : result.lines) lines << QString::fromStdString(line);
  const QString text = lines.join(QLatin1Char('\n'));
  general_form_->report()->setPlainText(text);
  report_text_->setPlainText(text);
  pattern_view_->SetScene(result.scene);
  marking_table_->SetTable(result.table);
  piece_view_->SetSolid(result.solid);
  general_form_->SetCalculated(true);
  menus_->SetResultShown(true);
  // The marking card, where the fitting has one.
  menus_->actions().save_card->setEnabled(static_cast<bool>(result.card));
}

int TForm1::GeneralIndex() const {
  for (int k = 0; k < static_cast<int>(document_->Catalogue().size()); ++k) {
    if (document_->Catalogue()[k].schematic) return k;
  }
  return document_->CurrentIndex();
}

bool TForm1::HasResult() const {
  return General() ? document_->Result() != nullptr : calculation_.has_value();
}

void TForm1::GeneralNewClick() {
  ClearGeneral();
  general_form_->SetCalculated(false);
  BlockGeneralCalculate();
  menus_->SetResultShown(false);
  general_form_->calculate_button()->setFocus(Qt::OtherFocusReason);
}

// Without the settings file the general form's Calculate is off as the
// start-up form's is, and says why in the same words.
void TForm1::BlockGeneralCalculate() {
  if (!calculate_blocked_) return;
  general_form_->calculate_button()->setEnabled(false);
  general_form_->calculate_button()->setToolTip(ui_->ButtonRaschetRazv->toolTip());
}

void TForm1::ClearGeneral() {
  document_->ClearResultOf(GeneralIndex());
  general_form_->report()->clear();
  if (General()) ClearViews();
}

pertrak::Job TForm1::CurrentJob() const {
  pertrak::Job job;
  job.options = shop_options_;
  if (!General()) {
    job.texts = ReadFields();
    return job;
  }
  general_form_->FillJob(job);
  return job;
}

std::string TForm1::ResultName() const {
  if (General()) {
    return document_->Result() != nullptr
               ? document_->Result()->name
               : pertrak::GeneralName(general_form_->BottomText(), general_form_->TopText(),
                                      general_form_->NumberTexts());
  }
  return pertrak::PieceName(calculation_ ? calculated_texts_ : ReadFields());
}

pertrak::PdfContent TForm1::ResultPdfContent() const {
  if (General()) return document_->Result()->template_content();
  const pertrak::ShopCalculation* shop = shop_ ? &*shop_ : nullptr;
  if (bench_.empty()) return pertrak::TemplateContent(*calculation_, shop, ResultName());
  pertrak::PdfContent content =
      pertrak::TemplateContent(*calculation_, shop, ResultName(), BenchPieces(), bench_);
  content.scene = CurrentScene();
  return content;
}
