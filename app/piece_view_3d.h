// The transition piece in space, drawn with QPainter through a projection
// of its own: the four faces shaded and numbered I to IV, the corners
// named, the lateral edges, and the cuts of the shop options in red; or
// the general transition's surface with its marking rulings, its points
// and its cuts. A drag with the mouse turns it. It only paints.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/general_transition.h"
#include "output/piece_solid.h"

#include "input/input_check.h"
#include "input/shop_options.h"

class PieceView3D : public QWidget {
  Q_OBJECT

 public:
  // Its texts, drawn, in the window's language.
  void Relabel();
  explicit PieceView3D(QWidget* parent = nullptr);

  // The piece to show (sides as the options measure them), or none while
  // the fields do not pass their checks: the last piece stays, marked as
  // not current.
  void SetPiece(std::optional<pertrak::Dims> dims, const pertrak::ShopOptions& options);
  const std::optional<pertrak::Dims>& dims() const { return dims_; }
  // Shows the general transition `g` instead; with none, the last one
  // stays, marked as not current.
  void SetGeneral(const pertrak::GeneralCalculation* g);
  // Shows a result's solid the same way.
  void SetSolid(const pertrak::PieceSolid& solid);
  // Shows the rectangular fitting's piece again.
  void ShowRectangular();
  bool general() const { return general_mode_; }
  bool general_current() const { return general_current_; }
  bool current() const { return current_; }

  // The general transition's names as last painted, each with whether
  // the surface hid it (drawn faint), its box in pixels, and whether it
  // was drawn: a name that would overprint one already drawn is left out.
  struct Label {
    QString text;
    bool hidden = false;
    QRectF box;
    bool shown = false;
  };
  const std::vector<Label>& labels() const { return labels_; }
  // Turns the view to `yaw` and `pitch`, radians, as a drag would.
  void Turn(double yaw, double pitch);

  // The view's turn, radians: about the vertical axis, then tilted.
  double yaw() const { return yaw_; }
  double pitch() const { return pitch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void PaintSurface(QPainter& p);
  // The general transition's surface.
  std::optional<pertrak::PieceSolid> surface_;
  bool general_mode_ = false, general_current_ = false;
  std::optional<pertrak::Dims> dims_;
  pertrak::ShopOptions options_;
  bool current_ = false;
  double yaw_ = -0.6, pitch_ = 0.9;
  std::vector<Label> labels_;
  QPoint drag_from_;
};
