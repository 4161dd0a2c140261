// A picture control: shows a vector drawing either scaled to fit its box,
// keeping proportions and centred, or stretched to fill the whole box. It
// only paints. The drawing and the mode are the dynamic properties
// "picture" (a resource path) and "stretch" set by the window's layout.
#pragma once

#include <QSvgRenderer>
#include <QWidget>

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // The rectangle, in the box's coordinates, that the drawing's frame fills.
  QRectF DrawingRect() const;
  bool HasDrawing() const { return renderer_.isValid(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
  bool stretch_ = false;
};
