// The general transition drawn from its typed sizes: the plan (both
// sections, the top one shifted by A3 and B3, the seam's direction) and
// the elevation seen along B (the height and the shift along A). One
// painter serves the form's picture and the description's pictures.
#pragma once

#include <QWidget>
#include <optional>

#include "geometry/general_transition.h"

class QPainter;

// Draws `input` into `room` (pixels), both views side by side.
void PaintGeneralSchematic(QPainter& painter, const QRectF& room, const pertrak::GeneralInput& input);

class GeneralSchematic : public QWidget {
  Q_OBJECT

 public:
  explicit GeneralSchematic(QWidget* parent = nullptr);
  // The transition to draw, or none while its fields are not all
  // readable: the last one stays, marked as not current.
  void SetInput(std::optional<pertrak::GeneralInput> input);
  bool current() const { return current_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<pertrak::GeneralInput> input_;
  bool current_ = false;
};
