// The open job: its file, what it held when opened or saved, whether the
// window's job differs from it, saving it (asking first when it is about
// to be set aside), the recent jobs, and the status bar's words about it.
// It knows the window's job only through the function it is given.
#pragma once

#include <QString>
#include <functional>

#include "export/job_file.h"

class MessageBoxes;
class ResultFiles;
class WindowMenus;
class WindowSettings;

// The open dialog's filter of job files.
QString JobFilter();

class JobKeeper {
 public:
  // `current` makes the job the window holds now; `changed` is called
  // when the open job's file or contents changed (saved or opened).
  JobKeeper(MessageBoxes& boxes, WindowSettings& settings, WindowMenus& menus, ResultFiles& files,
            std::function<pertrak::Job()> current, std::function<void()> changed);

  // The window's job as it is now is the one opened from `path`, or, with
  // an empty path, a new one.
  void Opened(const QString& path);
  // Saves the job under a name the user chooses, or, with `to_open_job`,
  // into the open job's file when there is one; true when saved.
  bool Save(bool to_open_job);
  // Whether the window's job differs from the job as opened or saved.
  bool Changed() const;
  // Before the job on screen is set aside with changes not saved: asks
  // whether to save them. False: the user kept the job (cancelled, or the
  // save failed or was cancelled).
  bool MaySetAside();
  // The open job's name, with a mark when it has changed.
  QString StatusText() const;

 private:
  void Remember(const QString& path);

  MessageBoxes& boxes_;
  WindowSettings& settings_;
  WindowMenus& menus_;
  ResultFiles& files_;
  std::function<pertrak::Job()> current_;
  std::function<void()> changed_;
  QString path_;
  pertrak::Job job_;
};
