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
  if (general && general_) menus_->actions().save_card->setEnabled(false);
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
    ShowGeneral(*reading.input);
  });
}

void TForm1::ShowGeneral(const pertrak::GeneralInput& typed) {
  pertrak::GeneralInput input = typed;
  // The shop options' pieces, strips, turn and sheet; the seam and what
  // the sizes measure are the form's own.
  pertrak::TakeCutting(input, shop_options_);
  // Everything is made before anything on screen changes.
  pertrak::GeneralCalculation g = pertrak::CalculateGeneral(input);
  pertrak::GeneralReport report = pertrak::MakeGeneralReport(g);
  pertrak::PatternScene scene = pertrak::MakeGeneralScene(g);
  pertrak::MarkingTable table = pertrak::MakeMarkingTable(g, report);
  QStringList lines;
  for (const std::string& line : report.lines) lines << QString::fromStdString(line);
  const QString text = lines.join(QLatin1Char('\n'));
  general_form_->report()->setPlainText(text);
  report_text_->setPlainText(text);
  pattern_view_->SetScene(std::move(scene));
  marking_table_->SetTable(std::move(table));
  piece_view_->SetGeneral(&g);
  general_name_ = pertrak::GeneralName(general_form_->BottomText(), general_form_->TopText(),
                                       general_form_->NumberTexts());
  general_ = std::move(g);
  general_report_ = std::move(report);
  general_form_->SetCalculated(true);
  menus_->SetResultShown(true);
  menus_->actions().save_card->setEnabled(false);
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
  general_.reset();
  general_report_.reset();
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
    return general_ ? general_name_
                    : pertrak::GeneralName(general_form_->BottomText(), general_form_->TopText(),
                                           general_form_->NumberTexts());
  }
  return pertrak::PieceName(calculation_ ? calculated_texts_ : ReadFields());
}

pertrak::PdfContent TForm1::ResultPdfContent() const {
  if (General()) return pertrak::GeneralTemplateContent(*general_, *general_report_, CurrentScene());
  const pertrak::ShopCalculation* shop = shop_ ? &*shop_ : nullptr;
  if (bench_.empty()) return pertrak::TemplateContent(*calculation_, shop, ResultName());
  pertrak::PdfContent content =
      pertrak::TemplateContent(*calculation_, shop, ResultName(), BenchPieces(), bench_);
  content.scene = CurrentScene();
  return content;
}
