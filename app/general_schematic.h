// The general transition drawn from its typed sizes: the plan (both
// sections, the top one shifted by A3 and B3, the seam's ruling) and the
// elevation seen along B (the height and the shift along A). The drawing
// is the core's scene, the one the page draws too, painted with the
// pattern painter. One painter serves the form's picture and the
// description's pictures.
#pragma once

#include <QWidget>
#include <optional>

#include "geometry/general_transition.h"

class QPainter;

// Draws `input` into `room` (pixels), both views side by side, names and
// all inside `room`.
void PaintGeneralSchematic(QPainter& painter, const QRectF& room, const pertrak::GeneralInput& input);

class GeneralSchematic : public QWidget {
  Q_OBJECT

 public:
  explicit GeneralSchematic(QWidget* parent = nullptr);
  // The transition to draw, or none while its fields are not all
  // readable: the last one stays, marked as not current, with the name of
  // the field that does not read (`field`, may be empty).
  void SetInput(std::optional<pertrak::GeneralInput> input, const QString& field = {});
  bool current() const { return current_; }
  // What the picture says while it is not current; empty while it is.
  QString note() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<pertrak::GeneralInput> input_;
  bool current_ = false;
  QString field_;
};
