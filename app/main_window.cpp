/*
 * Builds the window from its parts and passes what the user does on to the part that acts on it.
 * The constructor puts the kept language and units in force, then makes the form, document, menus,
 * frame, control and job actions, where later parts are given earlier ones by reference. Clicks,
 * menu entries and Enter in a field reach the click methods, many of which go through Run so that
 * an exception ends in a message box. Calculation and display go to the control, opening and
 * saving jobs to the job actions. The window itself deals with the first activation, key
 * filtering, resizing and closing.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <iterator>

#include "app/field_edit.h"
#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/job_actions.h"
#include "app/parameter_form.h"
#include "app/rect_result.h"
#include "app/result_files.h"
#include "app/window_frame.h"
#include "app/window_language.h"
#include "app/window_settings.h"
#include "app/window_units.h"
#include "input/number_text.h"
#include "ui_Form1.h"

using pertrak::Field;

// Evaluated once at static initialization, before a constructor can set a language, so a later
// change of language does not reach this text.
const QString TForm1::kScriptButtonCaption = ScriptButtonCaption();

const QString TForm1::kAboutText = AboutProgramText();

// With null `dialogs` or `settings` the window makes and owns its own; a given object is only
// borrowed and has to outlive the window. The own_ members are declared before the members that
// read them, so they are initialized earlier and destroyed later; keep that order in the header.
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
  // The language kept, before any text is made.
  SetWindowLanguage(settings_->Language());
  SetWindowUnits(settings_->Unit(), settings_->Rounding());
  // The form as laid out, below the menu bar, in the top left.
  form_ = new QWidget(this);
  ui_->setupUi(form_);
  // setupUi gave the name and the title to form_, the widget it filled. The window copies them,
  // since its own title bar would otherwise have no text from the layout.
  setObjectName(form_->objectName());
  setWindowTitle(form_->windowTitle());
  document_ = new FittingDocument(this);
  // The titles keep the catalogue's order, because ShowFitting takes an index into the catalogue.
  QStringList titles;
  for (const pertrak::Fitting& f : document_->Catalogue()) titles << QString::fromStdString(f.info.title);
  // The handlers capture `this` and read control_ and jobs_ only when called. Both are still null
  // here, so no handler may be called before the constructor has made them.
  menus_ = new WindowMenus(this, Handlers(), titles);
  // The pieces' blanks go where the one-piece picture is, clear of the
  // credit's label above it and of the report below it.
  const QRect picture = ui_->ImageRazv1->geometry();
  // QRect::bottom() is the last row inside the label. If the label ends at row 40 and the report
  // starts at row 400, the blanks start at row 44 and are 400 - 4 - 44 = 352 high, so they end at
  // row 395.
  const int blanks_top = ui_->LabelZZZ->geometry().bottom() + 4;
  const QRect blanks(picture.left(), blanks_top, picture.width(),
                     ui_->LabelSpravka->geometry().top() - 4 - blanks_top);
  frame_ = std::make_unique<WindowFrame>(this, form_, ui_->LabelSpravka, blanks, document_->Catalogue());
  // The control needs the menus and the frame, and the job actions need the control as well.
  // Moving either line up would dereference a pointer that is still null.
  control_ = std::make_unique<WindowControl>(this, *ui_, boxes_, *dialogs_, *settings_, *menus_, *frame_,
                                             *document_);
  jobs_ = std::make_unique<JobActions>(this, *ui_, boxes_, *dialogs_, *settings_, *frame_, *document_,
                                       *control_);
  for (int k = 0; k < static_cast<int>(frame_->panels.size()); ++k) {
    FittingPanel* panel = frame_->panels[k];
    // A fitting without a catalogue panel has a null slot. Skipping it, rather than packing the
    // list, keeps k the same index for panels, panel_schematics and PanelTextsChanged.
    if (panel == nullptr) continue;
    // The connection below reports later changes only, so the texts already in the form are handed
    // to the schematic here.
    frame_->panel_schematics[k]->SetTexts(panel->form()->Texts());
    connect(panel->form(), &ParameterForm::TextsChanged, this, [this, k] { control_->PanelTextsChanged(k); });
    connect(panel->form(), &ParameterForm::CalculateRequested, this, &TForm1::GeneralCalculateClick);
    connect(panel->new_button(), &QPushButton::clicked, this, &TForm1::GeneralNewClick);
  }
  // Small screens: the form and everything beside and below it scroll in
  // a window as small as the form with a scroll bar, which fits a
  // 1024 × 600 screen.
  const int bar = menus_->bar()->sizeHint().height();
  const int status = frame_->status_bar->sizeHint().height();
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The scroll bar's width is added so that a vertical bar does not cover the form. For a form of
  // 900 × 500, a scroll bar of 16 and two bars of 22 each, the minimum is 918 × 544.
  setMinimumSize(form_->width() + scroll_bar + 2, bar + form_->height() + status);
  resize(1320, bar + form_->height() + 300 + status);
  move(88, 54);
  // Comes after resize and move, which set the defaults: restoreGeometry leaves them alone when
  // the kept bytes are empty or invalid, and replaces them otherwise.
  restoreGeometry(settings_->Geometry());
  // textChanged is also emitted when the program sets a text, so filling the fields from code
  // refreshes the view too. Slots run in the order they were connected: first the 3D piece, then
  // the status.
  for (Field f : kFormFields) {
    QLineEdit* edit = FieldEditOf(*ui_, f);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] { control_->UpdatePiece3D(); });
    connect(edit, &QLineEdit::textChanged, this, [this] { control_->UpdateStatus(); });
  }
  // A button has no signal for being enabled or disabled; the event filter is how the window
  // learns of it.
  ui_->ButtonFileSCR->installEventFilter(this);
  connect(ui_->ButtonRaschetRazv, &QPushButton::clicked, this, &TForm1::ButtonRaschetRazvClick);
  connect(ui_->ButtonFileSCR, &QPushButton::clicked, this, &TForm1::ButtonFileSCRClick);
  connect(ui_->ButtonNewRaschet, &QPushButton::clicked, this, &TForm1::ButtonNewRaschetClick);
  connect(ui_->ButtonAboutProgram, &QPushButton::clicked, this, &TForm1::ButtonAboutProgramClick);
  RelabelForm();
  // With the text selected, the first typed figure replaces it.
  ui_->EditH->setFocus(Qt::TabFocusReason);
  ui_->EditH->selectAll();
}

void TForm1::RelabelForm() {
  // The form's texts as its layout names them.
  ui_->LabelZZZ->setText(QCoreApplication::translate("TForm1", "Pertrak — программа проекта Pertrak"));
  // The Russian text is also the lookup key: translate() returns it unchanged when no loaded
  // translation has an entry for it.
  ui_->ButtonRaschetRazv->setText(QCoreApplication::translate("TForm1", "Рассчитать развертку"));
  ui_->ButtonNewRaschet->setText(QCoreApplication::translate("TForm1", "Новый расчет развертки"));
  ui_->ButtonAboutProgram->setText(QCoreApplication::translate("TForm1", "О программе"));
  LabelFields(*ui_);
}

// The language has to be in force before the relabel calls, because they look their texts up at
// that moment. A part that makes texts of its own needs its call here, or it keeps showing the
// former language.
void TForm1::SetLanguage(pertrak::Language language) {
  settings_->SetLanguage(language);
  SetWindowLanguage(language);
  menus_->SetLanguage(language);
  menus_->Relabel();
  RelabelForm();
  frame_->Relabel();
  control_->Relabel();
}

pertrak::Language TForm1::language() const { return WindowLanguage(); }

void TForm1::SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
  control_->SetUnits(unit, rounding);
}

// Defined here because the header only forward-declares several types held by unique_ptr, and
// deleting them needs their full definitions. Members go in reverse order of declaration, so jobs_
// and control_ are destroyed before the frame, settings and ui_ they were given; the child form_
// goes last, with QWidget.
TForm1::~TForm1() = default;

// Qt does not support exceptions passing through its event loop, so handler bodies that may throw
// are run through here.
void TForm1::Run(const std::function<void()>& body) { RunHandler(boxes_, body); }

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
  // Set before the reading starts: a box shown meanwhile can activate the window again when it
  // closes, and the queued call from event() may still be waiting. Both then find the flag set and
  // return.
  activated_ = true;
  Run([this] { control_->ReadSettingsFile(); });
}

// The eight fields share one rule, applied in place through the reference. They stay separate
// methods so that eventFilter can pick one by the field's position.
void TForm1::EditA1KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditB1KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditA2KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditB2KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditA3KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditB3KeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditHKeyPress(char& key) { key = FilterLengthKey(key); }
void TForm1::EditSKeyPress(char& key) { key = FilterLengthKey(key); }

// Returning true keeps the event from the watched widget. The script button is watched for its
// enabled state; its key presses, Enter included, match no field below and go on to the button.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The file menu's exports follow the script button.
  if (watched == ui_->ButtonFileSCR && event->type() == QEvent::EnabledChange) {
    // EnabledChange arrives after the state has changed, so isEnabled() already gives the new one.
    menus_->SetResultShown(ui_->ButtonFileSCR->isEnabled());
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key_event = static_cast<QKeyEvent*>(event);
  // Enter in a field calculates, when Calculate works.
  if ((key_event->key() == Qt::Key_Return || key_event->key() == Qt::Key_Enter) &&
      watched != ui_->ButtonFileSCR) {
    if (ui_->ButtonRaschetRazv->isEnabled()) ButtonRaschetRazvClick();
    // Enter is used up even while Calculate is disabled; it then does nothing.
    return true;
  }
  // Each field's own key-press handler, in the order of kFormFields.
  static constexpr void (TForm1::*kKeyPress[])(char&) = {
      &TForm1::EditA1KeyPress, &TForm1::EditB1KeyPress, &TForm1::EditA2KeyPress,
      &TForm1::EditB2KeyPress, &TForm1::EditA3KeyPress, &TForm1::EditB3KeyPress,
      &TForm1::EditHKeyPress,  &TForm1::EditSKeyPress};
  void (TForm1::*filter)(char&) = nullptr;
  for (std::size_t i = 0; i < std::size(kFormFields); ++i) {
    // The two arrays are matched by position, so they must have the same length and order: index 6
    // picks EditHKeyPress and so has to be H in kFormFields. A new field needs an entry in both.
    if (watched == FieldEditOf(*ui_, kFormFields[i])) filter = kKeyPress[i];
  }
  if (filter != nullptr && FilterTypedKeys(static_cast<QLineEdit*>(watched), key_event,
                                           [this, filter](char& key) { (this->*filter)(key); })) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::ButtonRaschetRazvClick() { Run([this] { control_->CalculateRect(); }); }
void TForm1::ButtonFileSCRClick() { Run([this] { control_->WriteScript(); }); }
void TForm1::ButtonNewRaschetClick() { Run([this] { control_->NewRect(); }); }
// Asks for the text at each click, so it follows the language in force, unlike kAboutText.
void TForm1::ButtonAboutProgramClick() { Run([this] { boxes_.Information(AboutProgramText()); }); }

// ShowView and ShowFitting let exceptions out to their caller; for the menu's choice of a fitting,
// Handlers() adds the Run.
void TForm1::ShowView(View view) { control_->ShowView(view); }
void TForm1::ShowFitting(int index) { control_->ShowFitting(index); }
void TForm1::GeneralCalculateClick() { Run([this] { control_->CalculateGeneral(); }); }
void TForm1::GeneralNewClick() { Run([this] { control_->NewGeneral(); }); }
void TForm1::OpenJobClick() { Run([this] { jobs_->OpenClick(); }); }
// The path versions skip Run and hand the result to the caller, who learns from it whether the job
// was opened.
bool TForm1::OpenJob(const QString& path) { return jobs_->Open(path); }
bool TForm1::OpenJobFile(const std::string& path) { return jobs_->OpenFile(path); }
void TForm1::SaveJobClick() { Run([this] { jobs_->SaveClick(); }); }
void TForm1::NewJobClick() { Run([this] { jobs_->NewClick(); }); }
void TForm1::SaveDxfClick() { control_->files().SaveDxf(); }
void TForm1::SaveSvgClick() { control_->files().SaveSvg(); }
void TForm1::SavePdfClick() { control_->files().SavePdf(); }
void TForm1::SaveMarksClick() { control_->files().SaveMarks(); }
void TForm1::SaveCardClick() { Run([this] { control_->SaveCard(); }); }
void TForm1::PrintClick() { control_->files().Print(); }
void TForm1::SetBenchView(bool bench, bool checks) { control_->SetBenchView(bench, checks); }
void TForm1::ShopOptionsClick() { Run([this] { control_->EditShopOptions(); }); }
void TForm1::DescriptionClick() { Run([this] { control_->ShowDescription(); }); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->Resize(menus_->bar());
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  // may_close starts false, so if MaySetAside throws, Run shows the error and the window stays
  // open with the job still in it.
  Run([&] { may_close = jobs_->MaySetAside(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  // Reached only when the window really closes; a refused close leaves the kept geometry as it
  // was.
  settings_->SetGeometry(saveGeometry());
  QWidget::closeEvent(event);
}

QMenuBar* TForm1::menu_bar() const { return menus_->bar(); }
const TForm1::Actions& TForm1::actions() const { return menus_->actions(); }
PatternView* TForm1::pattern_view() const { return frame_->pattern_view; }
PieceView3D* TForm1::piece_view() const { return frame_->piece_view; }
QPlainTextEdit* TForm1::shop_report() const { return frame_->shop_report; }
QLabel* TForm1::shop_blanks() const { return frame_->shop_blanks; }
MarkingTableView* TForm1::marking_table() const { return frame_->marking_table; }
QPlainTextEdit* TForm1::report_text() const { return frame_->report_text; }
QStatusBar* TForm1::status_bar() const { return frame_->status_bar; }
QLabel* TForm1::shop_line() const { return frame_->shop_line; }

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
  // close() goes through closeEvent, so quitting from the menu asks the same question as the
  // window's close button.
  h.quit = [this] { close(); };
  h.shop_options = [this] { ShopOptionsClick(); };
  h.description = [this] { DescriptionClick(); };
  h.about = [this] { ButtonAboutProgramClick(); };
  // The number must be a value of WindowView; the cast does not check it.
  h.show_view = [this](int view) { ShowView(static_cast<View>(view)); };
  h.show_fitting = [this](int fitting) { Run([this, fitting] { ShowFitting(fitting); }); };
  // SetBenchView takes both choices at once, so each of these two handlers passes the other's
  // present state. Turning the bench on while the checks are on calls SetBenchView(true, true).
  h.show_bench = [this](bool on) { Run([this, on] { SetBenchView(on, checks_view()); }); };
  h.show_checks = [this](bool on) { Run([this, on] { SetBenchView(bench_view(), on); }); };
  h.save_card = [this] { SaveCardClick(); };
  h.open_recent = [this](const QString& path) { Run([this, path] { jobs_->OpenRecent(path); }); };
  h.set_language = [this](pertrak::Language language) { Run([this, language] { SetLanguage(language); }); };
  h.set_units = [this](pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
    Run([this, unit, rounding] { SetUnits(unit, rounding); });
  };
  return h;
}
