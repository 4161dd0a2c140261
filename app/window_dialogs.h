// The window's dialogs behind an interface, as its boxes are: file names,
// printing and the shop options, shown by Qt in the program and answered
// by a script in the tests.
#pragma once

#include <QString>

#include "input/shop_options.h"

class QPrinter;
class QTextDocument;
class QWidget;

class WindowDialogs {
 public:
  virtual ~WindowDialogs() = default;
  // A file name to save to, proposed as `proposed`; empty when cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                               const QString& filter) = 0;
  // A file to open; empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& caption,
                               const QString& filter) = 0;
  // Sets `printer` up and says whether to print the 1:1 template page by
  // page (`tiled`) or the overview fitted to the paper; false: cancelled.
  virtual bool SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) = 0;
  // Lets the user change `options`; false: cancelled, nothing changed.
  virtual bool EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) = 0;
  // Shows the program's description (Markdown).
  virtual void ShowDescription(QWidget* parent, const QString& markdown) = 0;
};

// Puts the drawings the description's Markdown names (name.svg, kept among
// the program's resources) into `document`, so that they show.
void AddDescriptionPictures(QTextDocument& document);

class QtWindowDialogs : public WindowDialogs {
 public:
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) override;
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
  bool SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) override;
  bool EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) override;
  void ShowDescription(QWidget* parent, const QString& markdown) override;
};
