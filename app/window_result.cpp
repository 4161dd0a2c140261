// The start-up form's result on screen, from one result.
#include "app/window_result.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <stdexcept>

#include "app/marking_table_view.h"
#include "app/message_boxes.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/window_frame.h"
#include "export/marking_card.h"
#include "input/number_text.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/report.h"
#include "output/shop_report.h"
#include "ui_Form1.h"

namespace {

// The form's eight fields.
std::vector<QLineEdit*> Edits(Ui::TForm1& ui) {
  // SwitchToCalculated closes and Clear opens the fields through this one list, so a field left
  // out here would be handled by neither.
  return {ui.EditA1, ui.EditB1, ui.EditA2, ui.EditB2, ui.EditA3, ui.EditB3, ui.EditH, ui.EditS};
}

}  // namespace

// The form, the frame, the options and both flags are kept as references and must outlive this
// object. The flags have to be the caller's own variables: a temporary bool would leave a dangling
// reference.
RectResult::RectResult(Ui::TForm1& ui, WindowFrame& frame, const pertrak::ShopOptions& options,
                       const bool& bench_view, const bool& checks_view)
    : ui_(ui), frame_(frame), options_(options), bench_view_(bench_view), checks_view_(checks_view) {}

// Calculates first, then fills the form, stores the result in the members, and lets the other
// views draw from those members. The order below matters, since most helpers take their data from
// the members or from labels filled a step earlier.
void RectResult::Show(const pertrak::FieldTexts& texts, const pertrak::AcceptedInput& accepted) {
  // The whole result is made before anything on screen changes, so a
  // failure leaves the window as it was.
  std::optional<pertrak::ShopCalculation> shop;
  // A copy, because its dims may be replaced below while MakeBench still needs the input as
  // accepted.
  pertrak::AcceptedInput input = accepted;
  if (!options_.IsDefault()) {
    // The pieces are calculated from the dims as accepted, with the dims option inside options_.
    // Replacing input.dims first would hand CalculateShop dims that MeasuredDims had already
    // worked on.
    shop = pertrak::CalculateShop(input, options_);
    input.dims = pertrak::MeasuredDims(input, options_.dims);
  }
  const pertrak::Calculation calculation = pertrak::OpredTipaRazv(input);
  if (accepted.credit_fired) ui_.LabelZZZ->show();
  ShowForm(calculation);
  // From here the members describe the new result. MakeBench looks at shop_ to decide whether it
  // needs pieces of its own, and Scene and the schematic helpers read calculation_, shop_ and
  // bench_, so these are set before those calls. The local shop is moved from and must not be used
  // below.
  calculation_ = calculation;
  texts_ = texts;
  shop_ = std::move(shop);
  MakeBench(accepted);
  QString report;
  if (shop_) {
    // Every piece's report is too long for the form's report label: it
    // goes to «Расчет», which comes to the front, and the label stays empty.
    ui_.LabelSpravka->hide();
    QStringList lines;
    // Each piece's folds and checks go with its piece.
    for (const std::string& line : pertrak::MakeShopReport(*shop_, bench_.empty() ? nullptr : &bench_).lines) {
      lines << QString::fromStdString(line);
    }
    report = lines.join(QLatin1Char('\n'));
  } else {
    // ShowForm has already written the report into the label, and the text view starts from that
    // same text.
    report = ScreenText(ui_.LabelSpravka->text());
  }
  // Has to follow ShowForm, which shows a one-piece picture and the size labels; with shop options
  // this hides them again.
  ShowSchematicBlanks();
  frame_.pattern_view->SetScene(Scene());
  pertrak::MarkingTable table = pertrak::MakeMarkingTable(calculation, shop_ ? &*shop_ : nullptr);
  if (!bench_.empty()) {
    pertrak::AddBenchRows(table, BenchPieces(), bench_);
    // With shop options the bench lines are already in the report, because MakeShopReport was
    // given bench_; adding them here would print them twice.
    if (!shop_) {
      for (const std::string& line : pertrak::BenchLines(BenchPieces(), bench_)) {
        report += QLatin1Char('\n') + QString::fromStdString(line);
      }
    }
  }
  frame_.marking_table->SetTable(std::move(table));
  frame_.report_text->setPlainText(report);
  // Only a shop report brings its tab to the front. Otherwise the stack changes its page and the
  // current tab stays as it was.
  if (shop_) {
    frame_.shop_report->setPlainText(report);
    frame_.report_stack->setCurrentWidget(frame_.shop_report);
    frame_.tabs->setCurrentWidget(frame_.report_stack);
  } else {
    frame_.shop_report->clear();
    frame_.report_stack->setCurrentWidget(frame_.report_text);
  }
  // Comes after ShowForm because the captions copy the texts of LabelG1 and LabelG2.
  ShowSchematicCaptions();
}

// The schematic view draws the form's pattern picture larger: with the
// blank's sizes written where the form writes them, so that it never shows
// the drawing without its numbers. With shop options, where the one-piece
// picture would mislead, it draws the form's picture with the sizes typed
// written where the form's fields stand.
void RectResult::ShowSchematicCaptions() {
  // The default picture, kept when there is no calculation and with shop options; the one-piece
  // case at the end replaces it.
  frame_.schematic->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  if (!calculation_) {
    frame_.schematic->SetCaptions({});
    return;
  }
  if (shop_) {
    PictureBox* picture = ui_.ImagePerexod;
    // Moves the drawing's rectangle into the coordinates of the picture's parent, where the
    // fields' geometry must also lie for the two to be compared.
    const QRectF drawing = picture->DrawingRect().translated(picture->pos());
    QList<PictureBox::Caption> captions;
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui_.EditH), static_cast<QLineEdit*>(ui_.EditS),
                            static_cast<QLineEdit*>(ui_.EditA1), static_cast<QLineEdit*>(ui_.EditA2),
                            static_cast<QLineEdit*>(ui_.EditB1), static_cast<QLineEdit*>(ui_.EditB2),
                            static_cast<QLineEdit*>(ui_.EditA3), static_cast<QLineEdit*>(ui_.EditB3)}) {
      const QPointF centre = QRectF(edit->geometry()).center();
      // A caption's place is a fraction of the drawing, so it holds at any size. With a drawing
      // that starts at x = 100 and is 200 wide, a field centred at x = 150 gets 0.25; a field
      // outside the drawing gets a value below 0 or above 1.
      captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                  (centre.y() - drawing.top()) / drawing.height()),
                          edit->text()});
    }
    frame_.schematic->SetCaptions(captions);
    return;
  }
  // The same test as in ShowForm, so the schematic enlarges the picture the form shows: type 1
  // takes the first, any other type the second.
  const bool first = calculation_->layout.pattern_type == 1;
  PictureBox* picture = first ? ui_.ImageRazv1 : ui_.ImageRazv2;
  frame_.schematic->setProperty("picture", first ? QStringLiteral(":/pertrak/razv1.svg")
                                           : QStringLiteral(":/pertrak/razv2.svg"));
  const QRectF drawing = picture->DrawingRect().translated(picture->pos());
  QList<PictureBox::Caption> captions;
  for (QLabel* label : {ui_.LabelG1, ui_.LabelG2}) {
    const QPointF centre = QRectF(label->geometry()).center();
    captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                (centre.y() - drawing.top()) / drawing.height()),
                        label->text()});
  }
  frame_.schematic->SetCaptions(captions);
}


// With shop options the one-piece picture and its blank would mislead: the
// schematic says what the result is instead, the pieces and each blank.
void RectResult::ShowSchematicBlanks() {
  frame_.shop_blanks->setVisible(shop_.has_value());
  if (!shop_) return;
  for (QWidget* w : {static_cast<QWidget*>(ui_.ImageRazv1), static_cast<QWidget*>(ui_.ImageRazv2),
                     static_cast<QWidget*>(ui_.LabelG1), static_cast<QWidget*>(ui_.LabelG2)}) {
    w->hide();
  }
  const std::size_t count = shop_->pieces.size();
  // The seam is read from the current options, not from shop_. The two agree because Show calls
  // this right after calculating with those options.
  QStringList lines{QStringLiteral("Деталей: %1 (шов %2)")
                        .arg(count)
                        .arg(QString::fromStdString(pertrak::CutName(options_.seam))),
                    QStringLiteral("Заготовки, мм:")};
  for (std::size_t k = 0; k < count; ++k) {
    const pertrak::ShopPiece& piece = shop_->pieces[k];
    lines << QStringLiteral("#%1: %2 × %3")
                 .arg(k + 1)
                 .arg(QString::fromStdString(pertrak::FormatFixed(piece.G1, 9, 2)))
                 .arg(QString::fromStdString(pertrak::FormatFixed(piece.G2, 9, 2)));
  }
  frame_.shop_blanks->setText(lines.join(QLatin1Char('\n')));
  frame_.shop_blanks->raise();
}


// Locks the fields so that the typed values stay those of the result on screen; Clear opens them
// again.
void RectResult::SwitchToCalculated() {
  for (QLineEdit* edit : Edits(ui_)) edit->setEnabled(false);
  ui_.ButtonFileSCR->setEnabled(true);
  ui_.ButtonNewRaschet->setEnabled(true);
  ui_.ButtonRaschetRazv->setEnabled(false);
  ui_.LabelG1->show();
  ui_.LabelG2->show();
  ui_.LabelSpravka->show();
}


void RectResult::ShowForm(const pertrak::Calculation& calculation) {
  // Made before any widget is touched, so an exception here leaves the form as it was.
  const pertrak::Report report = pertrak::RazvObshee(calculation);
  SwitchToCalculated();
  ui_.ImageRazv1->hide();
  ui_.ImageRazv2->hide();
  if (calculation.layout.pattern_type == 1) {
    ui_.ImageRazv1->show();
  } else {
    ui_.ImageRazv2->show();
  }
  ui_.LabelG1->setText(QString::fromStdString(report.g1_label));
  ui_.LabelG2->setText(QString::fromStdString(report.g2_label));
  ui_.LabelSpravka->setText(ScreenText(QString::fromStdString(report.Text())));
}

// Undoes SwitchToCalculated and drops the result. Has() turns false through calculation_, but
// texts_ keeps its last value, so texts() means something only while Has() is true.
void RectResult::Clear() {
  for (QWidget* w : {static_cast<QWidget*>(ui_.LabelG1), static_cast<QWidget*>(ui_.LabelG2),
                     static_cast<QWidget*>(ui_.LabelSpravka), static_cast<QWidget*>(ui_.ImageRazv1),
                     static_cast<QWidget*>(ui_.ImageRazv2)}) {
    w->hide();
  }
  ui_.ButtonFileSCR->setEnabled(false);
  ui_.ButtonNewRaschet->setEnabled(false);
  for (QLineEdit* edit : Edits(ui_)) edit->setEnabled(true);
  ui_.ButtonRaschetRazv->setEnabled(true);
  bench_.clear();
  bench_shop_.reset();
  frame_.shop_blanks->hide();
  shop_.reset();
  calculation_.reset();
  frame_.schematic->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  frame_.schematic->SetCaptions({});
}

// Leaves bench_ empty when the figures are off, and the other methods take an empty bench_ as that
// sign. Without shop options the single calculation has no pieces, so they are calculated
// separately into bench_shop_; shop_ stays empty, as it also selects the shop report and picture.
void RectResult::MakeBench(const pertrak::AcceptedInput& accepted) {
  bench_.clear();
  bench_shop_.reset();
  if (!bench_view_) return;
  if (!shop_) bench_shop_ = pertrak::CalculateShop(accepted, options_);
  bench_ = pertrak::BenchOfShop(BenchPieces());
}

// Needs shop_ or bench_shop_ to be set, since dereferencing an empty optional is undefined. A
// filled bench_ guarantees it, which is why callers test bench_ first.
const pertrak::ShopCalculation& RectResult::BenchPieces() const {
  return shop_ ? *shop_ : *bench_shop_;
}

// Needs a result. With bench figures the scene is built from pieces even without shop options.
// checks_view_ is read at each call, so a changed flag shows in the next scene without a new
// calculation.
pertrak::PatternScene RectResult::Scene() const {
  if (!bench_.empty()) return pertrak::MakeShopScene(BenchPieces(), &bench_, checks_view_);
  return shop_ ? pertrak::MakeShopScene(*shop_) : pertrak::MakeScene(calculation_->layout);
}

pertrak::PdfContent RectResult::PdfContent(const std::string& name) const {
  const pertrak::ShopCalculation* shop = shop_ ? &*shop_ : nullptr;
  if (bench_.empty()) return pertrak::TemplateContent(*calculation_, shop, name);
  pertrak::PdfContent content = pertrak::TemplateContent(*calculation_, shop, name, BenchPieces(), bench_);
  // Replaces the template's scene with the one the pattern view gets, including the current checks
  // setting.
  content.scene = Scene();
  return content;
}

pertrak::WriteResult RectResult::WriteCard(const std::string& path) const {
  // The card needs the bench's figures, shown or not.
  const pertrak::InputCheck check = pertrak::CheckInput(texts_);
  if (!check.accepted) throw std::runtime_error(check.failure->message);
  const pertrak::ShopCalculation pieces = shop_ ? *shop_ : pertrak::CalculateShop(*check.accepted, options_);
  const std::vector<pertrak::PieceBench> bench = pertrak::BenchOfShop(pieces);
  return pertrak::WriteMarkingCard(
      path, pertrak::CardContent{texts_, pieces, bench, pertrak::PieceName(texts_)});
}

// Needs a result. The shop scene is made without bench_, so the script can differ from Scene()
// while the figures are shown.
pertrak::ScriptFile RectResult::MakeScript(const std::string& osmode_restore) const {
  return shop_ ? pertrak::MakeSceneScriptFile(texts_, pertrak::MakeShopScene(*shop_), osmode_restore)
               : pertrak::MakeScriptFile(texts_, calculation_->layout, calculation_->model.lengths.M_0,
                                         osmode_restore);
}

void RectResult::Remake() {
  if (!Has()) return;
  // A copy, so that Show does not receive a reference to the very member it assigns.
  const pertrak::FieldTexts texts = texts_;
  const pertrak::InputCheck check = pertrak::CheckInput(texts);
  if (!check.accepted) throw std::runtime_error(check.failure->message);
  Show(texts, *check.accepted);
}
