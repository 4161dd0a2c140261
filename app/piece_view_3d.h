// The transition piece in space, drawn with QPainter through a projection
// of its own: the four faces shaded and numbered I to IV, the corners
// named, the lateral edges, and the cuts of the shop options in red. A
// drag with the mouse turns it. It only paints.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

#include "input/input_check.h"
#include "input/shop_options.h"

class PieceView3D : public QWidget {
  Q_OBJECT

 public:
  explicit PieceView3D(QWidget* parent = nullptr);

  // The piece to show (sides as the options measure them), or none while
  // the fields do not pass their checks: the last piece stays, marked as
  // not current.
  void SetPiece(std::optional<pertrak::Dims> dims, const pertrak::ShopOptions& options);
  const std::optional<pertrak::Dims>& dims() const { return dims_; }
  bool current() const { return current_; }

  // The view's turn, radians: about the vertical axis, then tilted.
  double yaw() const { return yaw_; }
  double pitch() const { return pitch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::optional<pertrak::Dims> dims_;
  pertrak::ShopOptions options_;
  bool current_ = false;
  double yaw_ = -0.6, pitch_ = 0.9;
  QPoint drag_from_;
};
