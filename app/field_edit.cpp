#include "app/field_edit.h"

#include <QFocusEvent>

void FieldEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const QVariant select = property("selectOnEntry");
  if (select.isValid() && !select.toBool() && hasSelectedText()) {
    deselect();
    setCursorPosition(text().size());
  }
}
