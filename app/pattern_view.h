// The pattern to scale in the window: the same scene the SVG, the PDF and
// the DXF draw, fitted into the view, with each blank's rectangle and size
// and the cut seams marked. It only paints.
#pragma once

#include <QWidget>
#include <optional>

#include "output/pattern_scene.h"

class PatternView : public QWidget {
  Q_OBJECT

 public:
  explicit PatternView(QWidget* parent = nullptr);

  // The scene to draw; nothing shows a hint to calculate first.
  void SetScene(std::optional<pertrak::PatternScene> scene);
  const std::optional<pertrak::PatternScene>& scene() const { return scene_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<pertrak::PatternScene> scene_;
};
