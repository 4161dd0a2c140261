// The rectangular fitting's result on screen, from one result.
#include "app/rect_result.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/marking_table_view.h"
#include "app/message_boxes.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/window_frame.h"
#include "input/number_text.h"
#include "output/measure_text.h"
#include "output/piece_result.h"
#include "output/shop_report.h"
#include "ui_Form1.h"

namespace {

// The form's eight fields.
std::vector<QLineEdit*> Edits(Ui::TForm1& ui) {
  // The callers only enable or disable these, so their order does not matter here.
  return {ui.EditA1, ui.EditB1, ui.EditA2, ui.EditB2, ui.EditA3, ui.EditB3, ui.EditH, ui.EditS};
}

}  // namespace

QString ScriptButtonCaption() { return QCoreApplication::translate("TForm1", "Файл развертки \"по точкам\""); }

// Keeps references only, so the form and the frame must outlive this object.
RectResult::RectResult(Ui::TForm1& ui, WindowFrame& frame) : ui_(ui), frame_(frame) {}

// Needs result.rect to be set, and within it the report and the calculation, which ShowForm
// dereferences unchecked.
void RectResult::Show(const pertrak::FittingResult& result, const pertrak::ShopOptions& options) {
  const pertrak::PieceResult& piece = *result.rect;
  if (piece.input.credit_fired) ui_.LabelZZZ->show();
  // Must come before the rest. It fills LabelSpravka, which the branch without shop options reads
  // back, and it shows that label, a picture and the blank's labels, which the shop steps below
  // hide again.
  ShowForm(piece);
  QString report;
  if (piece.shop) {
    // Every piece's report is too long for the form's report label: it
    // goes to «Расчет», which comes to the front, and the label stays empty.
    ui_.LabelSpravka->hide();
    QStringList lines;
    for (const std::string& line : result.lines) lines << QString::fromStdString(line);
    report = lines.join(QLatin1Char('\n'));
  } else {
    report = ScreenText(ui_.LabelSpravka->text());
    for (const std::string& line : piece.bench_lines) report += QLatin1Char('\n') + QString::fromStdString(line);
  }
  ShowSchematicBlanks(piece, options);
  frame_.pattern_view->SetScene(result.scene);
  frame_.marking_table->SetTable(result.table);
  frame_.report_text->setPlainText(report);
  // Only a shop report brings its tab to the front; otherwise the user's tab stays and just the
  // page within the report stack changes.
  if (piece.shop) {
    frame_.shop_report->setPlainText(report);
    frame_.report_stack->setCurrentWidget(frame_.shop_report);
    frame_.tabs->setCurrentWidget(frame_.report_stack);
  } else {
    frame_.shop_report->clear();
    frame_.report_stack->setCurrentWidget(frame_.report_text);
  }
  // Reads the texts of LabelG1 and LabelG2 back from the form, so it has to follow ShowForm.
  ShowSchematicCaptions(piece);
}

// The schematic view draws the form's pattern picture larger: with the
// blank's sizes written where the form writes them, so that it never shows
// the drawing without its numbers. With shop options, where the one-piece
// picture would mislead, it draws the form's picture with the sizes typed
// written where the form's fields stand.
void RectResult::ShowSchematicCaptions(const pertrak::PieceResult& piece) {
  frame_.schematic->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  if (piece.shop) {
    PictureBox* picture = ui_.ImagePerexod;
    // DrawingRect is in the picture's own coordinates; adding the picture's position puts it in
    // those of the edits' geometry, which holds only while they share a parent.
    const QRectF drawing = picture->DrawingRect().translated(picture->pos());
    QList<PictureBox::Caption> captions;
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui_.EditH), static_cast<QLineEdit*>(ui_.EditS),
                            static_cast<QLineEdit*>(ui_.EditA1), static_cast<QLineEdit*>(ui_.EditA2),
                            static_cast<QLineEdit*>(ui_.EditB1), static_cast<QLineEdit*>(ui_.EditB2),
                            static_cast<QLineEdit*>(ui_.EditA3), static_cast<QLineEdit*>(ui_.EditB3)}) {
      const QPointF centre = QRectF(edit->geometry()).center();
      // Turns the edit's centre into a share of the drawing, so the caption keeps its place at any
      // size of the schematic. With the drawing's left at 40 and its width 400, a centre at x =
      // 140 gives 0.25.
      captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                  (centre.y() - drawing.top()) / drawing.height()),
                          edit->text()});
    }
    frame_.schematic->SetCaptions(captions);
    return;
  }
  // The same test as in ShowForm, type 1 against all others. The two must agree, or the captions
  // would be placed against the picture the form does not show.
  const bool first = piece.calculation->layout.pattern_type == 1;
  PictureBox* picture = first ? ui_.ImageRazv1 : ui_.ImageRazv2;
  frame_.schematic->setProperty("picture", first ? QStringLiteral(":/pertrak/razv1.svg")
                                           : QStringLiteral(":/pertrak/razv2.svg"));
  const QRectF drawing = picture->DrawingRect().translated(picture->pos());
  QList<PictureBox::Caption> captions;
  for (QLabel* label : {ui_.LabelG1, ui_.LabelG2}) {
    const QPointF centre = QRectF(label->geometry()).center();
    // The same conversion to shares of the drawing as for the edits, here with the labels' texts
    // as ShowForm set them.
    captions.push_back({QPointF((centre.x() - drawing.left()) / drawing.width(),
                                (centre.y() - drawing.top()) / drawing.height()),
                        label->text()});
  }
  frame_.schematic->SetCaptions(captions);
}

// With shop options the one-piece picture and its blank would mislead: the
// schematic says what the result is instead, the pieces and each blank.
void RectResult::ShowSchematicBlanks(const pertrak::PieceResult& piece, const pertrak::ShopOptions& options) {
  // Without shop options the text is hidden and the form's picture stays as ShowForm left it.
  frame_.shop_blanks->setVisible(piece.shop.has_value());
  if (!piece.shop) return;
  for (QWidget* w : {static_cast<QWidget*>(ui_.ImageRazv1), static_cast<QWidget*>(ui_.ImageRazv2),
                     static_cast<QWidget*>(ui_.LabelG1), static_cast<QWidget*>(ui_.LabelG2)}) {
    w->hide();
  }
  const std::size_t count = piece.shop->pieces.size();
  QStringList lines{tr("Деталей: %1 (шов %2)")
                        .arg(count)
                        .arg(QString::fromStdString(pertrak::CutName(options.seam))),
                    options.unit == pertrak::LengthUnit::Inches ? tr("Заготовки:") : tr("Заготовки, мм:")};
  // In inches each size with its mark, to the rounding chosen.
  const auto size = [&options](double mm) {
    // The plus turns the captureless lambda into a plain function pointer.
    return QString::fromStdString(
        pertrak::LengthIn(mm, options, +[](double v) { return pertrak::FormatFixed(v, 9, 2); }));
  };
  for (std::size_t k = 0; k < count; ++k) {
    const pertrak::ShopPiece& blank = piece.shop->pieces[k];
    // Numbers start at 1, so pieces[0] is #1. Both sizes go in through one arg call, which fills
    // the two places in a single pass and never takes a percent sign in the first size for a
    // place.
    lines << QStringLiteral("#%1: %2 × %3").arg(k + 1).arg(size(blank.G1), size(blank.G2));
  }
  frame_.shop_blanks->setText(lines.join(QLatin1Char('\n')));
  // Lifts the text above its sibling widgets, which could otherwise cover it.
  frame_.shop_blanks->raise();
}

// Locks the fields so that the sizes on the form stay those of the result shown. Clear undoes
// this.
void RectResult::SwitchToCalculated() {
  for (QLineEdit* edit : Edits(ui_)) edit->setEnabled(false);
  ui_.ButtonFileSCR->setEnabled(true);
  ui_.ButtonNewRaschet->setEnabled(true);
  ui_.ButtonRaschetRazv->setEnabled(false);
  ui_.LabelG1->show();
  ui_.LabelG2->show();
  ui_.LabelSpravka->show();
}

void RectResult::ShowForm(const pertrak::PieceResult& piece) {
  const pertrak::Report& report = *piece.report;
  const pertrak::Calculation& calculation = *piece.calculation;
  SwitchToCalculated();
  // Both are hidden first, since an earlier result may have left the other picture showing.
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

// Hides the labels but keeps their texts, which the next ShowForm overwrites. The typed sizes stay
// in the fields, and the pattern view, the marking table and the report texts are not touched
// here.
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
  frame_.shop_blanks->hide();
  frame_.schematic->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  // The captions belong to the last result's picture, so they go when the schematic returns to the
  // plain drawing.
  frame_.schematic->SetCaptions({});
}

