// The rectangular fitting's result on the start-up form and in the views:
// the form's labels and pictures as the calculated state has them, the
// shop report, the schematic's pieces, the pattern, the marking table and
// the report text, all from the one result the document holds.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "input/shop_options.h"
#include "output/fitting.h"

namespace Ui {
class TForm1;
}
class WindowFrame;

// The script button's caption before a script file is written.
QString ScriptButtonCaption();

class RectResult {
  Q_DECLARE_TR_FUNCTIONS(RectResult)

 public:
  RectResult(Ui::TForm1& ui, WindowFrame& frame);

  // Shows `result`, made with `options`, which has the rectangular
  // fitting's own figures.
  void Show(const pertrak::FittingResult& result, const pertrak::ShopOptions& options);
  // The form back to input: its labels and pictures hidden, its fields
  // open.
  void Clear();

 private:
  void SwitchToCalculated();
  void ShowForm(const pertrak::PieceResult& piece);
  void ShowSchematicBlanks(const pertrak::PieceResult& piece, const pertrak::ShopOptions& options);
  void ShowSchematicCaptions(const pertrak::PieceResult& piece);

  Ui::TForm1& ui_;
  WindowFrame& frame_;
};
