// TForm1's result on screen: the form's labels and pictures as the
// calculated state has them, the shop report, the schematic's pieces, the
// pattern, the marking table and the report text, all from one result.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/message_boxes.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/window_frame.h"
#include "input/number_text.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/report.h"
#include "output/shop_report.h"
#include "ui_Form1.h"

using pertrak::Field;

void TForm1::ShowCalculation(const pertrak::FieldTexts& texts,
                             const pertrak::AcceptedInput& accepted) {
  // The whole result is made before anything on screen changes, so a
  // failure leaves the window as it was.
  std::optional<pertrak::ShopCalculation> shop;
  pertrak::AcceptedInput input = accepted;
  if (!shop_options_.IsDefault()) {
    shop = pertrak::CalculateShop(input, shop_options_);
    input.dims = pertrak::MeasuredDims(input, shop_options_.dims);
  }
  const pertrak::Calculation calculation = pertrak::OpredTipaRazv(input);
  if (accepted.credit_fired) ui_->LabelZZZ->show();
  ShowResult(calculation);
  calculation_ = calculation;
  calculated_texts_ = texts;
  shop_ = std::move(shop);
  MakeBench(accepted);
  QString report;
  if (shop_) {
    // Every piece's report is too long for the form's report label: it
    // goes to «Расчет», which comes to the front, and the label stays empty.
    ui_->LabelSpravka->hide();
    QStringList lines;
    // Each piece's folds and checks go with its piece.
    for (const std::string& line : pertrak::MakeShopReport(*shop_, bench_.empty() ? nullptr : &bench_).lines) {
      lines << QString::fromStdString(line);
    }
    report = lines.join(QLatin1Char('\n'));
  } else {
    report = ScreenText(ui_->LabelSpravka->text());
  }
  ShowSchematicBlanks();
  pattern_view_->SetScene(CurrentScene());
  pertrak::MarkingTable table = pertrak::MakeMarkingTable(calculation, shop_ ? &*shop_ : nullptr);
  if (!bench_.empty()) {
    pertrak::AddBenchRows(table, BenchPieces(), bench_);
    if (!shop_) {
      for (const std::string& line : pertrak::BenchLines(BenchPieces(), bench_)) {
        report += QLatin1Char('\n') + QString::fromStdString(line);
      }
    }
  }
  marking_table_->SetTable(std::move(table));
  report_text_->setPlainText(report);
  if (shop_) {
    shop_report_->setPlainText(report);
    report_stack_->setCurrentWidget(shop_report_);
    tabs_->setCurrentWidget(report_stack_);
  } else {
    shop_report_->clear();
    report_stack_->setCurrentWidget(report_text_);
  }
  ShowSchematicCaptions();
}

// The schematic view draws the form's pattern picture larger: with the
// blank's sizes written where the form writes them, so that it never shows
// the drawing without its numbers. With shop options, where the one-piece
// picture would mislead, it draws the form's picture with the sizes typed
// written where the form's fields stand.
void TForm1::ShowSchematicCaptions() {
  schematic_->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  if (!calculation_) {
    schematic_->SetCaptions({});
    return;
  }
  if (shop_) {
    PictureBox* picture = ui_->ImagePerexod;
    const QRectF drawing = picture->DrawingRect().translated(picture->pos());
    QList<PictureBox::Caption> captions;
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui_->EditH), static_cast<QLineEdit*>(ui_->EditS),
                            static_cast<QLineEdit*>(ui_->EditA1), static_cast<QLineEdit*>(ui_->EditA2),
                            static_cast<QLineEdit*>(ui_->EditB1), static_cast<QLineEdit*>(ui_->EditB2),
                            static_cast<QLineEdit*>(ui_->EditA3), static_cast<QLineEdit*>(ui_->EditB3)}) {
      const QPointF centre = QRectF(edit->geometry()).center();
      captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                  (centre.y() - drawing.top()) / drawing.height()),
                          edit->text()});
    }
    schematic_->SetCaptions(captions);
    return;
  }
  const bool first = calculation_->layout.pattern_type == 1;
  PictureBox* picture = first ? ui_->ImageRazv1 : ui_->ImageRazv2;
  schematic_->setProperty("picture", first ? QStringLiteral(":/pertrak/razv1.svg")
                                           : QStringLiteral(":/pertrak/razv2.svg"));
  const QRectF drawing = picture->DrawingRect().translated(picture->pos());
  QList<PictureBox::Caption> captions;
  for (QLabel* label : {ui_->LabelG1, ui_->LabelG2}) {
    const QPointF centre = QRectF(label->geometry()).center();
    captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                (centre.y() - drawing.top()) / drawing.height()),
                        label->text()});
  }
  schematic_->SetCaptions(captions);
}


// With shop options the one-piece picture and its blank would mislead: the
// schematic says what the result is instead, the pieces and each blank.
void TForm1::ShowSchematicBlanks() {
  shop_blanks_->setVisible(shop_.has_value());
  if (!shop_) return;
  for (QWidget* w : {static_cast<QWidget*>(ui_->ImageRazv1), static_cast<QWidget*>(ui_->ImageRazv2),
                     static_cast<QWidget*>(ui_->LabelG1), static_cast<QWidget*>(ui_->LabelG2)}) {
    w->hide();
  }
  const std::size_t count = shop_->pieces.size();
  QStringList lines{QStringLiteral("Деталей: %1 (шов %2)")
                        .arg(count)
                        .arg(QString::fromStdString(pertrak::CutName(shop_options_.seam))),
                    QStringLiteral("Заготовки, мм:")};
  for (std::size_t k = 0; k < count; ++k) {
    const pertrak::ShopPiece& piece = shop_->pieces[k];
    lines << QStringLiteral("#%1: %2 × %3")
                 .arg(k + 1)
                 .arg(QString::fromStdString(pertrak::FormatFixed(piece.G1, 9, 2)))
                 .arg(QString::fromStdString(pertrak::FormatFixed(piece.G2, 9, 2)));
  }
  shop_blanks_->setText(lines.join(QLatin1Char('\n')));
  shop_blanks_->raise();
}


void TForm1::SwitchToCalculated() {
  for (Field f : kFormFields) FieldEditOf(f)->setEnabled(false);
  ui_->ButtonFileSCR->setEnabled(true);
  ui_->ButtonNewRaschet->setEnabled(true);
  ui_->ButtonRaschetRazv->setEnabled(false);
  ui_->LabelG1->show();
  ui_->LabelG2->show();
  ui_->LabelSpravka->show();
}


void TForm1::ShowResult(const pertrak::Calculation& calculation) {
  const pertrak::Report report = pertrak::RazvObshee(calculation);
  SwitchToCalculated();
  ui_->ImageRazv1->hide();
  ui_->ImageRazv2->hide();
  if (calculation.layout.pattern_type == 1) {
    ui_->ImageRazv1->show();
  } else {
    ui_->ImageRazv2->show();
  }
  ui_->LabelG1->setText(QString::fromStdString(report.g1_label));
  ui_->LabelG2->setText(QString::fromStdString(report.g2_label));
  ui_->LabelSpravka->setText(ScreenText(QString::fromStdString(report.Text())));
}


void TForm1::ClearResult() {
  bench_.clear();
  bench_shop_.reset();
  shop_blanks_->hide();
  shop_.reset();
  calculation_.reset();
  if (!General()) ClearViews();
  schematic_->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  schematic_->SetCaptions({});
}

void TForm1::ClearViews() { frame_->ClearResult(); }
