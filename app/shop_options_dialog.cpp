/*
 * Puts a set of shop options into controls, lets the user change those that apply to the fitting,
 * and reads a new set back from the controls. An OptionsOffer decides which rows are visible and
 * which ones Restore Defaults touches. Controls are created and filled whether offered or not, and
 * Options reads the hidden ones too, which is how a setting that is not offered passes through.
 * Nothing is written to the caller's options: the caller asks for Options when it wants the
 * outcome.
 */
#include "app/shop_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QFormLayout>
#include <QPushButton>

namespace {

// These texts are both shown and parsed: the constructor selects the one equal to CutName, and
// Options hands the selected one to ParseSeam. A changed spelling must agree with both, and with
// the "2-M2" that Restore Defaults selects.
constexpr const char* kSeams[] = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};

// A width in millimetres. A comma typed or pasted is the decimal point,
// as in the form's fields; digits are never grouped, shown or read.
class MillimetreBox : public QDoubleSpinBox {
 public:
  // The text is changed in place before the base class judges it, so "12,5" becomes "12.5" in the
  // field itself. One character replaces another, so the cursor position stays right.
  QValidator::State validate(QString& input, int& pos) const override {
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::validate(input, pos);
  }
  // The text is read-only here, so the comma is replaced in a copy.
  double valueFromText(const QString& text) const override {
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::valueFromText(pointed);
  }
};

// The box is made without a parent; adding it to the dialog's form layout gives it one, which then
// deletes it.
QDoubleSpinBox* Millimetres(double value, double maximum) {
  auto* box = new MillimetreBox;
  // The point is the decimal separator everywhere in the program; the C
  // locale's group separator, the comma, is never taken as one.
  QLocale c = QLocale::c();
  // With these options 1250 is shown as "1250.00", not "1,250.00".
  c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  box->setLocale(c);
  box->setGroupSeparatorShown(false);
  // The range must be set before the value. A spin box starts with a maximum of 99.99, so a sheet
  // width of 1250 set first would be cut to that.
  box->setRange(0, maximum);
  box->setDecimals(2);
  box->setSuffix(QStringLiteral(" мм"));
  box->setValue(value);
  return box;
}

}  // namespace

// The seam and measure are offered exactly when the form lacks them, hence the negation; the other
// four follow what the fitting says it takes.
OptionsOffer OptionsOffer::For(const pertrak::FittingInfo& info, bool form_has_seam_and_dims) {
  OptionsOffer offer;
  offer.seam_and_dims = !form_has_seam_and_dims;
  offer.pieces = info.Takes("pieces");
  offer.strips = info.Takes("strips");
  offer.turn = info.Takes("turn");
  offer.sheet = info.Takes("sheet");
  return offer;
}

// The single value fills seam_and_dims; the remaining members keep their default of true, so every
// other row is offered.
ShopOptionsDialog::ShopOptionsDialog(const pertrak::ShopOptions& o, QWidget* parent, bool general_transition)
    : ShopOptionsDialog(o, parent, OptionsOffer{!general_transition}) {}

ShopOptionsDialog::ShopOptionsDialog(const pertrak::ShopOptions& o, QWidget* parent, const OptionsOffer& offer)
    : QDialog(parent), offer_(offer) {
  setWindowTitle(QStringLiteral("Параметры раскроя"));
  seam_ = new QComboBox;
  for (const char* name : kSeams) seam_->addItem(QString::fromLatin1(name));
  // Selects by text. In a list that cannot be edited, a text with no match leaves the selection
  // alone, so a piece count other than 1, 2 or 4 would show as "1".
  seam_->setCurrentText(QString::fromStdString(pertrak::CutName(o.seam)));
  pieces_ = new QComboBox;
  pieces_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
  pieces_->setCurrentText(QString::number(o.pieces));
  dims_ = new QComboBox;
  dims_->addItem(QStringLiteral("с припуском на толщину (как прежде)"), QStringLiteral("allowance"));
  dims_->addItem(QStringLiteral("наружные"), QStringLiteral("outside"));
  dims_->addItem(QStringLiteral("внутренние"), QStringLiteral("inside"));
  dims_->addItem(QStringLiteral("по средней линии"), QStringLiteral("mean"));
  // The labels are for reading only; the data beside each is the name that DimsMeasureName gives
  // and that Options parses back.
  dims_->setCurrentIndex(dims_->findData(QString::fromLatin1(pertrak::DimsMeasureName(o.dims).data())));
  seam_first_ = Millimetres(o.seam_first, 1000);
  seam_second_ = Millimetres(o.seam_second, 1000);
  bottom_ = Millimetres(o.bottom, 1000);
  top_ = Millimetres(o.top, 1000);
  rotate_ = new QComboBox;
  rotate_->addItem(QStringLiteral("как разложена"), QStringLiteral("none"));
  rotate_->addItem(QStringLiteral("наименьший прямоугольник"), QStringLiteral("best"));
  // Position 1 stands for Best here and in Options, so the two items must keep their order.
  rotate_->setCurrentIndex(o.rotate == pertrak::BlankTurn::Best ? 1 : 0);
  use_sheet_ = new QCheckBox(QStringLiteral("разместить на листе"));
  use_sheet_->setChecked(o.sheet.has_value());
  // Without a sheet the fields start at 1250 by 2500, which count for nothing until the box is
  // ticked.
  sheet_width_ = Millimetres(o.sheet ? o.sheet->width : 1250, 100000);
  sheet_height_ = Millimetres(o.sheet ? o.sheet->height : 2500, 100000);

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Шов:"), seam_);
  form->addRow(QStringLiteral("Деталей:"), pieces_);
  form->addRow(QStringLiteral("Размеры сечений:"), dims_);
  // The general transition's seam (in degrees) and what its sizes measure
  // are set on its own form: here they would only mislead.
  form->setRowVisible(seam_, offer.seam_and_dims);
  // A row is found by its widget, so it must have been added before it can be hidden. Hiding it
  // takes the label away too.
  form->setRowVisible(dims_, offer.seam_and_dims);
  form->setRowVisible(pieces_, offer.pieces);
  form->addRow(QStringLiteral("Припуск на шов, первая кромка:"), seam_first_);
  form->addRow(QStringLiteral("Припуск на шов, вторая кромка:"), seam_second_);
  form->addRow(QStringLiteral("Припуск по низу:"), bottom_);
  form->addRow(QStringLiteral("Припуск по верху:"), top_);
  form->addRow(QStringLiteral("Заготовка:"), rotate_);
  form->addRow(use_sheet_);
  form->addRow(QStringLiteral("Лист, ширина:"), sheet_width_);
  form->addRow(QStringLiteral("Лист, высота:"), sheet_height_);
  for (QWidget* strip : {seam_first_, seam_second_, bottom_, top_}) form->setRowVisible(strip, offer.strips);
  form->setRowVisible(rotate_, offer.turn);
  // The casts give the list one element type, which it needs because a check box and spin boxes
  // are mixed.
  for (QWidget* sheet : {static_cast<QWidget*>(use_sheet_), static_cast<QWidget*>(sheet_width_),
                         static_cast<QWidget*>(sheet_height_)}) {
    form->setRowVisible(sheet, offer.sheet);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This button neither accepts nor rejects, so it needs its own connection, and the dialog stays
  // open after it. Rows not offered are skipped, so a hidden setting is not reset unseen.
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
    const pertrak::ShopOptions defaults;
    if (offer_.seam_and_dims) {
      seam_->setCurrentText(QStringLiteral("2-M2"));
      dims_->setCurrentIndex(0);
    }
    if (offer_.pieces) pieces_->setCurrentIndex(0);
    if (offer_.strips) {
      for (QDoubleSpinBox* box : {seam_first_, seam_second_, bottom_, top_}) box->setValue(0);
    }
    if (offer_.turn) rotate_->setCurrentIndex(0);
    // Only the tick is reset; the width and height keep what was typed.
    if (offer_.sheet) use_sheet_->setChecked(defaults.sheet.has_value());
  });
}

// May be called whenever the dialog exists, since it only reads the controls.
pertrak::ShopOptions ShopOptionsDialog::Options() const {
  pertrak::ShopOptions o;
  pertrak::ParseSeam(seam_->currentText().toStdString(), o.seam);
  o.pieces = pieces_->currentText().toInt();
  pertrak::ParseDimsMeasure(dims_->currentData().toString().toStdString(), o.dims);
  o.seam_first = seam_first_->value();
  o.seam_second = seam_second_->value();
  o.bottom = bottom_->value();
  o.top = top_->value();
  o.rotate = rotate_->currentIndex() == 1 ? pertrak::BlankTurn::Best : pertrak::BlankTurn::None;
  // The fields allow zero, so a ticked box alone is not enough: 0 by 2500 sets no sheet.
  if (use_sheet_->isChecked() && sheet_width_->value() > 0 && sheet_height_->value() > 0) {
    o.sheet = pertrak::SheetSize{sheet_width_->value(), sheet_height_->value()};
  }
  return o;
}
