// The window's boxes and the silent end of a handler.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Ends the running handler at once; the handler's guard shows nothing.
struct SilentAbort {};

// The application's title: the executable's file name up to its first
// point, its first character unchanged and the rest in lower case.
QString ApplicationTitle(const QString& executable_path);

// A carriage return in a message starts a new line on screen.
QString ScreenText(const QString& message);

// The error box's text: a full stop is added when the message ends in a
// character that sorts after "." (a letter or a digit).
QString ErrorBoxText(const QString& message);

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal, no icon, the application's title, one OK button.
  virtual void Information(const QString& message) = 0;
  // Modal, stop icon, the application's title, one OK button; `message` is
  // the failure's own text, before the full stop is added.
  virtual void Error(const QString& message) = 0;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Information(const QString& message) override;
  void Error(const QString& message) override;

 private:
  QWidget* parent_;
};

// Runs a handler's body: a SilentAbort ends it quietly, any other failure
// is shown in the error box. No exception leaves it.
void RunHandler(MessageBoxes& boxes, const std::function<void()>& body);
