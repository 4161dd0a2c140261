/*
 * Replaces the job in the window, either from a file or from the start-up texts. The menu paths
 * ask MaySetAside first; Open and OpenFile do not ask, so a caller with unsaved work on screen
 * must. Loading a file and starting anew then run alike: leave a shown result, clear the panels,
 * fill in texts and options, and finish with Opened on the job keeper, which takes the window as
 * it then stands for the unchanged job.
 */
#include "app/job_actions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "app/connector_table_dialog.h"
#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/job_keeper.h"
#include "app/message_boxes.h"
#include "app/parameter_form.h"
#include "app/rect_fields.h"
#include "app/window_control.h"
#include "app/window_dialogs.h"
#include "app/window_frame.h"
#include "app/window_settings.h"
#include "export/job_file.h"
#include "app/window_units.h"
#include "input/inch_section.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "ui_Form1.h"

JobActions::JobActions(QWidget* window, Ui::TForm1& ui, MessageBoxes& boxes, WindowDialogs& dialogs,
                       WindowSettings& settings, WindowFrame& frame, FittingDocument& document,
                       WindowControl& control)
    : window_(window),
      ui_(ui),
      boxes_(boxes),
      dialogs_(dialogs),
      settings_(settings),
      frame_(frame),
      document_(document),
      control_(control) {}

void JobActions::OpenClick() {
  if (!MaySetAside()) return;
  const QString path = dialogs_.OpenFileName(window_, QCoreApplication::translate("JobActions", "Открыть задание"), JobFilter());
  if (!path.isEmpty()) Open(path);
}

// The path becomes the file system's own bytes, the form in which OpenFile also takes a path from
// the command line.
bool JobActions::Open(const QString& path) { return OpenFile(QFile::encodeName(path).toStdString()); }

void JobActions::OpenRecent(const QString& path) {
  if (MaySetAside()) Open(path);
}

// Every refusal returns before the first change made through control_, so a job that cannot be
// used leaves the one on screen as it was. A new check belongs above that point too.
bool JobActions::OpenFile(const std::string& file) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(file));
  // The bytes given are what is read; the decoded path serves the messages and the job keeper.
  const pertrak::JobRead read = pertrak::ReadJobFile(file);
  if (!read.ok) {
    boxes_.Error(WithRussianLine(QString::fromStdString(read.error), QString::fromStdString(read.russian)));
    return false;
  }
  const pertrak::Job& job = read.job;
  const int index = document_.IndexOf(job.fitting);
  if (index < 0) {
    boxes_.Error(QCoreApplication::translate("JobActions", "%1: такой детали в программе нет").arg(QFileInfo(path).fileName()));
    return false;
  }
  if (job.IsGeneral()) {
    pertrak::Section section;
    const bool inches = job.options.unit == pertrak::LengthUnit::Inches;
    // The parsers return an empty text on success, so a non-empty one refuses the job. The parsed
    // section itself is dropped: this loop only checks, and the form is filled from job.parameters
    // later. The reader follows the job's own unit, not the window's.
    for (const std::string* text : {&job.bottom, &job.top}) {
      if (!(inches ? pertrak::ParseSectionInches(*text, section) : pertrak::ParseSection(*text, section)).empty()) {
        boxes_.Error(QCoreApplication::translate("JobActions", "%1: сечение «%2» не читается")
                         .arg(QFileInfo(path).fileName(), QString::fromStdString(pertrak::ShownText(*text))));
        return false;
      }
    }
  }
  // Connectors by name, from the table in use.
  pertrak::ShopOptions job_options = job.options;
  // Works on a copy, as the job read is const; the copy is what reaches the window's options
  // below.
  if (QString problem; !ResolveConnectors(job_options, problem)) {
    boxes_.Error(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), problem));
    return false;
  }
  // The button is enabled while there is a result to leave, so its state decides whether to go
  // back to input first.
  if (ui_.ButtonNewRaschet->isEnabled()) control_.NewRect();
  control_.ClearPanels();
  // The job's texts are typed in its unit: the window switches to it.
  control_.SetUnits(job_options.unit, job_options.rounding);
  control_.ShowFitting(index);
  if (control_.General()) {
    control_.Panel()->form()->SetTexts(job.parameters);
    pertrak::ShopOptions options = job_options;
    options.dims = control_.options().dims;  // the form keeps its own measure
    // A job's options are that job's: the options kept for later runs stay.
    control_.SetShopOptions(options, false);
  } else {
    WriteFields(ui_, job.texts);
    control_.SetShopOptions(job_options, false);
  }
  // Must stay last: the job keeper reads the job back from the window here, and a field or option
  // set afterwards would count as the user's change.
  control_.jobs().Opened(path);
  return true;
}

void JobActions::SaveClick() { control_.jobs().Save(false); }

void JobActions::NewClick() {
  // Nothing has been touched yet, so a cancelled question or a failed save leaves the window
  // alone.
  if (!MaySetAside()) return;
  if (ui_.ButtonNewRaschet->isEnabled()) control_.NewRect();
  control_.ClearPanels();
  // The defaults in the unit the window is in.
  WriteFields(ui_, FieldsIn(control_.startup_texts(), pertrak::LengthUnit::Millimetres, WindowUnit()));
  control_.ResetPanels();
  control_.SetShopOptions(settings_.Options(), false);
  // With an empty path nothing is added to the recent jobs, and the next save asks for a name.
  control_.jobs().Opened(QString());
}

bool JobActions::MaySetAside() { return control_.jobs().MaySetAside(); }
