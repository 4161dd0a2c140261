// TForm1's menus and what they do: jobs, exports, printing, the views and
// the shop options.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSettings>
#include <stdexcept>

#include "app/main_window.h"
#include "app/pattern_view.h"
#include "app/piece_view_3d.h"
#include "export/dxf_export.h"
#include "export/job_file.h"
#include "export/pdf_export.h"
#include "export/svg_export.h"
#include "output/script_file.h"
#include "ui_Form1.h"

using pertrak::Field;

namespace {

constexpr Field kJobFields[] = {Field::H,  Field::S,  Field::A1, Field::B1,
                                Field::A2, Field::B2, Field::A3, Field::B3};
constexpr int kRecentJobs = 8;
const QString kJobFilter = QStringLiteral("Задания Pertrak (*.pertrak-job)");

// The options as QSettings keeps them: the texts the command line takes.
void SaveOptions(QSettings& settings, const pertrak::ShopOptions& o) {
  settings.beginGroup(QStringLiteral("options"));
  settings.setValue("seam", QString::fromStdString(pertrak::CutName(o.seam)));
  settings.setValue("pieces", o.pieces);
  settings.setValue("dims", QString::fromLatin1(pertrak::DimsMeasureName(o.dims).data()));
  settings.setValue("seam_first", o.seam_first);
  settings.setValue("seam_second", o.seam_second);
  settings.setValue("bottom", o.bottom);
  settings.setValue("top", o.top);
  settings.setValue("rotate", o.rotate == pertrak::BlankTurn::Best ? "best" : "none");
  settings.setValue("sheet", o.sheet ? QStringLiteral("%1x%2").arg(o.sheet->width).arg(o.sheet->height)
                                     : QString());
  settings.endGroup();
}

// Every value that does not read back as an option keeps its default.
pertrak::ShopOptions LoadOptions(QSettings& settings) {
  pertrak::ShopOptions o;
  settings.beginGroup(QStringLiteral("options"));
  auto text = [&](const char* key) { return settings.value(key).toString().toStdString(); };
  pertrak::ParseSeam(text("seam"), o.seam);
  pertrak::ParsePieces(text("pieces"), o.pieces);
  pertrak::ParseDimsMeasure(text("dims"), o.dims);
  pertrak::ParseWidth(text("seam_first"), o.seam_first);
  pertrak::ParseWidth(text("seam_second"), o.seam_second);
  pertrak::ParseWidth(text("bottom"), o.bottom);
  pertrak::ParseWidth(text("top"), o.top);
  pertrak::ParseBlankTurn(text("rotate"), o.rotate);
  pertrak::SheetSize sheet;
  if (pertrak::ParseSheet(text("sheet"), sheet).empty()) o.sheet = sheet;
  settings.endGroup();
  return o;
}

// A file the window could not write, in Russian, named by its name.
QString NotWrittenText(const QString& path, const pertrak::WriteResult& written) {
  return QStringLiteral("Файл «%1» не записан: %2")
      .arg(QFileInfo(path).fileName(), QString::fromStdString(written.reason));
}

// The template's plan over the page limit, in Russian; empty within it.
QString PageLimitText(const pertrak::TilePlan& plan) {
  if (plan.within_limit) return {};
  return QStringLiteral("Шаблон 1:1 занял бы не менее %1 страниц A4, больше предела в %2 "
                        "страниц. Сохраните развертку в DXF или SVG.")
      .arg(QString::fromStdString(pertrak::PageCount(plan.pages)))
      .arg(static_cast<int>(pertrak::kDefaultMaxPages));
}

}  // namespace

void TForm1::BuildMenus() {
  menu_bar_ = new QMenuBar(this);
  QMenu* file = menu_bar_->addMenu(QStringLiteral("&Файл"));
  Actions& a = actions_;
  a.open_job = file->addAction(QStringLiteral("Открыть задание..."), this, &TForm1::OpenJobClick);
  a.save_job = file->addAction(QStringLiteral("Сохранить задание..."), this, &TForm1::SaveJobClick);
  a.recent_jobs = file->addMenu(QStringLiteral("Последние задания"));
  file->addSeparator();
  a.save_dxf = file->addAction(QStringLiteral("Сохранить развертку в DXF..."), this, &TForm1::SaveDxfClick);
  a.save_svg = file->addAction(QStringLiteral("Сохранить развертку в SVG..."), this, &TForm1::SaveSvgClick);
  a.save_pdf = file->addAction(QStringLiteral("Сохранить шаблон 1:1 в PDF..."), this, &TForm1::SavePdfClick);
  a.print = file->addAction(QStringLiteral("Печать..."), this, &TForm1::PrintClick);
  file->addSeparator();
  a.quit = file->addAction(QStringLiteral("Выход"), this, &QWidget::close);

  QMenu* view = menu_bar_->addMenu(QStringLiteral("&Вид"));
  auto* views = new QActionGroup(this);
  a.view_schematic = view->addAction(QStringLiteral("Схема развертки"), this,
                                     [this] { ShowView(View::Schematic); });
  a.view_pattern = view->addAction(QStringLiteral("Развертка в масштабе"), this,
                                   [this] { ShowView(View::Pattern); });
  a.view_3d = view->addAction(QStringLiteral("Переход в пространстве"), this,
                              [this] { ShowView(View::Piece3D); });
  for (QAction* action : {a.view_schematic, a.view_pattern, a.view_3d}) {
    action->setCheckable(true);
    views->addAction(action);
  }

  QMenu* options = menu_bar_->addMenu(QStringLiteral("&Параметры"));
  a.shop_options = options->addAction(QStringLiteral("Шов, детали, припуски..."), this,
                                      &TForm1::ShopOptionsClick);
  QMenu* help = menu_bar_->addMenu(QStringLiteral("&Справка"));
  a.description = help->addAction(QStringLiteral("Описание программы"), this, &TForm1::DescriptionClick);
  a.about = help->addAction(QStringLiteral("О программе"), this, &TForm1::ButtonAboutProgramClick);

  // The views share the picture area to the right of the fields.
  const QRect area(330, 32, 525, 251);  // below the About button, above the report
  pattern_view_ = new PatternView(form_);
  pattern_view_->setGeometry(area);
  pattern_view_->hide();
  piece_view_ = new PieceView3D(form_);
  piece_view_->setGeometry(area);
  piece_view_->hide();
  shop_report_ = new QPlainTextEdit(form_);
  shop_report_->setObjectName(QStringLiteral("ShopReport"));
  shop_report_->setReadOnly(true);
  shop_report_->setGeometry(ui_->LabelSpravka->geometry());
  shop_report_->hide();
  for (Field f : kJobFields) {
    connect(FieldEditOf(f), &QLineEdit::textChanged, this, &TForm1::UpdatePiece3D);
  }

  shop_options_ = LoadOptions(*settings_);
  UpdatePiece3D();
  UpdateRecentJobs();
  SyncFileActions();
  const int remembered = settings_->value(QStringLiteral("view"), 0).toInt();
  ShowView(remembered == 1 ? View::Pattern : remembered == 2 ? View::Piece3D : View::Schematic);
}

void TForm1::SyncFileActions() {
  const bool calculated = ui_->ButtonFileSCR->isEnabled();
  for (QAction* action : {actions_.save_dxf, actions_.save_svg, actions_.save_pdf, actions_.print}) {
    action->setEnabled(calculated);
  }
}

void TForm1::ShowView(View view) {
  view_ = view;
  pattern_view_->setVisible(view == View::Pattern);
  piece_view_->setVisible(view == View::Piece3D);
  if (view == View::Pattern) pattern_view_->raise();
  if (view == View::Piece3D) piece_view_->raise();
  actions_.view_schematic->setChecked(view == View::Schematic);
  actions_.view_pattern->setChecked(view == View::Pattern);
  actions_.view_3d->setChecked(view == View::Piece3D);
  settings_->setValue(QStringLiteral("view"), static_cast<int>(view));
}

void TForm1::UpdatePiece3D() {
  const pertrak::InputCheck check = pertrak::CheckInput(ReadFields());
  if (!check.accepted) {
    piece_view_->SetPiece(std::nullopt, shop_options_);
    return;
  }
  piece_view_->SetPiece(pertrak::MeasuredDims(*check.accepted, shop_options_.dims), shop_options_);
}

void TForm1::SetShopOptions(const pertrak::ShopOptions& options) {
  shop_options_ = options;
  SaveOptions(*settings_, options);
  UpdatePiece3D();
  if (!calculation_) return;
  // The result on screen and in every file follows the options at once;
  // where the new options give no result, none is shown.
  try {
    const pertrak::InputCheck check = pertrak::CheckInput(calculated_texts_);
    if (!check.accepted) throw std::runtime_error(check.failure->message);
    ShowCalculation(calculated_texts_, *check.accepted);
  } catch (...) {
    ButtonNewRaschetClick();
    throw;
  }
}

pertrak::PatternScene TForm1::CurrentScene() const {
  return shop_ ? pertrak::MakeShopScene(*shop_) : pertrak::MakeScene(calculation_->layout);
}

// Jobs ---------------------------------------------------------------------

void TForm1::OpenJobClick() {
  RunHandler(boxes_, [this] {
    const QString path = dialogs_->OpenFileName(this, QStringLiteral("Открыть задание"), kJobFilter);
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
    boxes_.Error(QString::fromStdString(read.error));
    return false;
  }
  if (ui_->ButtonNewRaschet->isEnabled()) ButtonNewRaschetClick();
  for (Field f : kJobFields) {
    FieldEditOf(f)->setText(QString::fromStdString(pertrak::TextOf(read.job.texts, f)));
  }
  SetShopOptions(read.job.options);
  RememberJob(path);
  return true;
}

void TForm1::SaveJobClick() {
  RunHandler(boxes_, [this] {
    const QString path = AskSaveName(QStringLiteral("Сохранить задание"),
                                     QString::fromLatin1(pertrak::kJobExtension), kJobFilter);
    if (path.isEmpty()) return;
    const pertrak::WriteResult written =
        pertrak::WriteJobFile(QFile::encodeName(path).toStdString(), pertrak::Job{ReadFields(), shop_options_});
    if (!written.ok) {
      boxes_.Error(NotWrittenText(path, written));
      return;
    }
    RememberJob(path);
  });
}

void TForm1::RememberJob(const QString& path) {
  QStringList recent = settings_->value(QStringLiteral("recent_jobs")).toStringList();
  const QString full = QFileInfo(path).absoluteFilePath();
  recent.removeAll(full);
  recent.prepend(full);
  while (recent.size() > kRecentJobs) recent.removeLast();
  settings_->setValue(QStringLiteral("recent_jobs"), recent);
  UpdateRecentJobs();
}

void TForm1::UpdateRecentJobs() {
  actions_.recent_jobs->clear();
  const QStringList recent = settings_->value(QStringLiteral("recent_jobs")).toStringList();
  for (const QString& path : recent) {
    actions_.recent_jobs->addAction(QDir::toNativeSeparators(path), this, [this, path] {
      RunHandler(boxes_, [this, path] { OpenJob(path); });
    });
  }
  actions_.recent_jobs->setEnabled(!recent.isEmpty());
}

// Exports and printing ------------------------------------------------------

QString TForm1::AskSaveName(const QString& caption, const QString& extension, const QString& filter) {
  QString name = QString::fromStdString(pertrak::PieceName(calculation_ ? calculated_texts_ : ReadFields()));
  QString path =
      dialogs_->SaveFileName(this, caption, QDir::current().filePath(name + extension), filter);
  // A name without an extension gets the format's, so that the file shows
  // up where the open dialog looks for it.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += extension;
  return path;
}

void TForm1::SaveResult(const QString& caption, const QString& extension, const QString& filter,
                        const std::function<pertrak::WriteResult(const std::string&)>& write) {
  RunHandler(boxes_, [&] {
    if (!calculation_) return;
    const QString path = AskSaveName(caption, extension, filter);
    if (path.isEmpty()) return;
    const pertrak::WriteResult written = write(QFile::encodeName(path).toStdString());
    if (!written.ok) boxes_.Error(NotWrittenText(path, written));
  });
}

void TForm1::SaveDxfClick() {
  SaveResult(QStringLiteral("Сохранить развертку в DXF"), QStringLiteral(".dxf"),
             QStringLiteral("DXF (*.dxf)"),
             [this](const std::string& path) { return pertrak::WriteDxf(path, CurrentScene()); });
}

void TForm1::SaveSvgClick() {
  SaveResult(QStringLiteral("Сохранить развертку в SVG"), QStringLiteral(".svg"),
             QStringLiteral("SVG (*.svg)"),
             [this](const std::string& path) { return pertrak::WriteSvg(path, CurrentScene()); });
}

void TForm1::SavePdfClick() {
  SaveResult(QStringLiteral("Сохранить шаблон 1:1 в PDF"), QStringLiteral(".pdf"),
             QStringLiteral("PDF (*.pdf)"), [this](const std::string& path) {
               const pertrak::PdfContent content = pertrak::TemplateContent(
                   *calculation_, shop_ ? &*shop_ : nullptr, pertrak::PieceName(calculated_texts_));
               const QString refused = PageLimitText(
                   pertrak::PlanTemplate(content, pertrak::kDefaultMaxPages));
               if (!refused.isEmpty()) throw std::runtime_error(refused.toStdString());
               return pertrak::WritePdf(path, content);
             });
}

void TForm1::PrintClick() {
  RunHandler(boxes_, [this] {
    if (!calculation_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pertrak::PageLayout(false));
    printer.setDocName(QStringLiteral("Pertrak ") +
                       QString::fromStdString(pertrak::PieceName(calculated_texts_)));
    bool tiled = true;
    if (!dialogs_->SetUpPrinting(this, printer, tiled)) return;
    const pertrak::PdfContent content = pertrak::TemplateContent(
        *calculation_, shop_ ? &*shop_ : nullptr, pertrak::PieceName(calculated_texts_));
    const pertrak::TilePlan plan = pertrak::PlanTemplate(content, pertrak::kDefaultMaxPages);
    const QString refused = PageLimitText(plan);
    if (tiled && !refused.isEmpty()) {
      boxes_.Error(refused);
      return;
    }
    if (!pertrak::PaintTemplate(printer, content, plan, !tiled)) {
      boxes_.Error(QStringLiteral("Печать не удалась"));
    }
  });
}

// Options and help -------------------------------------------------------------

void TForm1::ShopOptionsClick() {
  RunHandler(boxes_, [this] {
    pertrak::ShopOptions options = shop_options_;
    if (dialogs_->EditShopOptions(this, options)) SetShopOptions(options);
  });
}

void TForm1::DescriptionClick() {
  RunHandler(boxes_, [this] {
    QFile file(QStringLiteral(":/pertrak/description.md"));
    if (!file.open(QIODevice::ReadOnly)) return;
    dialogs_->ShowDescription(this, QString::fromUtf8(file.readAll()));
  });
}
