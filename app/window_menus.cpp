/*
 * Builds the menu bar once, with its actions still unnamed, and then keeps its names, ticks and
 * enabled states in step with the window. A chosen action calls one of the handlers copied in at
 * construction; the window answers through the Set methods, which only change how the menus look.
 * The constructor ends by ticking the language and unit in force and calling Relabel, which
 * supplies the texts. After a change of language Relabel has to run again, once the new language
 * is set.
 */
#include "app/window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QWidget>

#include "app/window_language.h"
#include "app/window_units.h"

WindowMenus::WindowMenus(QWidget* window, const MenuHandlers& handlers, const QStringList& fittings)
    : QObject(window), bar_(new QMenuBar(window)), fitting_titles_(fittings), handlers_(handlers) {
  WindowActions& a = actions_;
  // The action keeps its own copy of run, and run must not be empty, since calling an empty
  // std::function throws. It is tied to triggered, which a user's choice or a shortcut emits but
  // setChecked does not, so ticking such an action from code calls no handler.
  auto add = [this](QMenu* menu, const std::function<void()>& run, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(QString(), this, [run] { run(); });
    action->setShortcut(keys);
    return action;
  };
  file_ = bar_->addMenu(QString());
  a.new_job = add(file_, handlers_.new_job, QKeySequence::New);
  a.open_job = add(file_, handlers_.open_job, QKeySequence::Open);
  a.save_job = add(file_, handlers_.save_job, QKeySequence::Save);
  a.recent_jobs = file_->addMenu(QString());
  file_->addSeparator();
  a.save_dxf = add(file_, handlers_.save_dxf, QKeySequence(Qt::CTRL | Qt::Key_E));
  a.save_svg = add(file_, handlers_.save_svg);
  a.save_pdf = add(file_, handlers_.save_pdf);
  a.save_marks = add(file_, handlers_.save_marks);
  a.save_card = add(file_, handlers_.save_card);
  a.print = add(file_, handlers_.print, QKeySequence::Print);
  file_->addSeparator();
  a.quit = add(file_, handlers_.quit, QKeySequence::Quit);

  fitting_ = bar_->addMenu(QString());
  // An action group is exclusive by default, so ticking one fitting unticks the one before it.
  auto* fitting_group = new QActionGroup(this);
  for (int k = 0; k < fittings.size(); ++k) {
    // k is captured by value, so each action reports its own place in the catalogue.
    QAction* action = add(fitting_, [this, k] { handlers_.show_fitting(k); });
    action->setCheckable(true);
    fitting_group->addAction(action);
    a.fittings.push_back(action);
  }
  // The first fitting starts ticked without show_fitting being called; an empty catalogue leaves
  // nothing to tick.
  if (!a.fittings.empty()) a.fittings.front()->setChecked(true);

  view_ = bar_->addMenu(QString());
  auto* views = new QActionGroup(this);
  // The order here gives the numbers passed to show_view and expected by SetView: 0, 1 and 2.
  QAction** view_actions[] = {&a.view_schematic, &a.view_pattern, &a.view_3d};
  for (int k = 0; k < 3; ++k) {
    *view_actions[k] = add(view_, [this, k] { handlers_.show_view(k); });
    (*view_actions[k])->setCheckable(true);
    views->addAction(*view_actions[k]);
  }

  view_->addSeparator();
  a.view_bench = view_->addAction(QString());
  a.view_checks = view_->addAction(QString());
  for (QAction* action : {a.view_bench, a.view_checks}) action->setCheckable(true);
  // These two are tied to toggled, which also fires when code changes the tick; that is why
  // SetBench has to silence them.
  connect(a.view_bench, &QAction::toggled, this, [this](bool on) { handlers_.show_bench(on); });
  connect(a.view_checks, &QAction::toggled, this, [this](bool on) { handlers_.show_checks(on); });
  view_->addSeparator();
  language_ = view_->addMenu(QString());
  auto* languages = new QActionGroup(this);
  a.russian = add(language_, [this] { handlers_.set_language(pertrak::Language::Russian); });
  a.english = add(language_, [this] { handlers_.set_language(pertrak::Language::English); });
  for (QAction* action : {a.russian, a.english}) {
    action->setCheckable(true);
    languages->addAction(action);
  }

  units_ = view_->addMenu(QString());
  auto* units = new QActionGroup(this);
  // The rounding is read at the moment of the click, so going to millimetres passes on the one
  // then in force, not the one from when the menu was built.
  a.millimetres = add(units_, [this] { handlers_.set_units(pertrak::LengthUnit::Millimetres, WindowRounding()); });
  units_->addSeparator();
  // Actions are added in the order of kInchRoundings, and Relabel and SetUnits rely on the two
  // sharing an index.
  for (const pertrak::InchRounding& rounding : kInchRoundings) {
    a.inches.push_back(add(units_, [this, rounding] { handlers_.set_units(pertrak::LengthUnit::Inches, rounding); }));
  }
  a.millimetres->setCheckable(true);
  // Millimetres and the inch roundings share one group, so the choice stays single across the
  // separator.
  units->addAction(a.millimetres);
  for (QAction* action : a.inches) {
    action->setCheckable(true);
    units->addAction(action);
  }

  options_ = bar_->addMenu(QString());
  a.shop_options = add(options_, handlers_.shop_options);
  help_ = bar_->addMenu(QString());
  a.description = add(help_, handlers_.description, QKeySequence(Qt::Key_F1));
  a.about = add(help_, handlers_.about);
  // The shortcuts work wherever the focus is in the window.
  for (QAction* action : {a.new_job, a.open_job, a.save_job, a.save_dxf, a.print, a.quit, a.description}) {
    window->addAction(action);
  }
  SetLanguage(WindowLanguage());
  SetUnits(WindowUnit(), WindowRounding());
  Relabel();
}

// Changes texts only; ticks, shortcuts and enabled states stay as they are. It needs all the
// actions to exist, so the constructor calls it last.
void WindowMenus::Relabel() {
  WindowActions& a = actions_;
  file_->setTitle(tr("&Файл"));
  a.new_job->setText(tr("Новое задание"));
  a.open_job->setText(tr("Открыть задание..."));
  a.save_job->setText(tr("Сохранить задание..."));
  a.recent_jobs->setTitle(tr("Последние задания"));
  a.save_dxf->setText(tr("Сохранить развертку в DXF..."));
  a.save_svg->setText(tr("Сохранить развертку в SVG..."));
  a.save_pdf->setText(tr("Сохранить шаблон 1:1 в PDF..."));
  a.save_marks->setText(tr("Сохранить таблицу разметки в CSV..."));
  a.save_card->setText(tr("Карта разметки..."));
  a.print->setText(tr("Печать..."));
  a.quit->setText(tr("Выход"));
  fitting_->setTitle(tr("&Деталь"));
  for (int k = 0; k < static_cast<int>(a.fittings.size()); ++k) {
    // The stored title stays Russian because CoreText looks a text up by its Russian; the text on
    // the action may already be in English.
    a.fittings[k]->setText(CoreText(fitting_titles_[k].toStdString()));
  }
  view_->setTitle(tr("&Вид"));
  a.view_schematic->setText(tr("Схема развертки"));
  a.view_pattern->setText(tr("Развертка в масштабе"));
  // Until SetFitting has given a title, the 3D view goes by a general name.
  a.view_3d->setText(solid_title_.empty() ? tr("Переход в пространстве") : CoreText(solid_title_));
  a.view_bench->setText(tr("Углы сгибов и контрольные размеры"));
  a.view_checks->setText(tr("Контрольные размеры на чертеже"));
  language_->setTitle(tr("Язык / Language"));
  a.russian->setText(tr("Русский"));
  a.english->setText(QStringLiteral("English"));
  units_->setTitle(tr("Единицы"));
  a.millimetres->setText(tr("Миллиметры"));
  for (std::size_t k = 0; k < a.inches.size(); ++k) {
    const int denominator = kInchRoundings[k].denominator;
    // A denominator of 0 means decimal inches; 16, for example, gives the text for 1/16".
    a.inches[k]->setText(denominator == 0 ? tr("Дюймы, десятичные")
                                          : tr("Дюймы, с точностью до 1/%1\"").arg(denominator));
  }
  options_->setTitle(tr("&Параметры"));
  a.shop_options->setText(tr("Шов, детали, припуски..."));
  help_->setTitle(tr("&Справка"));
  a.description->setText(tr("Описание программы"));
  a.about->setText(tr("О программе"));
}

void WindowMenus::SetRecentJobs(const QStringList& paths) {
  actions_.recent_jobs->clear();
  for (const QString& path : paths) {
    // The menu shows the path with the platform's separators, while the handler gets it exactly as
    // it was passed in.
    actions_.recent_jobs->addAction(QDir::toNativeSeparators(path), this,
                                    [this, path] { handlers_.open_recent(path); });
  }
  // With no recent jobs the submenu is greyed instead of opening empty.
  actions_.recent_jobs->setEnabled(!paths.isEmpty());
}

// Only moves the tick: show_view is not called back, so the window can call this while it is
// changing the view.
void WindowMenus::SetView(int view) {
  actions_.view_schematic->setChecked(view == 0);
  actions_.view_pattern->setChecked(view == 1);
  actions_.view_3d->setChecked(view == 2);
}

void WindowMenus::SetFitting(int fitting, bool takes_bench, const QString& solid_title) {
  for (int k = 0; k < static_cast<int>(actions_.fittings.size()); ++k) {
    actions_.fittings[k]->setChecked(k == fitting);
  }
  // Kept in Russian so that Relabel can say it again in another language.
  solid_title_ = solid_title.toStdString();
  actions_.view_3d->setText(CoreText(solid_title_));
  // Fold angles and the marking card, where the fitting has them.
  actions_.view_bench->setEnabled(takes_bench);
  // The checks need both a fitting that has bench figures and the bench itself ticked; if either
  // is lacking, the action is greyed but keeps its tick.
  actions_.view_checks->setEnabled(takes_bench && actions_.view_bench->isChecked());
}

void WindowMenus::SetBench(bool bench, bool checks) {
  // Without the blockers the setChecked calls below would emit toggled and call show_bench and
  // show_checks back. They hold until the method returns.
  const QSignalBlocker quiet_bench(actions_.view_bench), quiet_checks(actions_.view_checks);
  actions_.view_bench->setChecked(bench);
  actions_.view_checks->setChecked(checks);
  actions_.view_checks->setEnabled(bench);
  actions_.save_card->setVisible(true);
}

// A disabled action's shortcut does not fire either, so without a result the keys for DXF export
// and printing do nothing.
void WindowMenus::SetResultShown(bool shown) {
  for (QAction* action : {actions_.save_dxf, actions_.save_svg, actions_.save_pdf,
                          actions_.save_marks, actions_.save_card, actions_.print}) {
    action->setEnabled(shown);
  }
}

void WindowMenus::SetLanguage(pertrak::Language language) {
  actions_.russian->setChecked(language == pertrak::Language::Russian);
  actions_.english->setChecked(language == pertrak::Language::English);
}

void WindowMenus::SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
  actions_.millimetres->setChecked(unit == pertrak::LengthUnit::Millimetres);
  for (std::size_t k = 0; k < actions_.inches.size(); ++k) {
    // Only the denominator is compared, so 1/32" is ticked for any rounding with denominator 32.
    // In millimetres no inch entry is ticked, whatever the rounding.
    actions_.inches[k]->setChecked(unit == pertrak::LengthUnit::Inches &&
                                   kInchRoundings[k].denominator == rounding.denominator);
  }
}

QString AboutProgramText() {
  // This is a free function without a tr of its own, so it names the WindowMenus context itself.
  // The translation is found by the exact source text: a change here without the same change in
  // the translation leaves the Russian showing in English.
  return QCoreApplication::translate(
      "WindowMenus",
      "Pertrak\r"
      "Развертка косого перехода с прямоугольного сечения на прямоугольное\r"
      "и перехода между любыми сечениями (прямоугольник, круг, овал).\r"
      "\r"
      "Программа проекта Pertrak.\r"
      "Вопросы и замечания — в трекер задач проекта.\r"
      "\r"
      "Все права на программу принадлежат проекту Pertrak.\r"
      "Программу можно использовать и распространять\r"
      "без изменений и без взимания платы.\r"
      "Программа предоставляется «как есть»: за ущерб от ее\r"
      "использования авторы ответственности не несут.");
}
