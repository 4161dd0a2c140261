// The frame around the window's form (or the catalogue form shown in its
// place): the view to its right (the schematic, the pattern to scale or
// the piece in 3D), the marking table and the report below it, the line of
// the shop options under the form, the status bar, and how they share the
// window as it grows. Everything it makes belongs to the window.
#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <vector>

#include "output/fitting.h"

class FittingPanel;
class FittingSchematic;
class MarkingTableView;
class PatternView;
class PictureBox;
class PieceView3D;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QWidget;

class WindowFrame {
  Q_DECLARE_TR_FUNCTIONS(WindowFrame)

 public:
  // Puts `form` at the top left of an area of `window` that scrolls. The
  // form's report label `report_label` scrolls where a long report would
  // be cut off; the pieces' blanks are shown in `blanks_place` of the form.
  // Each fitting of `catalogue` with a schematic gets its form, in the
  // form's place, and its schematic in the view, both hidden.
  WindowFrame(QWidget* window, QWidget* form, QLabel* report_label, const QRect& blanks_place,
              const std::vector<pertrak::Fitting>& catalogue);

  // Places the menu bar `bar`, the status bar and the area for the
  // window's size, and the frame in the area.
  void Resize(QWidget* bar);
  // The form in the top left with the shop options' line under it. When
  // the window is wide enough the view takes the room to the form's right
  // and the tabs the room under it; otherwise the view and then the tabs
  // go under the form. Whatever does not fit scrolls.
  void LayOut();

  // A catalogue fitting's result in the pattern view, the 3D view, the
  // marking table and «Расчет»; its report's text.
  QString ShowResult(const pertrak::FittingResult& result);
  // The pattern, the table and «Расчет» emptied, whichever form is shown.
  void ClearResult();
  // The tabs, the views and the catalogue's forms named again in the
  // window's language.
  void Relabel();
  // The start-up form, which the catalogue's forms take the place of.
  QWidget* form() const { return form_; }

  QStackedWidget* views = nullptr;
  PictureBox* schematic = nullptr;
  PatternView* pattern_view = nullptr;
  PieceView3D* piece_view = nullptr;
  QTabWidget* tabs = nullptr;
  MarkingTableView* marking_table = nullptr;
  QPlainTextEdit* report_text = nullptr;
  QPlainTextEdit* shop_report = nullptr;
  QStackedWidget* report_stack = nullptr;  // «Расчет»: the report or the shop report
  QLabel* shop_blanks = nullptr;
  QLabel* shop_line = nullptr;
  QStatusBar* status_bar = nullptr;
  // By the catalogue's index; null for a fitting without a schematic.
  std::vector<FittingPanel*> panels;
  std::vector<FittingSchematic*> panel_schematics;

 private:
  QWidget* window_;
  QWidget* form_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;  // what scrolls: the form, the view and the tabs
};
