// The window's dialogs behind an interface, as its boxes are: file names,
// printing and the shop options, shown by Qt in the program and answered
// by a script in the tests.
#pragma once

#include <QString>

#include "app/shop_options_dialog.h"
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
  // The same with a choice among the filters (";;" between them): `chosen`
  // comes in as the one offered first and goes back as the one picked.
  virtual QString SaveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& proposed,
                                        const QString& filters, QString& chosen) {
    static_cast<void>(chosen);
    return SaveFileName(parent, caption, proposed, filters);
  }
  // A file to open; empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& caption,
                               const QString& filter) = 0;
  // Sets `printer` up and says whether to print the 1:1 template page by
  // page (`tiled`) or the overview fitted to the paper; false: cancelled.
  virtual bool SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) = 0;
  // Lets the user change `options`; false: cancelled, nothing changed.
  virtual bool EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) = 0;
  // The same for the fitting on screen: only what `offer` holds.
  virtual bool EditFittingShopOptions(QWidget* parent, pertrak::ShopOptions& options,
                                      const OptionsOffer& offer) {
    static_cast<void>(offer);
    return EditShopOptions(parent, options);
  }
  // Shows the program's description (Markdown).
  virtual void ShowDescription(QWidget* parent, const QString& markdown) = 0;
};

// Puts the drawings the description's Markdown names (name.svg, kept among
// the program's resources) into `document`, so that they show, each
// `width` pixels wide with its names readable.
void AddDescriptionPictures(QTextDocument& document, int width = 640);

// A pattern's SVG drawn `width` pixels wide, its names' font sizes raised
// so that the largest is `name_pixels` high on the picture (names already
// as large are left). The drawing itself is unchanged.
QByteArray ReadableNamesSvg(const QByteArray& svg, double width, double name_pixels);

class QtWindowDialogs : public WindowDialogs {
 public:
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) override;
  QString SaveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& proposed,
                                const QString& filters, QString& chosen) override;
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
  bool SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) override;
  bool EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) override;
  bool EditFittingShopOptions(QWidget* parent, pertrak::ShopOptions& options,
                              const OptionsOffer& offer) override;
  void ShowDescription(QWidget* parent, const QString& markdown) override;
};
