// Pertrak: the window. `pertrak [JOB]` opens a saved job.
#include <QApplication>
#include <QFont>

#include "app/main_window.h"
#include "app/message_boxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
    const QString job = QString::fromLocal8Bit(argv[1]);
    QMetaObject::invokeMethod(&form, [&form, job] { form.OpenJob(job); }, Qt::QueuedConnection);
  }
  return app.exec();
}
