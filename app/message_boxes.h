// The window's boxes and the silent end of a handler.
#pragma once

#include <QString>
#include <functional>
#include <string>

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

// A failure's text for a Russian screen: `message` as it is, and after it
// on a line of its own `russian`, or, when the message has no Russian of
// its own and neither is given, a Russian line saying that the action
// failed. In English `russian` is left out and that line is English.
QString WithRussianLine(const QString& message, const QString& russian = QString());

// A refused or failed calculation's box text: in Russian the message with
// its Russian line; in English the message after the field it names
// ("B1", "bottom", "--bottom-allowance"), without the Russian line.
QString FailureBoxText(const std::string& field, const std::string& message, const std::string& russian);

// Whether `text` holds a Cyrillic letter.
bool HasCyrillic(const QString& text);

// The answers to «Сохранить изменения?».
enum class SaveAnswer { Save, Discard, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Asks whether to save the changed job before it is set aside (another
  // job opened, a new one started, the window closed). Boxes that only
  // tell and cannot ask discard.
  virtual SaveAnswer AskSave(const QString& message) {
    static_cast<void>(message);
    return SaveAnswer::Discard;
  }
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
  SaveAnswer AskSave(const QString& message) override;

 private:
  QWidget* parent_;
};

// Runs a handler's body: a SilentAbort ends it quietly, any other failure
// is shown in the error box with its Russian line. No exception leaves it.
void RunHandler(MessageBoxes& boxes, const std::function<void()>& body);

// Why Calculate is off without the settings file: the button's tooltip,
// and the box shown at start-up.
QString NoSettingsFileTip();
QString NoSettingsFileText();
