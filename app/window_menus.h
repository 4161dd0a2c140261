// The window's menu bar and its actions: "Файл" (jobs, exports, the
// marking table, printing, quit), "Деталь" (the fittings of the catalogue,
// by their titles), "Вид" (the schematic picture, the pattern
// to scale, the piece in 3D), "Параметры" (the shop options) and
// "Справка"; "Вид" also holds the language, Russian or English, and the
// unit lengths are typed in, millimetres or inches to a rounding. It holds
// the actions only; what each does is the window's, given as handlers.
// Every text is the window's language's, and Relabel says it again in the
// language just chosen.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "input/language.h"
#include "input/length_unit.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The roundings «Вид → Единицы» offers for inches, in its order.
inline constexpr pertrak::InchRounding kInchRoundings[] = {{8, 3}, {16, 3}, {32, 3}, {64, 3}, {0, 3}};

struct WindowActions {
  QAction *new_job, *open_job, *save_job, *save_dxf, *save_svg, *save_pdf, *save_marks, *save_card, *print,
      *quit;
  QAction *view_schematic, *view_pattern, *view_3d, *view_bench, *view_checks;
  std::vector<QAction*> fittings;  // one for each fitting of the catalogue, in its order
  QAction *shop_options, *description, *about;
  QAction *russian, *english;  // «Вид → Язык / Language»
  // «Вид → Единицы»: millimetres, inches to 1/8" ... 1/64", decimal inches.
  QAction* millimetres;
  std::vector<QAction*> inches;  // as kInchRoundings
  QMenu* recent_jobs;
};

struct MenuHandlers {
  std::function<void()> new_job, open_job, save_job, save_dxf, save_svg, save_pdf, save_marks, save_card,
      print, quit, shop_options, description, about;
  std::function<void(int view)> show_view;  // 0 schematic, 1 pattern, 2 3D
  std::function<void(int fitting)> show_fitting;  // the fitting's index in the catalogue
  // The bench's figures (fold angles, checks) shown, and the checks drawn.
  std::function<void(bool on)> show_bench, show_checks;
  std::function<void(const QString& path)> open_recent;
  std::function<void(pertrak::Language language)> set_language;
  std::function<void(pertrak::LengthUnit unit, pertrak::InchRounding rounding)> set_units;
};

class WindowMenus : public QObject {
  Q_OBJECT

 public:
  // `fittings`: the catalogue's titles, in its order, in Russian (the core
  // says them in the window's language).
  WindowMenus(QWidget* window, const MenuHandlers& handlers, const QStringList& fittings);

  QMenuBar* bar() const { return bar_; }
  const WindowActions& actions() const { return actions_; }
  // The recent jobs' menu, most recent first.
  void SetRecentJobs(const QStringList& paths);
  void SetView(int view);
  // The fitting chosen; the bench's figures are offered where it has them,
  // and the 3D view is named as the fitting names it.
  void SetFitting(int fitting, bool takes_bench, const QString& solid_title);
  void SetBench(bool bench, bool checks);
  // Exports, the table and printing work when there is a result.
  void SetResultShown(bool shown);
  void SetLanguage(pertrak::Language language);
  void SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding);
  // Every menu and action named again in the window's language.
  void Relabel();

 private:
  QMenuBar* bar_;
  QMenu *file_, *fitting_, *view_, *language_, *units_, *options_, *help_;
  QStringList fitting_titles_;
  std::string solid_title_;  // the 3D view's name, in Russian
  WindowActions actions_{};
  MenuHandlers handlers_;
};

// The About box's text: what the program does and on what terms.
QString AboutProgramText();
