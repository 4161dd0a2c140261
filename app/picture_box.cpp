/*
 * Dynamic properties drive the state: event() loads the drawing or the stretch flag and asks for a
 * repaint, and paintEvent() renders into the rectangle DrawingRect() works out. Captions are
 * placed in that same rectangle, so they follow the drawing at any box size.
 */
#include "app/picture_box.h"

#include <QDynamicPropertyChangeEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

bool PictureBox::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name =
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "picture") {
      renderer_.load(property("picture").toString());
      update();
    } else if (name == "stretch") {
      stretch_ = property("stretch").toBool();
      update();
    }
  }
  return QWidget::event(event);
}

QRectF PictureBox::DrawingRect() const {
  const QRectF box(rect());
  if (stretch_ || !renderer_.isValid()) return box;
  const QSizeF frame = renderer_.viewBoxF().size();
  // A 200 by 100 frame in a 300 by 300 box becomes 300 by 150 and starts at y = 150 - 75 = 75.
  const QSizeF fitted = frame.scaled(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.center().x() - fitted.width() / 2,
                box.center().y() - fitted.height() / 2, fitted.width(),
                fitted.height());
}

void PictureBox::SetCaptions(const QList<Caption>& captions) {
  captions_ = captions;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!renderer_.isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF drawing = DrawingRect();
  renderer_.render(&painter, drawing);
  if (captions_.isEmpty()) return;
  QFont font = painter.font();
  font.setPixelSize(16);
  font.setBold(true);
  painter.setFont(font);
  for (const Caption& caption : captions_) {
    const QPointF centre(drawing.left() + caption.at.x() * drawing.width(),
                         drawing.top() + caption.at.y() * drawing.height());
    QRectF box = painter.fontMetrics().boundingRect(caption.text);
    box.moveCenter(centre);
    // The window colour goes behind the text, 3 pixels wider at each side, so that the drawing's
    // lines do not run through the letters.
    painter.fillRect(box.adjusted(-3, -1, 3, 1), palette().window());
    painter.drawText(box, Qt::AlignCenter, caption.text);
  }
}
