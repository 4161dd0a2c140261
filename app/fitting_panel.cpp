/*
 * Builds the panel around a parameter form and keeps its widgets in step with two flags,
 * calculated_ and blocked_. SetCalculated and Block each store one flag and hand over to Apply,
 * which works out the widgets' state from both. The constructor ends with Relabel and Apply,
 * because both use the widgets it has just made.
 */
#include "app/fitting_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/parameter_form.h"

FittingPanel::FittingPanel(const pertrak::Fitting& fitting, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FittingPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  form_ = new ParameterForm(fitting, this);
  layout->addWidget(form_, 3);
  // The button belongs to the form and is found by its object name; if that name changes there,
  // this pointer is null and Block dereferences it.
  calculate_ = form_->findChild<QPushButton*>(QStringLiteral("ParamCalculate"));
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 0, 6, 0);
  new_ = new QPushButton(this);
  new_->setObjectName(QStringLiteral("PanelNew"));
  buttons->addWidget(new_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  report_ = new QPlainTextEdit(this);
  report_->setObjectName(QStringLiteral("PanelReport"));
  report_->setReadOnly(true);
  layout->addWidget(report_, 2);
  Relabel();
  Apply();
}

void FittingPanel::Relabel() {
  new_->setText(tr("&Новый расчет"));
  report_->setPlaceholderText(tr("Расчет появится после нажатия «Рассчитать развертку»."));
  form_->Relabel();
}

void FittingPanel::SetCalculated(bool calculated) {
  calculated_ = calculated;
  Apply();
}

void FittingPanel::Block(const QString& why) {
  blocked_ = true;
  calculate_->setToolTip(why);
  Apply();
}

void FittingPanel::Apply() {
  for (QLineEdit* line : form_->findChildren<QLineEdit*>()) {
    // Read-only rather than disabled, so a locked text can still be selected and copied. A combo
    // box has no read-only state and is disabled instead.
    if (line->objectName().startsWith(QLatin1String("Param_"))) line->setReadOnly(calculated_);
  }
  for (QComboBox* box : form_->findChildren<QComboBox*>()) {
    if (box->objectName().startsWith(QLatin1String("Param_"))) box->setEnabled(!calculated_);
  }
  // Either flag is enough: after Block, SetCalculated(false) opens the fields again but the form
  // stays busy.
  form_->SetBusy(calculated_ || blocked_);
  new_->setEnabled(calculated_);
}
