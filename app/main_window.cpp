#include "app/main_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <stdexcept>
#include <iterator>

#include "input/number_text.h"
#include "input/settings_file.h"
#include "output/file_write.h"
#include "output/script_file.h"
#include "app/catalogue_forms.h"
#include "app/field_edit.h"
#include "app/job_keeper.h"
#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/parameter_form.h"
#include "app/result_files.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "app/window_frame.h"
#include "app/window_result.h"
#include "app/window_settings.h"
#include "ui_Form1.h"

using pertrak::Field;

const QString TForm1::kScriptButtonCaption =
    QStringLiteral("Файл развертки \"по точкам\"");

const QString TForm1::kAboutText = AboutProgramText();

TForm1::TForm1(MessageBoxes& boxes, QWidget* parent, WindowDialogs* dialogs, QSettings* settings)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      boxes_(boxes),
      own_dialogs_(dialogs == nullptr ? std::make_unique<QtWindowDialogs>() : nullptr),
      dialogs_(dialogs == nullptr ? own_dialogs_.get() : dialogs),
      own_settings_(settings == nullptr
                        ? std::make_unique<QSettings>(QStringLiteral("Pertrak"), QStringLiteral("Pertrak"))
                        : nullptr),
      settings_(std::make_unique<WindowSettings>(settings == nullptr ? *own_settings_ : *settings)) {
  // The form as laid out, below the menu bar, in the top left.
  form_ = new QWidget(this);
  ui_->setupUi(form_);
  setObjectName(form_->objectName());
  setWindowTitle(form_->windowTitle());
  document_ = new FittingDocument(this);
  QStringList titles;
  for (const pertrak::Fitting& f : document_->Catalogue()) titles << QString::fromStdString(f.info.title);
  menus_ = new WindowMenus(this, Handlers(), titles);
  // The pieces' blanks go where the one-piece picture is, clear of the
  // credit's label above it and of the report below it.
  const QRect picture = ui_->ImageRazv1->geometry();
  const int blanks_top = ui_->LabelZZZ->geometry().bottom() + 4;
  const QRect blanks(picture.left(), blanks_top, picture.width(),
                     ui_->LabelSpravka->geometry().top() - 4 - blanks_top);
  frame_ = std::make_unique<WindowFrame>(this, form_, ui_->LabelSpravka, blanks, document_->Catalogue());
  views_ = frame_->views, schematic_ = frame_->schematic, pattern_view_ = frame_->pattern_view;
  piece_view_ = frame_->piece_view, tabs_ = frame_->tabs, marking_table_ = frame_->marking_table;
  report_text_ = frame_->report_text, shop_report_ = frame_->shop_report, report_stack_ = frame_->report_stack;
  shop_blanks_ = frame_->shop_blanks, shop_line_ = frame_->shop_line, status_bar_ = frame_->status_bar;
  forms_ = std::make_unique<CatalogueForms>(*document_, *frame_, *menus_, boxes_, shop_options_);
  rect_ = std::make_unique<RectResult>(*ui_, *frame_, shop_options_, bench_view_, checks_view_);
  files_ = std::make_unique<ResultFiles>(this, boxes_, *dialogs_, Source());
  const int bar = menus_->bar()->sizeHint().height();
  const int status = status_bar_->sizeHint().height();
  for (int k = 0; k < static_cast<int>(frame_->panels.size()); ++k) {
    FittingPanel* panel = frame_->panels[k];
    if (panel == nullptr) continue;
    frame_->panel_schematics[k]->SetTexts(panel->form()->Texts());
    connect(panel->form(), &ParameterForm::TextsChanged, this, [this, k] { PanelTextsChanged(k); });
    connect(panel->form(), &ParameterForm::CalculateRequested, this, &TForm1::GeneralCalculateClick);
    connect(panel->new_button(), &QPushButton::clicked, this,
            [this] { RunHandler(boxes_, [this] { GeneralNewClick(); }); });
  }
  // Small screens: the form and everything beside and below it scroll in
  // a window as small as the form with a scroll bar, which fits a
  // 1024 × 600 screen.
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  setMinimumSize(form_->width() + scroll_bar + 2, bar + form_->height() + status);
  resize(1320, bar + form_->height() + 300 + status);
  move(88, 54);
  restoreGeometry(settings_->Geometry());
  for (Field f : kFormFields) {
    FieldEditOf(f)->installEventFilter(this);
    static_cast<FieldEdit*>(FieldEditOf(f))->SetDescription(FieldDescription(f));
    connect(FieldEditOf(f), &QLineEdit::textChanged, this, &TForm1::UpdatePiece3D);
    connect(FieldEditOf(f), &QLineEdit::textChanged, this, &TForm1::UpdateStatus);
  }
  ui_->ButtonFileSCR->installEventFilter(this);
  connect(ui_->ButtonRaschetRazv, &QPushButton::clicked, this, &TForm1::ButtonRaschetRazvClick);
  connect(ui_->ButtonFileSCR, &QPushButton::clicked, this, &TForm1::ButtonFileSCRClick);
  connect(ui_->ButtonNewRaschet, &QPushButton::clicked, this, &TForm1::ButtonNewRaschetClick);
  connect(ui_->ButtonAboutProgram, &QPushButton::clicked, this, &TForm1::ButtonAboutProgramClick);

  shop_options_ = settings_->Options();
  startup_texts_ = ReadFields();
  jobs_ = std::make_unique<JobKeeper>(boxes_, *settings_, *menus_, *files_, [this] { return CurrentJob(); },
                                      [this] { UpdateStatus(); });
  jobs_->Opened(QString());
  UpdatePiece3D();
  menus_->SetRecentJobs(settings_->RecentJobs());
  menus_->SetResultShown(false);
  ShowView(static_cast<View>(settings_->View()));
  bench_view_ = settings_->Bench();
  checks_view_ = settings_->Checks();
  menus_->SetBench(bench_view_, checks_view_);
  UpdateStatus();
  ui_->EditH->setFocus(Qt::TabFocusReason);
  ui_->EditH->selectAll();
}

TForm1::~TForm1() = default;

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  // Without a window manager a shown window may never be activated; the
  // activation step then runs as soon as the event loop takes over.
  if (event->type() == QEvent::Show && !activated_) {
    QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

// Runs once, at the window's first activation: closing a box or coming back
// from another program does not read the settings file again.
void TForm1::FormActivate() {
  if (activated_) return;
  activated_ = true;
  RunHandler(boxes_, [this] {
    const pertrak::SettingsRead settings = pertrak::ReadSettingsFile(pertrak::kSettingsFileName);
    if (!settings.found) {
      ui_->ButtonRaschetRazv->setEnabled(false);
      calculate_blocked_ = true;
      // Why, where a disabled button cannot say it.
      ui_->ButtonRaschetRazv->setToolTip(NoSettingsFileTip());
      BlockGeneralCalculate();
      UpdateStatus();
      boxes_.Information(NoSettingsFileText());
      throw SilentAbort{};
    }
    osmode_restore_ = settings.osmode;
  });
}

void TForm1::EditA1KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditB1KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditA2KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditB2KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditA3KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditB3KeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditHKeyPress(char& key) { key = pertrak::FilterKey(key); }
void TForm1::EditSKeyPress(char& key) { key = pertrak::FilterKey(key); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The file menu's exports follow the script button.
  if (watched == ui_->ButtonFileSCR && event->type() == QEvent::EnabledChange) {
    menus_->SetResultShown(ui_->ButtonFileSCR->isEnabled());
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key_event = static_cast<QKeyEvent*>(event);
  // Enter in a field calculates, when Calculate works.
  if ((key_event->key() == Qt::Key_Return || key_event->key() == Qt::Key_Enter) &&
      watched != ui_->ButtonFileSCR) {
    if (ui_->ButtonRaschetRazv->isEnabled()) ButtonRaschetRazvClick();
    return true;
  }
  // Each field's own key-press handler, in the order of kFormFields.
  static constexpr void (TForm1::*kKeyPress[])(char&) = {
      &TForm1::EditA1KeyPress, &TForm1::EditB1KeyPress, &TForm1::EditA2KeyPress,
      &TForm1::EditB2KeyPress, &TForm1::EditA3KeyPress, &TForm1::EditB3KeyPress,
      &TForm1::EditHKeyPress,  &TForm1::EditSKeyPress};
  void (TForm1::*filter)(char&) = nullptr;
  for (std::size_t i = 0; i < std::size(kFormFields); ++i) {
    if (watched == FieldEditOf(kFormFields[i])) filter = kKeyPress[i];
  }
  if (filter != nullptr && FilterTypedKeys(static_cast<QLineEdit*>(watched), key_event,
                                           [this, filter](char& key) { (this->*filter)(key); })) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QLineEdit* TForm1::FieldEditOf(Field field) const {
  QLineEdit* const edits[] = {ui_->EditA1, ui_->EditB1, ui_->EditA2, ui_->EditB2,
                              ui_->EditA3, ui_->EditB3, ui_->EditH,  ui_->EditS};  // as kFormFields
  return edits[std::find(std::begin(kFormFields), std::end(kFormFields), field) - std::begin(kFormFields)];
}

pertrak::FieldTexts TForm1::ReadFields() const {
  pertrak::FieldTexts texts;
  for (Field f : kFormFields) {
    pertrak::TextOf(texts, f) = FieldEditOf(f)->text().toStdString();
  }
  return texts;
}

void TForm1::ButtonRaschetRazvClick() {
  RunHandler(boxes_, [this] {
    const pertrak::FieldTexts texts = ReadFields();
    const pertrak::InputCheck check = pertrak::CheckInput(texts);
    if (check.failure) {
      const QString message = QString::fromStdString(check.failure->message);
      const QString detail = QString::fromStdString(check.failure->detail);
      if (check.failure->kind != pertrak::FailureKind::Limit) {
        // The message with its full stop, then which field it was.
        boxes_.Error(ErrorBoxText(message) + QLatin1Char('\r') + detail);
        throw SilentAbort{};  // the focus stays where it is
      }
      boxes_.Information(message + QLatin1Char('\r') + detail);
      FieldEditOf(check.failure->field)->setFocus(Qt::OtherFocusReason);
      throw SilentAbort{};
    }
    rect_->Show(texts, *check.accepted);
  });
}

void TForm1::ButtonFileSCRClick() {
  RunHandler(boxes_, [this] {
    if (!rect_->Has()) return;
    const pertrak::ScriptFile file = rect_->MakeScript(osmode_restore_);
    const pertrak::WriteResult written = pertrak::WriteFileAtomically(file.name, file.content);
    const QString name = QString::fromStdString(file.name);
    if (!written.ok) {
      boxes_.Error(QStringLiteral("Файл «%1» не записан: %2").arg(name, QString::fromStdString(written.reason)));
      return;
    }
    ui_->ButtonFileSCR->setText(QStringLiteral("Файл  \"") + name + QStringLiteral("\""));
  });
}

void TForm1::ButtonNewRaschetClick() {
  RunHandler(boxes_, [this] {
    rect_->Clear();
    ui_->ButtonFileSCR->setText(kScriptButtonCaption);
    if (!General()) ClearViews();
  });
}

// The shown form's result, if it has one.
void TForm1::Recalculate() {
  if (General()) {
    // The document has remade it with the options in force already.
    if (document_->Result() != nullptr) {
      ShowDocumentResult();
    } else if (document_->Failure()) {
      const pertrak::ResultFailure why = *document_->Failure();
      GeneralNewClick();
      throw std::runtime_error(why.message + (why.detail.empty() ? "" : "\n" + why.detail));
    }
    return;
  }
  try {
    rect_->Remake();
  } catch (...) {
    ButtonNewRaschetClick();
    throw;
  }
}

void TForm1::SetBenchView(bool bench, bool checks) {
  bench_view_ = bench;
  checks_view_ = checks;
  settings_->SetBench(bench, checks);
  menus_->SetBench(bench, checks);
  Recalculate();
}

void TForm1::SaveCardClick() {
  files_->Save(QStringLiteral("Сохранить карту разметки"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
               [this](const std::string& path) { return rect_->WriteCard(path); });
}

void TForm1::ClearViews() { frame_->ClearResult(); }

void TForm1::ButtonAboutProgramClick() {
  RunHandler(boxes_, [this] { boxes_.Information(kAboutText); });
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->Resize(menus_->bar());
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  RunHandler(boxes_, [&] { may_close = MaySetJobAside(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  settings_->SetGeometry(saveGeometry());
  QWidget::closeEvent(event);
}

QMenuBar* TForm1::menu_bar() const { return menus_->bar(); }
const TForm1::Actions& TForm1::actions() const { return menus_->actions(); }

MenuHandlers TForm1::Handlers() {
  MenuHandlers h;
  h.new_job = [this] { NewJobClick(); };
  h.open_job = [this] { OpenJobClick(); };
  h.save_job = [this] { SaveJobClick(); };
  h.save_dxf = [this] { SaveDxfClick(); };
  h.save_svg = [this] { SaveSvgClick(); };
  h.save_pdf = [this] { SavePdfClick(); };
  h.save_marks = [this] { SaveMarksClick(); };
  h.print = [this] { PrintClick(); };
  h.quit = [this] { close(); };
  h.shop_options = [this] { ShopOptionsClick(); };
  h.description = [this] { DescriptionClick(); };
  h.about = [this] { ButtonAboutProgramClick(); };
  h.show_view = [this](int view) { ShowView(static_cast<View>(view)); };
  h.show_fitting = [this](int fitting) { RunHandler(boxes_, [this, fitting] { ShowFitting(fitting); }); };
  h.show_bench = [this](bool on) { RunHandler(boxes_, [this, on] { SetBenchView(on, checks_view_); }); };
  h.show_checks = [this](bool on) { RunHandler(boxes_, [this, on] { SetBenchView(bench_view_, on); }); };
  h.save_card = [this] { SaveCardClick(); };
  h.open_recent = [this](const QString& path) {
    RunHandler(boxes_, [this, path] { if (MaySetJobAside()) OpenJob(path); });
  };
  return h;
}

bool TForm1::General() const { return forms_->Shown(); }
FittingPanel* TForm1::fitting_panel() const { return forms_->Panel(); }
void TForm1::ShowGeneral() { forms_->Calculate(); }
void TForm1::ShowDocumentResult() { forms_->ShowResult(); }
void TForm1::ClearPanels() { forms_->ClearAll(); }
void TForm1::GeneralNewClick() { if (General()) forms_->New(); }
bool TForm1::HasResult() const { return General() ? document_->Result() != nullptr : rect_->Has(); }

void TForm1::ShowFitting(int index) {
  if (index == document_->CurrentIndex()) return;
  // Each form keeps its result: its fields are locked while it is shown,
  // so its texts are those it was made of. The views show the chosen
  // form's result, remade with the options in force, or none.
  forms_->Choose(index);
  form_->setVisible(!General());
  schematic_->setVisible(!General());
  ClearViews();
  if (General()) {
    forms_->ShowSolid();
  } else {
    piece_view_->ShowRectangular();
    UpdatePiece3D();
  }
  UpdateStatus();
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
  RunHandler(boxes_, [this] { if (!calculate_blocked_ && General()) ShowGeneral(); });
}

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
  return General() ? document_->Result()->template_content() : rect_->PdfContent(ResultName());
}
