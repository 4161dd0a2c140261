// Pertrak: the window.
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
  return app.exec();
}
