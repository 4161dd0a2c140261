// A picture control: shows a vector drawing either scaled to fit its box,
// keeping proportions and centred, or stretched to fill the whole box. It
// only paints, and may write captions on the drawing. The drawing and the mode are the dynamic properties
// "picture" (a resource path) and "stretch" set by the window's layout.
#pragma once

#include <QSvgRenderer>
#include <QList>
#include <QString>
#include <QWidget>

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // A text written on the drawing, centred at `at` (0..1 across and down
  // the drawing's frame), as large whatever the box's size.
  struct Caption {
    QPointF at;
    QString text;
  };
  void SetCaptions(const QList<Caption>& captions);
  const QList<Caption>& captions() const { return captions_; }

  // The rectangle, in the box's coordinates, that the drawing's frame fills.
  QRectF DrawingRect() const;
  bool HasDrawing() const { return renderer_.isValid(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
  bool stretch_ = false;
  QList<Caption> captions_;
};
