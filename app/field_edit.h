// A dimension field: a line edit that selects its whole text when it gets
// the focus from the keyboard, unless its "selectOnEntry" property is false.
#pragma once

#include <QLineEdit>

class FieldEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FieldEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

 protected:
  void focusInEvent(QFocusEvent* event) override;
};
