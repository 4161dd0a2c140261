#include "app/window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QWidget>

WindowMenus::WindowMenus(QWidget* window, const MenuHandlers& handlers, const QStringList& fittings)
    : QObject(window), bar_(new QMenuBar(window)), handlers_(handlers) {
  WindowActions& a = actions_;
  auto add = [this](QMenu* menu, const QString& text, const std::function<void()>& run,
                    const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(text, this, [run] { run(); });
    action->setShortcut(keys);
    return action;
  };
  QMenu* file = bar_->addMenu(QStringLiteral("&Файл"));
  a.new_job = add(file, QStringLiteral("Новое задание"), handlers_.new_job, QKeySequence::New);
  a.open_job = add(file, QStringLiteral("Открыть задание..."), handlers_.open_job,
                   QKeySequence::Open);
  a.save_job = add(file, QStringLiteral("Сохранить задание..."), handlers_.save_job,
                   QKeySequence::Save);
  a.recent_jobs = file->addMenu(QStringLiteral("Последние задания"));
  file->addSeparator();
  a.save_dxf = add(file, QStringLiteral("Сохранить развертку в DXF..."), handlers_.save_dxf,
                   QKeySequence(Qt::CTRL | Qt::Key_E));
  a.save_svg = add(file, QStringLiteral("Сохранить развертку в SVG..."), handlers_.save_svg);
  a.save_pdf = add(file, QStringLiteral("Сохранить шаблон 1:1 в PDF..."), handlers_.save_pdf);
  a.save_marks = add(file, QStringLiteral("Сохранить таблицу разметки в CSV..."),
                     handlers_.save_marks);
  a.save_card = add(file, QStringLiteral("Карта разметки..."), handlers_.save_card);
  a.print = add(file, QStringLiteral("Печать..."), handlers_.print, QKeySequence::Print);
  file->addSeparator();
  a.quit = add(file, QStringLiteral("Выход"), handlers_.quit, QKeySequence::Quit);

  QMenu* fitting = bar_->addMenu(QStringLiteral("&Деталь"));
  auto* fitting_group = new QActionGroup(this);
  for (int k = 0; k < fittings.size(); ++k) {
    QAction* action = add(fitting, fittings[k], [this, k] { handlers_.show_fitting(k); });
    action->setCheckable(true);
    fitting_group->addAction(action);
    a.fittings.push_back(action);
  }
  if (!a.fittings.empty()) a.fittings.front()->setChecked(true);

  QMenu* view = bar_->addMenu(QStringLiteral("&Вид"));
  auto* views = new QActionGroup(this);
  const QString names[] = {QStringLiteral("Схема развертки"),
                           QStringLiteral("Развертка в масштабе"),
                           QStringLiteral("Переход в пространстве")};
  QAction** view_actions[] = {&a.view_schematic, &a.view_pattern, &a.view_3d};
  for (int k = 0; k < 3; ++k) {
    *view_actions[k] = add(view, names[k], [this, k] { handlers_.show_view(k); });
    (*view_actions[k])->setCheckable(true);
    views->addAction(*view_actions[k]);
  }

  view->addSeparator();
  a.view_bench = view->addAction(QStringLiteral("Углы сгибов и контрольные размеры"));
  a.view_checks = view->addAction(QStringLiteral("Контрольные размеры на чертеже"));
  for (QAction* action : {a.view_bench, a.view_checks}) action->setCheckable(true);
  connect(a.view_bench, &QAction::toggled, this, [this](bool on) { handlers_.show_bench(on); });
  connect(a.view_checks, &QAction::toggled, this, [this](bool on) { handlers_.show_checks(on); });

  QMenu* options = bar_->addMenu(QStringLiteral("&Параметры"));
  a.shop_options = add(options, QStringLiteral("Шов, детали, припуски..."), handlers_.shop_options);
  QMenu* help = bar_->addMenu(QStringLiteral("&Справка"));
  a.description = add(help, QStringLiteral("Описание программы"), handlers_.description,
                      QKeySequence(Qt::Key_F1));
  a.about = add(help, QStringLiteral("О программе"), handlers_.about);
  // The shortcuts work wherever the focus is in the window.
  for (QAction* action : {a.new_job, a.open_job, a.save_job, a.save_dxf, a.print, a.quit, a.description}) {
    window->addAction(action);
  }
}

void WindowMenus::SetRecentJobs(const QStringList& paths) {
  actions_.recent_jobs->clear();
  for (const QString& path : paths) {
    actions_.recent_jobs->addAction(QDir::toNativeSeparators(path), this,
                                    [this, path] { handlers_.open_recent(path); });
  }
  actions_.recent_jobs->setEnabled(!paths.isEmpty());
}

void WindowMenus::SetView(int view) {
  actions_.view_schematic->setChecked(view == 0);
  actions_.view_pattern->setChecked(view == 1);
  actions_.view_3d->setChecked(view == 2);
}

void WindowMenus::SetFitting(int fitting, bool takes_bench, const QString& solid_title) {
  for (int k = 0; k < static_cast<int>(actions_.fittings.size()); ++k) {
    actions_.fittings[k]->setChecked(k == fitting);
  }
  actions_.view_3d->setText(solid_title);
  // Fold angles and the marking card, where the fitting has them.
  actions_.view_bench->setEnabled(takes_bench);
  actions_.view_checks->setEnabled(takes_bench && actions_.view_bench->isChecked());
}

void WindowMenus::SetBench(bool bench, bool checks) {
  const QSignalBlocker quiet_bench(actions_.view_bench), quiet_checks(actions_.view_checks);
  actions_.view_bench->setChecked(bench);
  actions_.view_checks->setChecked(checks);
  actions_.view_checks->setEnabled(bench);
  actions_.save_card->setVisible(true);
}

void WindowMenus::SetResultShown(bool shown) {
  for (QAction* action : {actions_.save_dxf, actions_.save_svg, actions_.save_pdf,
                          actions_.save_marks, actions_.save_card, actions_.print}) {
    action->setEnabled(shown);
  }
}

QString AboutProgramText() {
  return QStringLiteral(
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
