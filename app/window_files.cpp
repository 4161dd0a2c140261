// TForm1's menu handlers: the views, jobs, exports, printing, the shop
// options and the description.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <stdexcept>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/parameter_form.h"
#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/piece_view_3d.h"
#include "app/job_keeper.h"
#include "app/result_files.h"
#include "app/window_frame.h"
#include "app/window_result.h"
#include "app/window_settings.h"
#include "export/job_file.h"
#include "export/pdf_export.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/script_file.h"
#include "output/shop_line.h"
#include "ui_Form1.h"

using pertrak::Field;

namespace {

constexpr Field kJobFields[] = {Field::H,  Field::S,  Field::A1, Field::B1,
                                Field::A2, Field::B2, Field::A3, Field::B3};
}  // namespace

void TForm1::ShowView(View view) {
  view_ = view;
  views_->setCurrentIndex(static_cast<int>(view));
  menus_->SetView(static_cast<int>(view));
  settings_->SetView(static_cast<int>(view));
}

void TForm1::UpdatePiece3D() {
  const pertrak::InputCheck check = pertrak::CheckInput(ReadFields());
  if (!check.accepted) {
    piece_view_->SetPiece(std::nullopt, shop_options_);
    return;
  }
  piece_view_->SetPiece(pertrak::MeasuredDims(*check.accepted, shop_options_.dims), shop_options_);
}

void TForm1::SetShopOptions(const pertrak::ShopOptions& options, bool remember) {
  shop_options_ = options;
  // The document remakes its result with them (Recalculate shows it).
  document_->SetOptions(options);
  if (remember) settings_->SetOptions(options);
  UpdatePiece3D();
  UpdateStatus();
  // The result on screen and in every file follows the options at once;
  // where the new options give no result, none is shown.
  Recalculate();
}

pertrak::PatternScene TForm1::CurrentScene() const {
  if (General()) return document_->Result()->scene;
  return rect_->Scene();
}

// Jobs ---------------------------------------------------------------------

void TForm1::OpenJobClick() {
  RunHandler(boxes_, [this] {
    if (!MaySetJobAside()) return;
    const QString path = dialogs_->OpenFileName(this, QStringLiteral("Открыть задание"), JobFilter());
    if (!path.isEmpty()) OpenJob(path);
  });
}

bool TForm1::OpenJob(const QString& path) {
  return OpenJobFile(QFile::encodeName(path).toStdString());
}

bool TForm1::OpenJobFile(const std::string& file) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(file));
  const pertrak::JobRead read = pertrak::ReadJobFile(file);
  if (!read.ok) {
    boxes_.Error(WithRussianLine(QString::fromStdString(read.error),
                                 QString::fromStdString(read.russian)));
    return false;
  }
  if (ui_->ButtonNewRaschet->isEnabled()) ButtonNewRaschetClick();
  ClearPanels();
  const pertrak::Job& job = read.job;
  const int index = document_->IndexOf(job.fitting);
  if (index < 0) {
    boxes_.Error(QStringLiteral("%1: такой детали в программе нет")
                     .arg(QFileInfo(path).fileName()));
    return false;
  }
  if (job.IsGeneral()) {
    pertrak::Section section;
    for (const std::string* text : {&job.bottom, &job.top}) {
      if (!pertrak::ParseSection(*text, section).empty()) {
        boxes_.Error(QStringLiteral("%1: сечение «%2» не читается")
                         .arg(QFileInfo(path).fileName(), QString::fromStdString(pertrak::ShownText(*text))));
        return false;
      }
    }
  }
  ShowFitting(index);
  if (General()) {
    fitting_panel()->form()->SetTexts(job.parameters);
    pertrak::ShopOptions options = job.options;
    options.dims = shop_options_.dims;  // the form keeps the general transition's
    // A job's options are that job's: the options kept for later runs stay.
    SetShopOptions(options, false);
  } else {
    for (Field f : kJobFields) {
      FieldEditOf(f)->setText(QString::fromStdString(pertrak::TextOf(job.texts, f)));
    }
    SetShopOptions(job.options, false);
  }
  jobs_->Opened(path);
  return true;
}

void TForm1::SaveJobClick() {
  RunHandler(boxes_, [this] { SaveJob(false); });
}

bool TForm1::SaveJob(bool to_open_job) { return jobs_->Save(to_open_job); }

bool TForm1::JobChanged() const { return jobs_->Changed(); }

bool TForm1::MaySetJobAside() { return jobs_->MaySetAside(); }

// «Новое задание»: both forms' start-up texts, the options kept between
// runs, no result and no job file.
void TForm1::NewJobClick() {
  RunHandler(boxes_, [this] {
    if (!MaySetJobAside()) return;
    if (ui_->ButtonNewRaschet->isEnabled()) ButtonNewRaschetClick();
    ClearPanels();
    for (Field f : kJobFields) {
      FieldEditOf(f)->setText(QString::fromStdString(pertrak::TextOf(startup_texts_, f)));
    }
    for (FittingPanel* panel : frame_->panels) {
      if (panel != nullptr) panel->form()->SetTexts({});
    }
    SetShopOptions(settings_->Options(), false);
    jobs_->Opened(QString());
  });
}

// The open job's name, with a mark when the fields or the options have
// changed since it was opened or saved; and why Calculate is off.
void TForm1::UpdateStatus() {
  if (status_bar_ == nullptr) return;
  QString text = jobs_->StatusText();
  if (calculate_blocked_) {
    text += QStringLiteral("   |   Расчет недоступен: нет файла Kiv_ini.txt в текущей папке "
                           "(первая строка — режим привязки AutoCAD, например 4133).");
  }
  status_bar_->showMessage(text);
  shop_line_->setText(QString::fromStdString(
      pertrak::ShopOptionsLine(shop_options_, General())));
}

// Exports and printing ------------------------------------------------------

ResultSource TForm1::Source() {
  return {[this] { return HasResult(); }, [this] { return ResultName(); }, [this] { return CurrentScene(); },
          [this] { return ResultPdfContent(); }, [this] { return &*marking_table_->table(); }};
}

void TForm1::SaveDxfClick() { files_->SaveDxf(); }
void TForm1::SaveSvgClick() { files_->SaveSvg(); }
void TForm1::SavePdfClick() { files_->SavePdf(); }
void TForm1::PrintClick() { files_->Print(); }
void TForm1::SaveMarksClick() { files_->SaveMarks(); }

// Options and help -------------------------------------------------------------

void TForm1::ShopOptionsClick() {
  RunHandler(boxes_, [this] {
    pertrak::ShopOptions options = shop_options_;
    // The general transition's form has its own seam and measure.
    if (dialogs_->EditFittingShopOptions(this, options, OptionsOffer::For(document_->Info(), General()))) {
      SetShopOptions(options);
    }
  });
}

void TForm1::DescriptionClick() {
  RunHandler(boxes_, [this] {
    QFile file(QStringLiteral(":/pertrak/description.md"));
    if (!file.open(QIODevice::ReadOnly)) return;
    dialogs_->ShowDescription(this, QString::fromUtf8(file.readAll()));
  });
}
