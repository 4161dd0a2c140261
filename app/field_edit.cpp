#include "app/field_edit.h"

#include <QFocusEvent>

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
