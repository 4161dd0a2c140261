// The job menu's actions: open a job (asking first when the one on screen
// has changes not saved), open one given by its path, save, and start a
// new one. A job fills the form of its fitting and the options; a damaged
// or foreign file changes nothing and says why.
#pragma once

#include <QString>
#include <string>

namespace Ui {
class TForm1;
}
class QWidget;
class FittingDocument;
class MessageBoxes;
class WindowControl;
class WindowDialogs;
class WindowFrame;
class WindowSettings;

class JobActions {
 public:
  JobActions(QWidget* window, Ui::TForm1& ui, MessageBoxes& boxes, WindowDialogs& dialogs,
             WindowSettings& settings, WindowFrame& frame, FittingDocument& document, WindowControl& control);

  // Asks for a job file and opens it.
  void OpenClick();
  // Opens the job at `path`: fills the fields and the options and goes back
  // to input. False, changing nothing, when the file cannot be used.
  bool Open(const QString& path);
  // The same for a path given as the system's bytes (the command line's).
  bool OpenFile(const std::string& path);
  // A recent job, after asking about the changes on screen.
  void OpenRecent(const QString& path);
  void SaveClick();
  // The start-up texts of every form, the options kept between runs, no
  // result and no job file.
  void NewClick();
  // Whether the job on screen may be set aside (asking to save changes).
  bool MaySetAside();

 private:
  QWidget* window_;
  Ui::TForm1& ui_;
  MessageBoxes& boxes_;
  WindowDialogs& dialogs_;
  WindowSettings& settings_;
  WindowFrame& frame_;
  FittingDocument& document_;
  WindowControl& control_;
};
