// The frame around TForm1's form (or the general transition's): the view to its right, the marking
// table and the report below it, the status bar, and how they share the
// window as it grows.
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/general_form.h"
#include "app/general_schematic.h"
#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "app/window_settings.h"
#include "ui_Form1.h"

// The view to the right of the form; the marking table and the report
// below it.
void TForm1::BuildWorkArea() {
  views_ = new QStackedWidget(this);
  auto* schematic_page = new QWidget;
  auto* schematic_layout = new QVBoxLayout(schematic_page);
  schematic_ = new PictureBox;
  schematic_->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  schematic_layout->addWidget(schematic_, 1);
  general_schematic_ = new GeneralSchematic;
  general_schematic_->hide();
  schematic_layout->addWidget(general_schematic_, 1);
  pattern_view_ = new PatternView;
  piece_view_ = new PieceView3D;
  views_->addWidget(schematic_page);
  views_->addWidget(pattern_view_);
  views_->addWidget(piece_view_);

  tabs_ = new QTabWidget(this);
  marking_table_ = new MarkingTableView;
  report_text_ = new QPlainTextEdit;
  report_text_->setObjectName(QStringLiteral("ReportText"));
  report_text_->setReadOnly(true);
  report_text_->setPlaceholderText(QStringLiteral("Расчет появится после нажатия «Рассчитать развертку»."));
  tabs_->addTab(marking_table_, QStringLiteral("Таблица разметки"));
  tabs_->addTab(report_text_, QStringLiteral("Расчет"));

  // The report label scrolls where a long report would be cut off.
  auto* report_scroll = new QScrollArea(form_);
  report_scroll->setObjectName(QStringLiteral("ReportScroll"));
  report_scroll->setGeometry(ui_->LabelSpravka->geometry());
  report_scroll->setFrameShape(QFrame::NoFrame);
  report_scroll->setFocusPolicy(Qt::NoFocus);
  report_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  report_scroll->setWidgetResizable(true);
  const bool shown = !ui_->LabelSpravka->isHidden();
  report_scroll->setWidget(ui_->LabelSpravka);
  ui_->LabelSpravka->setVisible(shown);
  report_scroll->viewport()->setAutoFillBackground(false);
  // The shop report over the form's report label, which cannot hold it.
  shop_report_ = new QPlainTextEdit(form_);
  shop_report_->setObjectName(QStringLiteral("ShopReport"));
  shop_report_->setReadOnly(true);
  shop_report_->setGeometry(ui_->LabelSpravka->geometry());
  shop_report_->hide();
  // The pieces and their blanks, where the one-piece picture would be.
  shop_blanks_ = new QLabel(form_);
  shop_blanks_->setObjectName(QStringLiteral("ShopBlanks"));
  shop_blanks_->setGeometry(ui_->ImageRazv1->geometry().adjusted(0, 30, 0, -30));
  shop_blanks_->setAlignment(Qt::AlignCenter);
  shop_blanks_->setStyleSheet(QStringLiteral("font-size: 15px;"));
  shop_blanks_->hide();
  // The general transition's form, in the form's place when chosen.
  general_form_ = new GeneralForm(this);
  general_form_->setGeometry(form_->geometry());
  general_form_->hide();
  status_bar_ = new QStatusBar(this);
  status_bar_->setSizeGripEnabled(false);
  // Tab keeps to the form's own order; the work area takes the focus by a
  // click.
  for (QWidget* area : {static_cast<QWidget*>(views_), static_cast<QWidget*>(tabs_)}) {
    for (QWidget* w : area->findChildren<QWidget*>()) {
      if (w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
    }
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = menus_->bar()->sizeHint().height();
  const int status = status_bar_->sizeHint().height();
  const QRect f(0, bar, form_->width(), form_->height());
  menus_->bar()->setGeometry(0, 0, width(), bar);
  views_->setGeometry(f.right() + 5, bar + 4, width() - f.right() - 9, height() - bar - status - 8);
  tabs_->setGeometry(4, f.bottom() + 5, f.width() - 8, height() - f.bottom() - status - 9);
  status_bar_->setGeometry(0, height() - status, width(), status);
}

void TForm1::closeEvent(QCloseEvent* event) {
  settings_->SetGeometry(saveGeometry());
  QWidget::closeEvent(event);
}

QMenuBar* TForm1::menu_bar() const { return menus_->bar(); }
const TForm1::Actions& TForm1::actions() const { return menus_->actions(); }

MenuHandlers TForm1::Handlers() {
  MenuHandlers h;
  h.open_job = [this] { OpenJobClick(); };
  h.save_job = [this] { SaveJobClick(); };
  h.save_dxf = [this] { SaveDxfClick(); };
  h.save_svg = [this] { SaveSvgClick(); };
  h.save_pdf = [this] { SavePdfClick(); };
  h.save_marks = [this] { SaveMarksClick(); };
  h.print = [this] { PrintClick(); };
  h.quit = [this] { close(); };
  h.shop_options = [this] { ShopOptionsClick(); };
  h.description = [this] { DescriptionClick(); };
  h.about = [this] { ButtonAboutProgramClick(); };
  h.show_view = [this](int view) { ShowView(static_cast<View>(view)); };
  h.show_fitting = [this](int fitting) {
    RunHandler(boxes_, [this, fitting] { ShowFitting(static_cast<Fitting>(fitting)); });
  };
  h.show_bench = [this](bool on) { RunHandler(boxes_, [this, on] { SetBenchView(on, checks_view_); }); };
  h.show_checks = [this](bool on) {
    RunHandler(boxes_, [this, on] { SetBenchView(bench_view_, on); });
  };
  h.save_card = [this] { SaveCardClick(); };
  h.open_recent = [this](const QString& path) {
    RunHandler(boxes_, [this, path] { OpenJob(path); });
  };
  return h;
}

