// The start-up form's result on screen: the form's labels and pictures as
// the calculated state has them, the shop report, the schematic's pieces,
// the pattern, the marking table and the report text, all from one
// result; with the bench's figures when they are asked for, and the files
// the result makes (the script file, the drawing, the template, the card).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/pdf_export.h"
#include "geometry/bench_figures.h"
#include "geometry/calculation.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/file_write.h"
#include "output/pattern_scene.h"
#include "output/script_file.h"

namespace Ui {
class TForm1;
}
class WindowFrame;

class RectResult {
 public:
  // Shows on `ui`'s form and in `frame`'s views; the options and whether
  // the bench's figures and the checks are shown are read at each result.
  RectResult(Ui::TForm1& ui, WindowFrame& frame, const pertrak::ShopOptions& options,
             const bool& bench_view, const bool& checks_view);

  bool Has() const { return calculation_.has_value(); }
  // The texts the result was made of.
  const pertrak::FieldTexts& texts() const { return texts_; }
  // Makes the result of `texts` with the current options and shows it;
  // throws, leaving the window as it was, when the geometry fails.
  void Show(const pertrak::FieldTexts& texts, const pertrak::AcceptedInput& accepted);
  // The result, if there is one, made again from its texts with the
  // current options; throws, as Show does, when they make none.
  void Remake();
  // The form back to input: its labels and pictures hidden, its fields
  // open, no result.
  void Clear();
  // With a result: its drawing as every file has it, its template under
  // `name`, its marking card and its script file.
  pertrak::PatternScene Scene() const;
  pertrak::PdfContent PdfContent(const std::string& name) const;
  pertrak::WriteResult WriteCard(const std::string& path) const;
  pertrak::ScriptFile MakeScript(const std::string& osmode_restore) const;

 private:
  void MakeBench(const pertrak::AcceptedInput& accepted);
  const pertrak::ShopCalculation& BenchPieces() const;
  void SwitchToCalculated();
  void ShowForm(const pertrak::Calculation& calculation);
  void ShowSchematicBlanks();
  void ShowSchematicCaptions();

  Ui::TForm1& ui_;
  WindowFrame& frame_;
  const pertrak::ShopOptions& options_;
  const bool& bench_view_;
  const bool& checks_view_;
  // The last complete calculation and the texts it was made from.
  std::optional<pertrak::Calculation> calculation_;
  pertrak::FieldTexts texts_;
  // With shop options, the calculation's pieces.
  std::optional<pertrak::ShopCalculation> shop_;
  std::optional<pertrak::ShopCalculation> bench_shop_;  // without shop options
  std::vector<pertrak::PieceBench> bench_;
};
