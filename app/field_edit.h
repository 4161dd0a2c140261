// A dimension field: a line edit that selects its whole text when it gets
// the focus from the keyboard, unless its "selectOnEntry" property is
// false. A comma typed or pasted into it becomes the decimal point, and its
// tooltip names the dimension and shows the whole text, however narrow the
// field.
#pragma once

#include <QLineEdit>
#include <functional>

#include "input/input_check.h"

class QKeyEvent;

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

// A key press in `edit` through `filter`, which keeps each typed character,
// replaces it or replaces it by character 0 (dropped). True when the press
// is used up: a character dropped (the field never sees it) or replaced
// (the field gets the replacement); false when the field is to take it as
// it is, as it takes shortcuts and keys that type nothing.
bool FilterTypedKeys(QLineEdit* edit, QKeyEvent* event, const std::function<void(char&)>& filter);

// What `field` holds and its limits, for its tooltip.
QString FieldDescription(pertrak::Field field);
