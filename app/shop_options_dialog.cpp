/*
 * Builds the shop options dialog, fills its controls from the options given and reads them back
 * into a new set. Every length box holds millimetres, whatever unit it is typed in, so nothing is
 * converted when options go in or come out. The connector boxes are filled from the dialog's own
 * copy of the table, and a change of connector or table ends in ShowConnectorWidths, which puts
 * the connector's widths into the width boxes and locks them. Rows the fitting does not take are
 * hidden but still built, so Options reads their values like the others.
 */
#include "app/shop_options_dialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/connector_table_dialog.h"
#include "app/window_language.h"
#include "app/window_units.h"
#include "input/inch_text.h"
#include "output/parameter_text.h"

namespace {

// Each text serves three times: it is the item shown, it is matched against CutName to select the
// current seam, and ParseSeam reads it back in Options. A new entry must suit all three.
constexpr const char* kSeams[] = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};

// A width or a sheet's side, kept in millimetres and typed in the
// window's unit. In millimetres a decimal: a comma typed or pasted is the
// decimal point, as in the form's fields, and digits are never grouped,
// shown or read. In inches any form a length in inches takes (3/8,
// 1-1/4, 4'), shown as a form shows a length in inches, with its mark.
class LengthBox : public QDoubleSpinBox {
 public:
  explicit LengthBox(bool inches) : inches_(inches) {}

  // In inches nothing is ever Invalid, because Qt refuses a key that leads to an Invalid text and
  // a length half typed, such as "1-", could then not be finished. The range is compared in
  // millimetres: in a box that ends at 1000, 40 inches is 1016 mm and stays Intermediate.
  QValidator::State validate(QString& input, int& pos) const override {
    if (!inches_) {
      // Changes the text in the field itself, so "12,5" turns into "12.5" as it is typed.
      input.replace(QLatin1Char(','), QLatin1Char('.'));
      return QDoubleSpinBox::validate(input, pos);
    }
    const pertrak::InchLength read = pertrak::ReadInchLength(input.toStdString());
    if (!read.why.empty() || read.mm < minimum() || read.mm > maximum()) return QValidator::Intermediate;
    return QValidator::Acceptable;
  }
  double valueFromText(const QString& text) const override {
    if (inches_) {
      const pertrak::InchLength read = pertrak::ReadInchLength(text.toStdString());
      // A text that does not read leaves the box at the value it already holds, not at zero.
      return read.why.empty() ? read.mm : value();
    }
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::valueFromText(pointed);
  }
  // The inch mark is part of the text and not a suffix of the box, so validate and valueFromText
  // receive it along with the digits.
  QString textFromValue(double mm) const override {
    if (!inches_) return QDoubleSpinBox::textFromValue(mm);
    return QString::fromStdString(pertrak::LengthTyped(mm, pertrak::LengthUnit::Inches)) + QLatin1Char('"');
  }

 private:
  // Fixed when the box is made; a box does not follow a later change of the window's unit.
  bool inches_;
};

// Both arguments are in millimetres in either unit. The box has no parent yet; the form's layout
// gives it one when its row is added.
QDoubleSpinBox* Millimetres(double value, double maximum) {
  const bool inches = WindowUnit() == pertrak::LengthUnit::Inches;
  auto* box = new LengthBox(inches);
  // The point is the decimal separator everywhere in the program; the C
  // locale's group separator, the comma, is never taken as one.
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  box->setLocale(c);
  box->setGroupSeparatorShown(false);
  box->setRange(0, maximum);
  if (inches) {
    // Millimetres to a millionth, so that a 64th of an inch and four
    // decimal places of one are kept as typed; a step of 1/16".
    box->setDecimals(6);
    // One step is 1.5875 mm.
    box->setSingleStep(25.4 / 16);
    // Taken once typed, not at each key: "3" on the way to "3/8" is no
    // width of three inches.
    box->setKeyboardTracking(false);
  } else {
    box->setDecimals(2);
    box->setSuffix(QCoreApplication::translate("ShopOptionsDialog", " мм"));
  }
  // Set last, because the box rounds to the decimals and clamps to the range in force at that
  // moment. A 64th of an inch, 0.396875 mm, is kept whole with six decimals, but would become 0.40
  // with the two a spin box starts with.
  box->setValue(value);
  return box;
}

}  // namespace

OptionsOffer OptionsOffer::For(const pertrak::FittingInfo& info, bool form_has_seam_and_dims) {
  OptionsOffer offer;
  // The other way round from the rest: it depends on the form on screen, not on what the fitting
  // takes.
  offer.seam_and_dims = !form_has_seam_and_dims;
  offer.pieces = info.Takes("pieces");
  offer.strips = info.Takes("strips");
  offer.turn = info.Takes("turn");
  offer.sheet = info.Takes("sheet");
  return offer;
}

// Only the first member is given; the others keep their defaults, so everything but the seam and
// the measure is offered.
ShopOptionsDialog::ShopOptionsDialog(const pertrak::ShopOptions& o, QWidget* parent, bool general_transition)
    : ShopOptionsDialog(o, parent, OptionsOffer{!general_transition}) {}

ShopOptionsDialog::ShopOptionsDialog(const pertrak::ShopOptions& o, QWidget* parent, const OptionsOffer& offer)
    : QDialog(parent), offer_(offer) {
  setWindowTitle(QCoreApplication::translate("ShopOptionsDialog", "Параметры раскроя"));
  seam_ = new QComboBox;
  for (const char* name : kSeams) seam_->addItem(QString::fromLatin1(name));
  seam_->setCurrentText(QString::fromStdString(pertrak::CutName(o.seam)));
  pieces_ = new QComboBox;
  pieces_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
  pieces_->setCurrentText(QString::number(o.pieces));
  dims_ = new QComboBox;
  dims_->addItem(QCoreApplication::translate("ShopOptionsDialog", "с припуском на толщину (как прежде)"), QStringLiteral("allowance"));
  dims_->addItem(QCoreApplication::translate("ShopOptionsDialog", "наружные"), QStringLiteral("outside"));
  dims_->addItem(QCoreApplication::translate("ShopOptionsDialog", "внутренние"), QStringLiteral("inside"));
  dims_->addItem(QCoreApplication::translate("ShopOptionsDialog", "по средней линии"), QStringLiteral("mean"));
  // Found by the name stored with each item, not by position, so the shown wording can change
  // freely. The stored names must stay those of DimsMeasureName, which ParseDimsMeasure reads back
  // in Options.
  dims_->setCurrentIndex(dims_->findData(QString::fromLatin1(pertrak::DimsMeasureName(o.dims).data())));
  seam_first_ = Millimetres(o.seam_first, 1000);
  seam_second_ = Millimetres(o.seam_second, 1000);
  bottom_ = Millimetres(o.bottom, 1000);
  top_ = Millimetres(o.top, 1000);
  rotate_ = new QComboBox;
  rotate_->addItem(QCoreApplication::translate("ShopOptionsDialog", "как разложена"), QStringLiteral("none"));
  rotate_->addItem(QCoreApplication::translate("ShopOptionsDialog", "наименьший прямоугольник"), QStringLiteral("best"));
  // Position 1 stands for the smallest rectangle both here and in Options; the two items cannot
  // change places without changing both.
  rotate_->setCurrentIndex(o.rotate == pertrak::BlankTurn::Best ? 1 : 0);
  use_sheet_ = new QCheckBox(QCoreApplication::translate("ShopOptionsDialog", "разместить на листе"));
  use_sheet_->setChecked(o.sheet.has_value());
  // Without a sheet the sides start at 1250 by 2500, a proposal that counts only once the box
  // above is checked.
  sheet_width_ = Millimetres(o.sheet ? o.sheet->width : 1250, 100000);
  sheet_height_ = Millimetres(o.sheet ? o.sheet->height : 2500, 100000);
  QString unread;
  // A table that came with the options goes before the one in use, so connectors already chosen
  // are looked up where they were taken from. In that case nothing is read and the warning text
  // stays empty.
  table_ = o.connectors.table ? *o.connectors.table : ConnectorsInUse(&unread);
  for (QComboBox*& box : connectors_) box = new QComboBox;
  FillConnectors();
  // Seam, bottom, top: connectors_ keeps this order everywhere, and the loops here, in Options,
  // FillConnectors and ShowConnectorWidths rely on it.
  const std::optional<pertrak::Connector>* chosen[] = {&o.connectors.seam, &o.connectors.bottom, &o.connectors.top};
  for (int k = 0; k < 3; ++k) {
    if (*chosen[k]) connectors_[k]->setCurrentIndex(connectors_[k]->findData(QString::fromStdString((*chosen[k])->name)));
  }
  edit_table_ = new QPushButton(QCoreApplication::translate("ShopOptionsDialog", "Таблица соединений..."));

  auto* form = new QFormLayout(this);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Шов:"), seam_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Деталей:"), pieces_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Размеры сечений:"), dims_);
  // The general transition's seam (in degrees) and what its sizes measure
  // are set on its own form: here they would only mislead.
  form->setRowVisible(seam_, offer.seam_and_dims);
  form->setRowVisible(dims_, offer.seam_and_dims);
  form->setRowVisible(pieces_, offer.pieces);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Припуск на шов, первая кромка:"), seam_first_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Припуск на шов, вторая кромка:"), seam_second_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Припуск по низу:"), bottom_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Припуск по верху:"), top_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Соединение шва:"), connectors_[0]);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Соединение низа:"), connectors_[1]);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Соединение верха:"), connectors_[2]);
  form->addRow(edit_table_);
  // A shop's table that does not read is said, not passed over: the
  // built-in widths may not be the shop's.
  table_problem_ = new QLabel(unread.isEmpty() ? QString()
                                               : QCoreApplication::translate("ShopOptionsDialog", "Таблица соединений из папки настроек не читается, "
                                                                "предложены исходные: ") + unread);
  table_problem_->setWordWrap(true);
  // Kept out of the loop over the strip rows below, since it also depends on whether the table was
  // read.
  table_problem_->setVisible(!unread.isEmpty() && offer.strips);
  form->addRow(table_problem_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Заготовка:"), rotate_);
  form->addRow(use_sheet_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Лист, ширина:"), sheet_width_);
  form->addRow(QCoreApplication::translate("ShopOptionsDialog", "Лист, высота:"), sheet_height_);
  for (QWidget* strip : {static_cast<QWidget*>(seam_first_), static_cast<QWidget*>(seam_second_),
                         static_cast<QWidget*>(bottom_), static_cast<QWidget*>(top_),
                         static_cast<QWidget*>(connectors_[0]), static_cast<QWidget*>(connectors_[1]),
                         static_cast<QWidget*>(connectors_[2]), static_cast<QWidget*>(edit_table_)}) {
    form->setRowVisible(strip, offer.strips);
  }
  // Connected only after the boxes are filled and the choices made, so setting them up does not
  // run the handler; the single call below then brings the width boxes in line.
  for (QComboBox* box : connectors_) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] { ShowConnectorWidths(); });
  }
  connect(edit_table_, &QPushButton::clicked, this, [this] { EditTable(); });
  ShowConnectorWidths();
  form->setRowVisible(rotate_, offer.turn);
  for (QWidget* sheet : {static_cast<QWidget*>(use_sheet_), static_cast<QWidget*>(sheet_width_),
                         static_cast<QWidget*>(sheet_height_)}) {
    form->setRowVisible(sheet, offer.sheet);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
    const pertrak::ShopOptions defaults;
    if (offer_.seam_and_dims) {
      seam_->setCurrentText(QStringLiteral("2-M2"));
      dims_->setCurrentIndex(0);
    }
    if (offer_.pieces) pieces_->setCurrentIndex(0);
    if (offer_.strips) {
      // Connectors are cleared before the widths. Each change runs ShowConnectorWidths for all
      // edges, so with seam and bottom connectors chosen, widths zeroed first would get the
      // bottom's width back as soon as the seam's connector was cleared.
      for (QComboBox* box : connectors_) box->setCurrentIndex(0);
      for (QDoubleSpinBox* box : {seam_first_, seam_second_, bottom_, top_}) box->setValue(0);
    }
    if (offer_.turn) rotate_->setCurrentIndex(0);
    // Only the check mark is restored; the sides keep what was typed.
    if (offer_.sheet) use_sheet_->setChecked(defaults.sheet.has_value());
  });
}

// Starts from default options, so what has no control here, such as the language, the unit and the
// rounding, does not carry over from the options given; the caller sets it again. Hidden controls
// are read like the shown ones, which is how values not offered are kept.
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
  // A sheet with a zero side counts as no sheet, even with the box checked.
  if (use_sheet_->isChecked() && sheet_width_->value() > 0 && sheet_height_->value() > 0) {
    o.sheet = pertrak::SheetSize{sheet_width_->value(), sheet_height_->value()};
  }
  std::optional<pertrak::Connector>* chosen[] = {&o.connectors.seam, &o.connectors.bottom, &o.connectors.top};
  for (int k = 0; k < 3; ++k) {
    const std::string name = connectors_[k]->currentData().toString().toStdString();
    // The whole connector is copied from the dialog's table, so an edit of its widths made here is
    // in the options returned.
    if (const pertrak::Connector* c = name.empty() ? nullptr : pertrak::FindConnector(table_, name)) *chosen[k] = *c;
  }
  if (o.connectors.Any()) {
    pertrak::ApplyConnectors(o);
    // The options get a table only when an edge uses a connector. It is a separate copy, so
    // editing the dialog's table afterwards does not reach options already returned.
    o.connectors.table = std::make_shared<const pertrak::ConnectorTable>(table_);
  }
  return o;
}

void ShopOptionsDialog::FillConnectors() {
  // Bottom and top draw on the same entries of the table, those for an end.
  const pertrak::ConnectorPlace places[] = {pertrak::ConnectorPlace::Seam, pertrak::ConnectorPlace::End,
                                            pertrak::ConnectorPlace::End};
  for (int k = 0; k < 3; ++k) {
    QComboBox* box = connectors_[k];
    const QString kept = box->currentData().toString();
    // Clearing and refilling would otherwise signal each change of the current item and run
    // ShowConnectorWidths on a half-filled box. As the signals are held back, the caller has to
    // call it afterwards.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QCoreApplication::translate("ShopOptionsDialog", "нет: припуск по ширине"), QString());
    for (const pertrak::Connector& c : table_) {
      if (c.place != places[k]) continue;
      const std::string title = pertrak::ConnectorTitle(c, WindowLanguage()) + " (" + c.name + ")";
      box->addItem(QString::fromStdString(title), QString::fromStdString(c.name));
    }
    // A connector no longer in the table gives -1, which becomes 0, the item for a typed width.
    box->setCurrentIndex(std::max(0, box->findData(kept)));
  }
}

void ShopOptionsDialog::ShowConnectorWidths() {
  // The seam has a width for each of its two edges; the bottom and the top have one, so the second
  // strip of an end connector has no box.
  QDoubleSpinBox* widths[3][2] = {{seam_first_, seam_second_}, {bottom_, nullptr}, {top_, nullptr}};
  for (int k = 0; k < 3; ++k) {
    const std::string name = connectors_[k]->currentData().toString().toStdString();
    const pertrak::Connector* c = name.empty() ? nullptr : pertrak::FindConnector(table_, name);
    for (int copy = 0; copy < 2; ++copy) {
      QDoubleSpinBox* box = widths[k][copy];
      if (box == nullptr) continue;
      box->setEnabled(c == nullptr);
      // Without a connector the value is left alone: after a connector of width 10 is taken off,
      // the box still shows 10 and can be edited.
      if (c != nullptr) box->setValue(copy == 0 ? c->first.width : c->second.width);
    }
  }
}

void ShopOptionsDialog::EditTable() {
  ConnectorTableDialog dialog(table_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Taken before the attempt to save, so a failed save costs only the file: the new table still
  // serves this dialog, as the warning says. The save happens at once, and cancelling the options
  // dialog later does not undo it.
  table_ = dialog.Table();
  QString reason;
  if (!SaveConnectorsInUse(table_, reason)) {
    QMessageBox::warning(this, QCoreApplication::translate("ShopOptionsDialog", "Таблица соединений"),
                         QCoreApplication::translate("ShopOptionsDialog", "Таблица принята для этого расчета, но не сохранена: ") + reason);
  }
  table_problem_->hide();
  // The order matters: the lists are rebuilt first, with their signals held back, and the widths
  // are then read from whatever choices survived.
  FillConnectors();
  ShowConnectorWidths();
}
