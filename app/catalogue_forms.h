// The forms the window makes from the catalogue, each in the start-up
// form's place: which one is shown, its fields going to the document, its
// Calculate and New, its result in the views and its report, and its live
// 3D view. It knows the window only through the document, the frame and
// the menus it is given.
#pragma once

#include <QString>
#include <string>

#include "export/job_file.h"
#include "input/shop_options.h"

class FittingDocument;
class FittingPanel;
class MessageBoxes;
class WindowFrame;
class WindowMenus;

class CatalogueForms {
 public:
  // The options in force are read at each use.
  CatalogueForms(FittingDocument& document, WindowFrame& frame, WindowMenus& menus, MessageBoxes& boxes,
                 const pertrak::ShopOptions& options);

  // Whether the fitting shown has a form made from the catalogue (the
  // start-up form's fitting has none).
  bool Shown() const;
  // The form of the fitting shown (null for the start-up form's).
  FittingPanel* Panel() const;
  // The fitting at `index` chosen: its form shown in the form's place and
  // its schematic in the view, the others hidden, the menus following.
  void Choose(int index);
  // The fields of the form at `index` changed: its schematic and the
  // document follow; a result made of other texts goes with them.
  void TextsChanged(int index);
  // The piece in 3D as typed; while the texts make none, the last piece
  // stays, marked as not current.
  void ShowSolid();
  // Calculate: the result through the document, shown; a refusal says why
  // and marks the field it names.
  void Calculate();
  // The document's result in the views, the table and the form's report.
  void ShowResult();
  // New: no result, the fields open.
  void New();
  // Every form's result dropped and its fields opened.
  void ClearAll();
  // Every form's lengths and sections typed in `from` written in `to`,
  // every result dropped with the texts it was made of; true when the form
  // shown had one, to be made again.
  bool ConvertTexts(pertrak::LengthUnit from, pertrak::LengthUnit to);
  // Every form at its defaults, written in `unit`.
  void Reset(pertrak::LengthUnit unit);
  // Calculate off for good on every form, saying why.
  void Block(const QString& why);
  // The job the form shown holds; the name its files get.
  pertrak::Job Job(bool bench_view) const;
  std::string Name() const;

 private:
  void Clear();

  FittingDocument& document_;
  WindowFrame& frame_;
  WindowMenus& menus_;
  MessageBoxes& boxes_;
  const pertrak::ShopOptions& options_;
  QString blocked_;  // why Calculate is off, when it is
};
