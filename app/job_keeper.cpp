// The open job and its file.
#include "app/job_keeper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "app/message_boxes.h"
#include "app/result_files.h"
#include "app/window_menus.h"
#include "app/window_settings.h"
#include "input/input_check.h"

using pertrak::Field;

namespace {

// The fields whose texts decide whether a job differs; a field left out of this list can change
// without SameTexts noticing.
constexpr Field kJobFields[] = {Field::H,  Field::S,  Field::A1, Field::B1,
                                Field::A2, Field::B2, Field::A3, Field::B3};

// Compares what was typed, not its value: "600" and "600.0" count as different.
bool SameTexts(const pertrak::FieldTexts& a, const pertrak::FieldTexts& b) {
  for (Field f : kJobFields) {
    if (pertrak::TextOf(a, f) != pertrak::TextOf(b, f)) return false;
  }
  return true;
}

// The sheet is optional, so its presence is compared first. Its sizes are read only when a has
// one, and by then b is known to have one too. An option added to ShopOptions goes unnoticed here
// until it is compared as well.
bool SameOptions(const pertrak::ShopOptions& a, const pertrak::ShopOptions& b) {
  return a.unit == b.unit && a.rounding == b.rounding && a.seam == b.seam && a.pieces == b.pieces && a.dims == b.dims &&
         a.seam_first == b.seam_first && a.seam_second == b.seam_second && a.bottom == b.bottom &&
         a.top == b.top && a.rotate == b.rotate && a.sheet.has_value() == b.sheet.has_value() &&
         (!a.sheet || (a.sheet->width == b.sheet->width && a.sheet->height == b.sheet->height));
}

bool SameJob(const pertrak::Job& a, const pertrak::Job& b) {
  return SameTexts(a.texts, b.texts) && SameOptions(a.options, b.options) && a.bottom == b.bottom &&
         a.top == b.top && a.seam_deg == b.seam_deg && a.divisions == b.divisions;
}

}  // namespace

QString JobFilter() { return QCoreApplication::translate("JobKeeper", "Задания Pertrak (*.pertrak-job)"); }

// Neither function is called here, and job_ stays a default job until the first Opened or
// successful Save, so Changed has nothing useful to compare with before then.
JobKeeper::JobKeeper(MessageBoxes& boxes, WindowSettings& settings, WindowMenus& menus, ResultFiles& files,
                     std::function<pertrak::Job()> current, std::function<void()> changed)
    : boxes_(boxes),
      settings_(settings),
      menus_(menus),
      files_(files),
      current_(std::move(current)),
      changed_(std::move(changed)) {}

// The snapshot comes from the window, not from the file, so a difference that arises in filling
// the form does not count as a change. The callback runs last, when path_ and job_ already agree.
void JobKeeper::Opened(const QString& path) {
  path_ = path;
  job_ = current_();
  if (!path.isEmpty()) Remember(path);
  changed_();
}

bool JobKeeper::Save(bool to_open_job) {
  // The name question is skipped only when the caller wants the open job's file and there is one.
  // Save(false) always asks, and the name chosen becomes the open job's file.
  const QString path = to_open_job && !path_.isEmpty()
                           ? path_
                           : files_.AskSaveName(QCoreApplication::translate("JobKeeper", "Сохранить задание"),
                                                QString::fromLatin1(pertrak::kJobExtension), JobFilter());
  if (path.isEmpty()) return false;
  // Taken once, so the job written and the job kept for comparison are the same.
  const pertrak::Job job = current_();
  const pertrak::WriteResult written = pertrak::WriteJobFile(QFile::encodeName(path).toStdString(), job);
  // On a failed write path_ and job_ keep their old values, so unsaved changes still count as
  // changes.
  if (!written.ok) {
    boxes_.Error(NotWrittenText(path, written));
    return false;
  }
  path_ = path;
  job_ = job;
  Remember(path);
  changed_();
  return true;
}

// Makes the window's job afresh on each call; nothing is cached, so no edit has to be reported
// here.
bool JobKeeper::Changed() const { return !SameJob(current_(), job_); }

bool JobKeeper::MaySetAside() {
  if (!Changed()) return true;
  const QString which = path_.isEmpty()
                            ? QCoreApplication::translate("JobKeeper", "Новое задание не сохранено.")
                            : QCoreApplication::translate("JobKeeper", "Задание «%1» изменено.").arg(QFileInfo(path_).fileName());
  // Saving goes to the open job's file, or asks for a name if there is none, and its failure is
  // passed on as a refusal. Discard leaves job_ alone: the job still counts as changed until the
  // caller loads another and calls Opened.
  switch (boxes_.AskSave(QCoreApplication::translate("JobKeeper", "Сохранить изменения?\r") + which)) {
    case SaveAnswer::Save: return Save(true);
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
  }
  return false;
}

QString JobKeeper::StatusText() const {
  const bool changed = Changed();
  if (path_.isEmpty()) {
    return changed ? QCoreApplication::translate("JobKeeper", "Новое задание, не сохранено") : QCoreApplication::translate("JobKeeper", "Новое задание");
  }
  // Both texts go into one arg call, so a file name that itself contains "%2" is not taken for a
  // placeholder.
  return QCoreApplication::translate("JobKeeper", "Задание: %1%2")
      .arg(QFileInfo(path_).fileName(), changed ? QCoreApplication::translate("JobKeeper", " — изменено *") : QString());
}

void JobKeeper::Remember(const QString& path) {
  // Stored as an absolute path, so that a job opened by a relative one can be found from another
  // working directory.
  settings_.RememberJob(QFileInfo(path).absoluteFilePath());
  menus_.SetRecentJobs(settings_.RecentJobs());
}
