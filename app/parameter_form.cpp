/*
 * Builds a fitting's input form from its parameter list and turns what is typed into texts by
 * parameter name. The constructor makes one row per parameter; Relabel writes the visible wording
 * and SetTexts the values, so a change of language leaves the values alone. Edits reach Edited,
 * which redraws the schematic and then emits TextsChanged; Enter and the button both go through
 * AskCalculate. Three pieces of state steer this: filling_ silences edits made by the code, busy_
 * blocks calculation requests, and refused_ holds the one marked field.
 */
#include "app/parameter_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/field_edit.h"
#include "app/fitting_schematic.h"
#include "app/window_language.h"
#include "app/window_units.h"
#include "output/parameter_text.h"
#include "input/number_text.h"

namespace {

// Letters the window's menus and the Calculate button take with Alt.
QString TakenKeys() { return QCoreApplication::translate("ParameterForm", "фдвпср"); }

// `text` with an Alt-key: the first letter or digit of its name (before
// the unit: "B2" in "B2, мм") that no other field, menu or button has
// taken; none when all are taken.
QString WithMnemonic(const QString& text, QString& taken) {
  // Ampersands are doubled before the search, since a single one in a label marks an Alt-key.
  // While b is free, "B2, мм" becomes "&B2, мм"; a following "B3, мм" finds b taken and becomes
  // "B&3, мм".
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const qsizetype name_end = escaped.contains(QLatin1Char(',')) ? escaped.indexOf(QLatin1Char(',')) : escaped.size();
  for (qsizetype k = 0; k < name_end; ++k) {
    const QChar c = escaped[k].toLower();
    if (escaped[k] == QLatin1Char('&')) {
      ++k;  // an escaped ampersand
      continue;
    }
    if (!c.isLetterOrNumber() || taken.contains(c)) continue;
    taken += c;
    return escaped.left(k) + QLatin1Char('&') + escaped.mid(k);
  }
  return escaped;
}

// What the field measures and its bounds, as its tooltip says them.
QString Description(const pertrak::FittingParameter& p) {
  QString measures = CoreText(p.measures);
  // The guard is needed because an empty string has no first character to raise.
  if (!measures.isEmpty()) measures[0] = measures[0].toUpper();
  const QString bounds = QString::fromStdString(pertrak::ParameterBounds(p, WindowTextOptions()));
  if (bounds.isEmpty()) return measures;
  return measures + QCoreApplication::translate("ParameterForm", "\nДопустимо: ") + bounds;
}

// An item for a choice's value that its list does not hold.
QString NotListed(const QString& value) {
  return QCoreApplication::translate("ParameterForm", "«%1» (нет в списке)").arg(value);
}

std::string Typed(const QLineEdit* edit) {
  std::string text = edit->text().trimmed().toStdString();
  pertrak::CommasToPoints(text);
  return text;
}

}  // namespace

// The constructor sets exactly one of line and choice in a row, so whichever pointer is not null
// is the field.
QWidget* ParameterForm::Row::field() const {
  return line != nullptr ? static_cast<QWidget*>(line) : static_cast<QWidget*>(choice);
}

// Rows keep pointers into info_, the form's own copy, not into `fitting`. info_.parameters must
// therefore not be replaced or resized while the rows exist.
ParameterForm::ParameterForm(const pertrak::Fitting& fitting, QWidget* parent)
    : QWidget(parent), info_(fitting.info) {
  setObjectName(QStringLiteral("ParameterForm"));
  auto* fields_side = new QWidget(this);
  fields_side->setObjectName(QStringLiteral("ParameterFields"));
  auto* side = new QVBoxLayout(fields_side);
  side->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(fields_side);
  title_->setObjectName(QStringLiteral("FittingTitle"));
  title_->setWordWrap(true);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  side->addWidget(title_);

  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->setVerticalSpacing(6);
  side->addLayout(grid);
  rows_.reserve(info_.parameters.size());
  for (const pertrak::FittingParameter& p : info_.parameters) {
    Row row;
    row.parameter = &p;
    if (p.kind == pertrak::ParameterKind::Choice) {
      row.choice = new QComboBox(fields_side);
      // The value is stored as item data and the visible text is left empty for Relabel. Lookups
      // go by the data, so they work in either language.
      for (const std::string& value : p.choices) row.choice->addItem(QString(), QString::fromStdString(value));
      row.choice->installEventFilter(this);
      // Connected only after the items are added, because the first item added to an empty box
      // changes its current index and would call Edited in the middle of construction.
      connect(row.choice, &QComboBox::currentIndexChanged, this, &ParameterForm::Edited);
    } else if (p.kind == pertrak::ParameterKind::Section) {
      // A section is typed as text ("600x500r50", "d300"): no field that
      // turns its commas as it is typed; they are read as points.
      row.line = new QLineEdit(fields_side);
    } else {
      row.line = new FieldEdit(fields_side);
    }
    QWidget* field = row.field();
    field->setObjectName(QStringLiteral("Param_%1").arg(QString::fromStdString(p.name)));
    field->setMinimumWidth(150);
    if (row.line != nullptr) {
      connect(row.line, &QLineEdit::textChanged, this, &ParameterForm::Edited);
      connect(row.line, &QLineEdit::returnPressed, this, &ParameterForm::AskCalculate);
    }
    row.label = new QLabel(fields_side);
    // The buddy is what makes the label's Alt-key move the focus to the field.
    row.label->setBuddy(field);
    const int at = grid->rowCount();
    grid->addWidget(row.label, at, 0);
    grid->addWidget(field, at, 1);
    rows_.push_back(row);
  }

  calculate_ = new QPushButton(fields_side);
  calculate_->setObjectName(QStringLiteral("ParamCalculate"));
  calculate_->setMinimumHeight(32);
  connect(calculate_, &QPushButton::clicked, this, &ParameterForm::AskCalculate);
  side->addSpacing(6);
  side->addWidget(calculate_);
  side->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  if (fitting.schematic) {
    // The fields as wide as their labels and texts need; the drawing
    // takes the rest.
    fields_side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    layout->addWidget(fields_side);
    schematic_ = new FittingSchematic(fitting, this);
    layout->addWidget(schematic_, 1);
  } else {
    layout->addWidget(fields_side, 1);
  }
  // Relabel writes to the title, the rows, the button and the schematic, so it comes after all of
  // them are made. SetTexts with an empty map then puts the default in every field, and its
  // closing call to Edited gives the schematic its first texts.
  Relabel();
  SetTexts({});
}

void ParameterForm::Relabel() {
  title_->setText(CoreText(info_.title));
  // The taken letters start afresh on each call and are used up in row order, so an earlier field
  // has first pick of a letter.
  QString taken = TakenKeys();
  for (const Row& row : rows_) {
    const pertrak::FittingParameter& p = *row.parameter;
    const QString label = WindowParameterLabel(p);
    const QString description = Description(p);
    if (row.choice != nullptr) {
      for (std::size_t k = 0; k < p.choices.size(); ++k) {
        // The label list may be shorter than the list of values; a value without a label is shown
        // as itself.
        const std::string& shown = k < p.choice_labels.size() ? p.choice_labels[k] : p.choices[k];
        row.choice->setItemText(static_cast<int>(k), CoreText(shown));
      }
      // The item of a value the list does not hold.
      for (int k = static_cast<int>(p.choices.size()); k < row.choice->count(); ++k) {
        row.choice->setItemText(k, NotListed(row.choice->itemData(k).toString()));
      }
      // A FieldEdit receives the description through its own method, while a list and a section's
      // plain line carry it as an ordinary tooltip.
      row.choice->setToolTip(description);
    } else if (auto* edit = qobject_cast<FieldEdit*>(row.line)) {
      edit->SetDescription(description);
    } else {
      row.line->setToolTip(description);
    }
    row.field()->setAccessibleName(label);
    row.field()->setAccessibleDescription(description);
    row.label->setText(WithMnemonic(label, taken));
    row.label->setToolTip(description);
  }
  calculate_->setText(tr("&Рассчитать развертку"));
  if (schematic_ != nullptr) schematic_->Relabel();
}

const pertrak::FittingInfo& ParameterForm::Info() const { return info_; }

pertrak::ParameterTexts ParameterForm::Texts() const {
  pertrak::ParameterTexts texts;
  for (const Row& row : rows_) {
    texts[row.parameter->name] =
        row.line != nullptr ? Typed(row.line) : row.choice->currentData().toString().toStdString();
  }
  return texts;
}

// Tries an exact match on the item data first, then one that ignores case, where the last match
// wins: with "ab" and "AB" listed, "Ab" selects "AB". Removing and selecting items changes the
// current index, so the caller must have filling_ set, as SetTexts does.
void ParameterForm::SelectChoice(const Row& row, const std::string& text) {
  QComboBox* box = row.choice;
  // An item added for a value the list does not hold goes with the next
  // value given.
  while (box->count() > static_cast<int>(row.parameter->choices.size())) box->removeItem(box->count() - 1);
  const QString value = QString::fromStdString(text);
  int index = box->findData(value);
  if (index < 0) {
    for (int k = 0; k < box->count(); ++k) {
      if (box->itemData(k).toString().compare(value, Qt::CaseInsensitive) == 0) index = k;
    }
  }
  if (index < 0) {
    // Kept as given, so that the calculation refuses it by name rather
    // than the form changing it silently.
    box->addItem(NotListed(value), value);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
}

// Each setText or selection would otherwise call Edited with the form half filled. filling_ holds
// those calls back, and one call at the end reports the finished set.
void ParameterForm::SetTexts(const pertrak::ParameterTexts& texts) {
  filling_ = true;
  for (const Row& row : rows_) {
    const std::string text = pertrak::TextOrDefault(info_, texts, row.parameter->name);
    if (row.line != nullptr) {
      row.line->setText(QString::fromStdString(text));
      // Shows a text longer than the field from its beginning.
      row.line->setCursorPosition(0);
    } else {
      SelectChoice(row, text);
    }
  }
  filling_ = false;
  Edited();
}

void ParameterForm::Edited() {
  if (filling_) return;
  // Only an edit in the marked field itself clears the mark; edits elsewhere leave it. SetTexts
  // calls this method directly, not through a field's signal, so it clears no mark here.
  if (refused_ != nullptr && sender() == refused_) MarkRefused(std::string());
  // The schematic is updated before the signal, so a listener finds it already matching the texts.
  if (schematic_ != nullptr) schematic_->SetTexts(Texts());
  emit TextsChanged();
}

void ParameterForm::AskCalculate() {
  // Enter does not pass through the button, so disabling the button alone would not stop it during
  // a calculation.
  if (!busy_) emit CalculateRequested();
}

// Removes the old mark before looking for the new one, so two fields are not marked by successive
// calls. A name that matches no row just leaves the form unmarked.
void ParameterForm::MarkRefused(const std::string& name) {
  if (refused_ != nullptr) {
    // An empty palette drops the pink base set below and lets the field inherit its colours again.
    refused_->setPalette(QPalette());
    refused_->setProperty("refused", false);
    for (const Row& row : rows_) {
      if (row.field() == refused_) row.label->setStyleSheet(QString());
    }
    refused_ = nullptr;
  }
  for (const Row& row : rows_) {
    if (row.parameter->name != name) continue;
    refused_ = row.field();
    QPalette marked = refused_->palette();
    marked.setColor(QPalette::Base, QColor(255, 224, 224));
    refused_->setPalette(marked);
    refused_->setProperty("refused", true);
    row.label->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    refused_->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused value.
    if (row.line != nullptr) row.line->selectAll();
  }
}

void ParameterForm::SetBusy(bool busy) {
  busy_ = busy;
  calculate_->setEnabled(!busy);
}

// Installed on the choice boxes only; the line edits report Enter through returnPressed. Both the
// main and the keypad Enter count, and returning true keeps the key from the box itself.
bool ParameterForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const auto* box = qobject_cast<QComboBox*>(watched);
    if (box != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      AskCalculate();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
