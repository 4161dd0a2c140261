// A dimension field: a line edit that selects its whole text when it gets
// the focus from the keyboard, unless its "selectOnEntry" property is
// false. A comma typed or pasted into it becomes the decimal point, and its
// tooltip names the dimension and shows the whole text, however narrow the
// field.
#pragma once

#include <QLineEdit>

class FieldEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FieldEdit(QWidget* parent = nullptr);
  // What the field holds and its limits, the tooltip's first lines.
  void SetDescription(const QString& description);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void TextChanged(const QString& text);
  QString description_;
};
