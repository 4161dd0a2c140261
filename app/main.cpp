// Pertrak: the window. `pertrak [JOB]` opens a saved job.
#include <QApplication>
#include <QFont>
#include <csignal>
#include <string>

#include "app/main_window.h"
#include "app/message_boxes.h"

int main(int argc, char** argv) {
  // A save past the file size limit fails with its reason instead of
  // ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  // The window installs the translators of the language it keeps: Qt's
  // own Russian for its buttons and dialogs (Close, Cancel, the file and
  // print dialogs), or the window's English (app/window_language.h).
  // The window asks for "MS Sans Serif"; on systems without it, a sans
  // serif face with Cyrillic of similar width stands in.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"),
                              QStringLiteral("DejaVu Sans")});

  QtMessageBoxes boxes;
  TForm1 form(boxes);
  boxes.SetParent(&form);
  form.show();
  // `pertrak FILE` opens a saved job, once the window has started.
  if (argc > 1) {
    // The path's bytes as given: a name that is not UTF-8 still opens.
    const std::string job = argv[1];
    QMetaObject::invokeMethod(&form, [&form, job] { form.OpenJobFile(job); },
                              Qt::QueuedConnection);
  }
  return app.exec();
}
