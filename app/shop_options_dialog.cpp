#include "app/shop_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QFormLayout>
#include <QPushButton>

namespace {

constexpr const char* kSeams[] = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};

QDoubleSpinBox* Millimetres(double value, double maximum) {
  auto* box = new QDoubleSpinBox;
  // The point is the decimal separator everywhere in the program.
  box->setLocale(QLocale::c());
  box->setRange(0, maximum);
  box->setDecimals(2);
  box->setSuffix(QStringLiteral(" мм"));
  box->setValue(value);
  return box;
}

}  // namespace

ShopOptionsDialog::ShopOptionsDialog(const pertrak::ShopOptions& o, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Параметры раскроя"));
  seam_ = new QComboBox;
  for (const char* name : kSeams) seam_->addItem(QString::fromLatin1(name));
  seam_->setCurrentText(QString::fromStdString(pertrak::CutName(o.seam)));
  pieces_ = new QComboBox;
  pieces_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
  pieces_->setCurrentText(QString::number(o.pieces));
  dims_ = new QComboBox;
  dims_->addItem(QStringLiteral("с припуском на толщину (как прежде)"), QStringLiteral("allowance"));
  dims_->addItem(QStringLiteral("наружные"), QStringLiteral("outside"));
  dims_->addItem(QStringLiteral("внутренние"), QStringLiteral("inside"));
  dims_->addItem(QStringLiteral("по средней линии"), QStringLiteral("mean"));
  dims_->setCurrentIndex(dims_->findData(QString::fromLatin1(pertrak::DimsMeasureName(o.dims).data())));
  seam_first_ = Millimetres(o.seam_first, 1000);
  seam_second_ = Millimetres(o.seam_second, 1000);
  bottom_ = Millimetres(o.bottom, 1000);
  top_ = Millimetres(o.top, 1000);
  rotate_ = new QComboBox;
  rotate_->addItem(QStringLiteral("как разложена"), QStringLiteral("none"));
  rotate_->addItem(QStringLiteral("наименьший прямоугольник"), QStringLiteral("best"));
  rotate_->setCurrentIndex(o.rotate == pertrak::BlankTurn::Best ? 1 : 0);
  use_sheet_ = new QCheckBox(QStringLiteral("разместить на листе"));
  use_sheet_->setChecked(o.sheet.has_value());
  sheet_width_ = Millimetres(o.sheet ? o.sheet->width : 1250, 100000);
  sheet_height_ = Millimetres(o.sheet ? o.sheet->height : 2500, 100000);

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Шов:"), seam_);
  form->addRow(QStringLiteral("Деталей:"), pieces_);
  form->addRow(QStringLiteral("Размеры сечений:"), dims_);
  form->addRow(QStringLiteral("Припуск на шов, первая кромка:"), seam_first_);
  form->addRow(QStringLiteral("Припуск на шов, вторая кромка:"), seam_second_);
  form->addRow(QStringLiteral("Припуск по низу:"), bottom_);
  form->addRow(QStringLiteral("Припуск по верху:"), top_);
  form->addRow(QStringLiteral("Заготовка:"), rotate_);
  form->addRow(use_sheet_);
  form->addRow(QStringLiteral("Лист, ширина:"), sheet_width_);
  form->addRow(QStringLiteral("Лист, высота:"), sheet_height_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
    const pertrak::ShopOptions defaults;
    seam_->setCurrentText(QStringLiteral("2-M2"));
    pieces_->setCurrentIndex(0);
    dims_->setCurrentIndex(0);
    for (QDoubleSpinBox* box : {seam_first_, seam_second_, bottom_, top_}) box->setValue(0);
    rotate_->setCurrentIndex(0);
    use_sheet_->setChecked(defaults.sheet.has_value());
  });
}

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
  if (use_sheet_->isChecked() && sheet_width_->value() > 0 && sheet_height_->value() > 0) {
    o.sheet = pertrak::SheetSize{sheet_width_->value(), sheet_height_->value()};
  }
  return o;
}
