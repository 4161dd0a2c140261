// The pattern to scale in the window: the same scene the SVG, the PDF and
// the DXF draw, with each blank's rectangle and size and the cut seams
// marked. The wheel zooms about the cursor, a drag pans, F (or the button
// in the corner) fits it all; a scale bar gives millimetres; hovering shows
// an edge's length or a point's name. Names keep their size at any zoom.
#pragma once

#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <optional>

#include "output/label_placement.h"
#include "output/pattern_scene.h"

class QToolButton;

class PatternView : public QWidget {
  Q_OBJECT

 public:
  explicit PatternView(QWidget* parent = nullptr);

  // The scene to draw, fitted; nothing shows a hint to calculate first.
  void SetScene(std::optional<pertrak::PatternScene> scene);
  const std::optional<pertrak::PatternScene>& scene() const { return scene_; }

  // Zoom: 1 is the whole pattern fitted.
  double zoom() const { return zoom_; }
  void ZoomAt(QPointF at, double factor);
  void FitAll();
  // The button and the texts drawn in the window's language.
  void Relabel();
  // Pattern millimetres to the view's pixels.
  QTransform ToView() const;
  // What hovering at `at` shows: an edge's length or a point's name.
  QString HoverText(QPointF at) const;
  // The scale bar's length, mm: 1, 2 or 5 times a power of ten.
  double ScaleBarLength() const;
  // Where every text of the view goes now (pattern millimetres), and a
  // box of it in the view's pixels.
  pertrak::ViewLabels PlaceTexts() const;
  QRectF PixelBox(const pertrak::PlacedLabel& box) const;
  // The "fit all" button.
  const QToolButton* fit_button() const { return fit_button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTransform Fitted() const;
  void PaintScaleBar(QPainter& p) const;
  QRectF ScaleBarBox() const;
  // How wide the notes may run, in pixels: up to the button.
  double NoteWidth() const;

  std::optional<pertrak::PatternScene> scene_;
  double zoom_ = 1;
  QPointF pan_;  // pixels, after zooming
  std::optional<QPointF> drag_from_;
  QToolButton* fit_button_;
};
