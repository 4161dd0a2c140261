#include "app/window_control.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <stdexcept>

#include "app/catalogue_forms.h"
#include "app/fitting_document.h"
#include "app/job_keeper.h"
#include "app/message_boxes.h"
#include "app/piece_view_3d.h"
#include "app/rect_fields.h"
#include "app/rect_result.h"
#include "app/result_files.h"
#include "app/shop_options_dialog.h"
#include "app/window_dialogs.h"
#include "app/window_frame.h"
#include "app/window_language.h"
#include "app/window_menus.h"
#include "app/window_settings.h"
#include "app/window_units.h"
#include "export/marking_card.h"
#include "input/settings_file.h"
#include "output/file_write.h"
#include "output/shop_line.h"
#include "ui_Form1.h"

namespace {

// The failure as one message, the Russian line under it (in English, the
// message after its field).
std::runtime_error FailureError(const pertrak::ResultFailure& why) {
  if (WindowLanguage() == pertrak::Language::English) {
    return std::runtime_error(FailureBoxText(why.field, why.message, std::string()).toStdString());
  }
  return std::runtime_error(why.message + (why.detail.empty() ? "" : "\n" + why.detail));
}

}  // namespace

WindowControl::WindowControl(QWidget* window, Ui::TForm1& ui, MessageBoxes& boxes, WindowDialogs& dialogs,
                             WindowSettings& settings, WindowMenus& menus, WindowFrame& frame,
                             FittingDocument& document)
    : window_(window),
      ui_(ui),
      boxes_(boxes),
      dialogs_(dialogs),
      settings_(settings),
      menus_(menus),
      frame_(frame),
      document_(document),
      options_(settings.Options()) {
  document_.SetOptions(options_);
  document_.SetBenchView(settings_.Bench(), settings_.Checks());
  forms_ = std::make_unique<CatalogueForms>(document_, frame_, menus_, boxes_, options_);
  rect_ = std::make_unique<RectResult>(ui_, frame_);
  files_ = std::make_unique<ResultFiles>(
      window_, boxes_, dialogs_,
      ResultSource{[this] { return HasResult(); }, [this] { return ResultName(); },
                   [this] { return CurrentScene(); }, [this] { return ResultPdfContent(); },
                   [this] { return &document_.Result()->table; }, [this] { return document_.Result()->unit; }});
  startup_texts_ = ReadFields(ui_);
  // The forms are laid out in millimetres.
  WriteFields(ui_, FieldsIn(startup_texts_, pertrak::LengthUnit::Millimetres, options_.unit));
  forms_->ConvertTexts(pertrak::LengthUnit::Millimetres, options_.unit);
  jobs_ = std::make_unique<JobKeeper>(boxes_, settings_, menus_, *files_, [this] { return CurrentJob(); },
                                      [this] { UpdateStatus(); });
  jobs_->Opened(QString());
  UpdatePiece3D();
  menus_.SetRecentJobs(settings_.RecentJobs());
  menus_.SetResultShown(false);
  menus_.SetBench(bench_view(), checks_view());
  ShowView(static_cast<WindowView>(settings_.View()));
  UpdateStatus();
}

WindowControl::~WindowControl() = default;

bool WindowControl::General() const { return forms_->Shown(); }
FittingPanel* WindowControl::Panel() const { return forms_->Panel(); }
bool WindowControl::bench_view() const { return document_.Bench(); }
bool WindowControl::checks_view() const { return document_.Checks(); }

void WindowControl::ShowView(WindowView view) {
  view_ = view;
  frame_.views->setCurrentIndex(static_cast<int>(view));
  menus_.SetView(static_cast<int>(view));
  settings_.SetView(static_cast<int>(view));
}

void WindowControl::ShowFitting(int index) {
  if (index == document_.CurrentIndex()) return;
  // Each form keeps its result: its fields are locked while it is shown,
  // so its texts are those it was made of. The views show the chosen
  // form's result, remade with the options in force, or none.
  forms_->Choose(index);
  frame_.form()->setVisible(!General());
  frame_.schematic->setVisible(!General());
  frame_.ClearResult();
  if (General()) {
    forms_->ShowSolid();
  } else {
    frame_.piece_view->ShowRectangular();
    UpdatePiece3D();
  }
  UpdateStatus();
  menus_.SetResultShown(HasResult());
  Recalculate();
}

void WindowControl::ReadSettingsFile() {
  const pertrak::SettingsRead settings = pertrak::ReadSettingsFile(pertrak::kSettingsFileName);
  if (!settings.found) {
    ui_.ButtonRaschetRazv->setEnabled(false);
    calculate_blocked_ = true;
    // Why, where a disabled button cannot say it.
    ui_.ButtonRaschetRazv->setToolTip(NoSettingsFileTip());
    forms_->Block(ui_.ButtonRaschetRazv->toolTip());
    UpdateStatus();
    boxes_.Information(NoSettingsFileText());
    throw SilentAbort{};
  }
  osmode_restore_ = settings.osmode;
}

void WindowControl::CalculateRect() {
  pertrak::FieldTexts fields = ReadFields(ui_);
  if (const std::optional<pertrak::ResultFailure> refused = FieldsInMillimetres(fields, options_.unit)) {
    // A text that is no length in inches, named by its field.
    const bool english = WindowLanguage() == pertrak::Language::English;
    boxes_.Error(FailureBoxText(refused->field, refused->message, english ? std::string() : refused->detail));
    for (pertrak::Field f : kFormFields) {
      if (pertrak::FieldName(f) == refused->field) FieldEditOf(ui_, f)->setFocus(Qt::OtherFocusReason);
    }
    throw SilentAbort{};
  }
  const pertrak::InputCheck check = pertrak::CheckInput(fields, options_.unit, options_.rounding);
  if (check.failure) {
    // In English the message as the core says it, and the field by its
    // letter and what it measures in place of the Russian line.
    const bool english = WindowLanguage() == pertrak::Language::English;
    const QString message =
        english ? CoreText(check.failure->message) : QString::fromStdString(check.failure->message);
    const QString detail = english ? tr("Поле %1 (%2).")
                                         .arg(QString::fromUtf8(pertrak::FieldName(check.failure->field).data()),
                                              CoreText(pertrak::FieldMeaning(check.failure->field)))
                                   : QString::fromStdString(check.failure->detail);
    if (check.failure->kind != pertrak::FailureKind::Limit) {
      // The message with its full stop, then which field it was.
      boxes_.Error(ErrorBoxText(message) + QLatin1Char('\r') + detail);
      throw SilentAbort{};  // the focus stays where it is
    }
    boxes_.Information(message + QLatin1Char('\r') + detail);
    FieldEditOf(ui_, check.failure->field)->setFocus(Qt::OtherFocusReason);
    throw SilentAbort{};
  }
  // The whole result is made before anything on screen changes, so a
  // failure leaves the window as it was.
  if (!RunRect()) {
    const pertrak::ResultFailure why = *document_.Failure();
    QString russian = QString::fromStdString(why.detail);
    // The box words a failed calculation as the calculation does, without
    // the full stop the printed report gives it.
    if (why.kind == pertrak::ResultFailure::Geometry && russian.endsWith(QLatin1Char('.'))) russian.chop(1);
    boxes_.Error(FailureBoxText(why.field, why.message, russian.toStdString()));
    throw SilentAbort{};
  }
}

bool WindowControl::RunRect() {
  // The texts first: a seam or measure changed with the options drops the
  // result, which is then made once with the options in force.
  document_.SetTexts(RectTexts(ReadFields(ui_), options_));
  document_.SetOptions(options_);
  if (document_.Result() == nullptr && !document_.Calculate()) return false;
  rect_->Show(*document_.Result(), options_);
  rect_shown_ = true;
  return true;
}

void WindowControl::WriteScript() {
  if (!rect_shown_ || document_.Result() == nullptr) return;
  const pertrak::ScriptFile file = document_.Result()->script(osmode_restore_);
  const pertrak::WriteResult written = pertrak::WriteFileAtomically(file.name, file.content);
  const QString name = QString::fromStdString(file.name);
  if (!written.ok) {
    boxes_.Error(tr("Файл «%1» не записан: %2").arg(name, QString::fromStdString(written.reason)));
    return;
  }
  script_name_ = name;
  ui_.ButtonFileSCR->setText(tr("Файл  \"%1\"").arg(name));
}

void WindowControl::NewRect() {
  rect_->Clear();
  rect_shown_ = false;
  script_name_.clear();
  ui_.ButtonFileSCR->setText(ScriptButtonCaption());
  // The start-up form's fitting is the one without a form of the catalogue.
  for (int k = 0; k < static_cast<int>(document_.Catalogue().size()); ++k) {
    if (!document_.Catalogue()[k].schematic) document_.ClearResultOf(k);
  }
  if (!General()) frame_.ClearResult();
}

void WindowControl::CalculateGeneral() {
  if (!calculate_blocked_ && General()) forms_->Calculate();
}

void WindowControl::NewGeneral() {
  if (General()) forms_->New();
}

void WindowControl::PanelTextsChanged(int index) {
  forms_->TextsChanged(index);
  if (!General()) return;
  forms_->ShowSolid();
  UpdateStatus();
}

void WindowControl::ClearPanels() { forms_->ClearAll(); }
void WindowControl::ResetPanels() { forms_->Reset(WindowUnit()); }

void WindowControl::Recalculate() {
  if (General()) {
    // The document has remade it with the options in force already.
    if (document_.Result() != nullptr) {
      forms_->ShowResult();
    } else if (document_.Failure()) {
      const pertrak::ResultFailure why = *document_.Failure();
      NewGeneral();
      throw FailureError(why);
    }
    return;
  }
  if (!rect_shown_ || RunRect()) return;
  const pertrak::ResultFailure why = *document_.Failure();
  NewRect();
  throw FailureError(why);
}

void WindowControl::SetShopOptions(const pertrak::ShopOptions& options, bool remember) {
  options_ = options;
  // A job's options and the dialog's are told in the window's language and
  // typed in its unit.
  options_.language = WindowLanguage();
  options_.unit = WindowUnit();
  options_.rounding = WindowRounding();
  if (!General() && rect_shown_) document_.SetTexts(RectTexts(ReadFields(ui_), options_));
  // The document remakes its result with them (Recalculate shows it).
  document_.SetOptions(options_);
  if (remember) settings_.SetOptions(options_);
  UpdatePiece3D();
  UpdateStatus();
  // The result on screen and in every file follows the options at once;
  // where the new options give no result, none is shown.
  Recalculate();
}

void WindowControl::EditShopOptions() {
  pertrak::ShopOptions options = options_;
  // A catalogue form has its own seam and measure.
  if (dialogs_.EditFittingShopOptions(window_, options, OptionsOffer::For(document_.Info(), General()))) {
    SetShopOptions(options);
  }
}

void WindowControl::Relabel() {
  ui_.ButtonFileSCR->setText(script_name_.isEmpty() ? ScriptButtonCaption() : tr("Файл  \"%1\"").arg(script_name_));
  if (calculate_blocked_) {
    ui_.ButtonRaschetRazv->setToolTip(NoSettingsFileTip());
    forms_->Block(ui_.ButtonRaschetRazv->toolTip());
  }
  menus_.SetFitting(document_.CurrentIndex(), document_.Info().Takes("bench"),
                    QString::fromStdString(document_.Info().solid_title));
  if (General()) forms_->ShowSolid();
  SetShopOptions(options_, false);
}

void WindowControl::SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
  const pertrak::LengthUnit from = options_.unit;
  SetWindowUnits(unit, rounding);
  settings_.SetUnits(unit, rounding);
  menus_.SetUnits(unit, rounding);
  LabelFields(ui_);
  frame_.Relabel();
  bool remake = false;
  if (unit != from) {
    WriteFields(ui_, FieldsIn(ReadFields(ui_), from, unit));
    remake = forms_->ConvertTexts(from, unit);
  }
  SetShopOptions(options_, false);
  // The catalogue form's result, dropped with the texts it was made of.
  if (remake) forms_->Calculate();
}

void WindowControl::SetBenchView(bool bench, bool checks) {
  settings_.SetBench(bench, checks);
  menus_.SetBench(bench, checks);
  document_.SetBenchView(bench, checks);
  Recalculate();
}

void WindowControl::ShowDescription() {
  QFile file(WindowLanguage() == pertrak::Language::English ? QStringLiteral(":/pertrak/description.en.md")
                                                             : QStringLiteral(":/pertrak/description.md"));
  if (!file.open(QIODevice::ReadOnly)) return;
  dialogs_.ShowDescription(window_, QString::fromUtf8(file.readAll()));
}

void WindowControl::SaveCard() {
  if (!HasResult() || !document_.Result()->card) return;
  files_->Save(tr("Сохранить карту разметки"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
               [this](const std::string& path) {
                 const pertrak::FittingResult& result = *document_.Result();
                 return pertrak::WriteMarkingCard(path, result.card(), result.name);
               });
}

void WindowControl::UpdatePiece3D() {
  pertrak::FieldTexts fields = ReadFields(ui_);
  const bool read = !FieldsInMillimetres(fields, options_.unit);
  const pertrak::InputCheck check = pertrak::CheckInput(fields, options_.unit, options_.rounding);
  if (!read) {
    frame_.piece_view->SetPiece(std::nullopt, options_);
    return;
  }
  if (!check.accepted) {
    frame_.piece_view->SetPiece(std::nullopt, options_);
    return;
  }
  frame_.piece_view->SetPiece(pertrak::MeasuredDims(*check.accepted, options_.dims), options_);
}

void WindowControl::UpdateStatus() {
  if (frame_.status_bar == nullptr || jobs_ == nullptr) return;
  QString text = jobs_->StatusText();
  if (calculate_blocked_) {
    text += tr("   |   Расчет недоступен: нет файла Kiv_ini.txt в текущей папке "
               "(первая строка — режим привязки AutoCAD, например 4133).");
  }
  frame_.status_bar->showMessage(text);
  frame_.shop_line->setText(QString::fromStdString(pertrak::ShopOptionsLine(options_, General())));
}

pertrak::Job WindowControl::CurrentJob() const {
  if (General()) return forms_->Job(bench_view());
  pertrak::Job job;
  job.options = options_;
  job.texts = ReadFields(ui_);
  return job;
}

bool WindowControl::HasResult() const {
  return (General() || rect_shown_) && document_.Result() != nullptr;
}

std::string WindowControl::ResultName() const {
  if (General()) return forms_->Name();
  // The fields are locked while a result is shown: they are its texts,
  // and in inches the result names the piece by its millimetres.
  if (options_.unit == pertrak::LengthUnit::Inches && document_.Result() != nullptr) return document_.Result()->name;
  return pertrak::PieceName(ReadFields(ui_));
}

pertrak::PdfContent WindowControl::ResultPdfContent() const { return document_.Result()->template_content(); }

pertrak::PatternScene WindowControl::CurrentScene() const { return document_.Result()->scene; }
