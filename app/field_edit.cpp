#include "app/field_edit.h"

#include <QKeyEvent>
#include <algorithm>

#include <QCoreApplication>
#include <QFocusEvent>

#include "app/window_language.h"
#include "app/window_units.h"

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &FieldEdit::TextChanged);
}

void FieldEdit::SetDescription(const QString& description) {
  description_ = description;
  TextChanged(text());
}

void FieldEdit::TextChanged(const QString& text) {
  if (text.contains(QLatin1Char(','))) {
    // Pasted: the comma is the decimal point, as a typed one is.
    const int cursor = cursorPosition();
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    setText(pointed);  // calls back once more, without a comma
    setCursorPosition(cursor);
    return;
  }
  QString tip = description_;
  if (!text.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + text;
  setToolTip(tip);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const QVariant select = property("selectOnEntry");
  if (select.isValid() && !select.toBool() && hasSelectedText()) {
    deselect();
    setCursorPosition(text().size());
  }
}

bool FilterTypedKeys(QLineEdit* edit, QKeyEvent* event, const std::function<void(char&)>& filter) {
  // Shortcuts (copy, paste, cut, select all, undo, ...) are commands, not
  // typed characters, and keys that type nothing (Tab, arrows, Delete,
  // Backspace) keep their effect; the filter sees printable characters.
  const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString text = event->text();
  const bool types = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
  if ((event->modifiers() & command) || !types) return false;
  QString kept;
  for (QChar c : text) {
    // Characters beyond one byte are never digits, the point or Backspace.
    char key = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\0';
    if (key != '\0') filter(key);
    if (key == '\0') return true;  // dropped: the field never sees it
    kept += QLatin1Char(key);
  }
  if (kept == text) return false;
  // Replaced (a comma by the point): the field gets the replacement.
  edit->insert(kept);
  return true;
}

QString FieldDescription(pertrak::Field field) {
  const QString line = WindowUnit() == pertrak::LengthUnit::Inches
                           ? QCoreApplication::translate("FieldEdit", "%1 — %2, дюйм; %3")
                           : QCoreApplication::translate("FieldEdit", "%1 — %2, мм; %3");
  return line
      .arg(QString::fromUtf8(pertrak::FieldName(field).data()), CoreText(pertrak::FieldMeaning(field)),
           CoreText(pertrak::FieldBound(field)));
}
