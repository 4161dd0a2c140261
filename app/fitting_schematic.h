// A fitting drawn from its parameters as they are typed: the fitting's own
// schematic scene, fitted with its names into the widget and painted with
// the pattern painter. While a text does not read, the last good drawing
// stays where it was and a line under it says which field and why.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "output/fitting.h"
#include "output/scene_fit.h"

class FittingSchematic : public QWidget {
  Q_OBJECT

 public:
  // `fitting` must have a schematic.
  explicit FittingSchematic(const pertrak::Fitting& fitting, QWidget* parent = nullptr);

  // Draws the fitting from `texts` (a parameter left out takes its
  // default), or keeps the last drawing and says why it could not.
  void SetTexts(const pertrak::ParameterTexts& texts);
  // The note and the placeholder in the window's language.
  void Relabel();

  bool HasDrawing() const { return scene_.has_value(); }
  // The drawing shown, with its names and notes.
  const std::optional<pertrak::PatternScene>& scene() const { return scene_; }
  // The drawing shows the texts last given.
  bool current() const { return current_; }
  // What the line under the drawing says; empty while the drawing is
  // current.
  QString note() const { return note_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  pertrak::FittingInfo info_;
  std::function<std::optional<pertrak::PatternScene>(const pertrak::ParameterTexts&, const pertrak::ShopOptions&,
                                                     pertrak::ResultFailure&)>
      draw_;
  std::optional<pertrak::PatternScene> scene_;
  // The scene fitted into the room it had when last painted.
  std::optional<pertrak::SceneFit> fit_;
  QSizeF fitted_room_;
  bool current_ = false;
  QString note_;
  pertrak::ParameterTexts texts_;  // the texts last given
  bool given_ = false;
};
