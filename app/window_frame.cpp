// The frame around TForm1's form (or the general transition's): the view to its right, the marking
// table and the report below it, the status bar, and how they share the
// window as it grows.
#include <QCloseEvent>
#include <algorithm>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/main_window.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"
#include "app/window_settings.h"
#include "ui_Form1.h"

namespace {

// The narrowest view that still shows a pattern beside the form; a window
// narrower than the form and such a view folds the view under the form.
constexpr int kViewBesideWidth = 360;
// The view's and the tabs' heights when they are folded under the form, and
// the least height of the tabs under the form otherwise.
constexpr int kFoldedViewHeight = 440;
constexpr int kFoldedTabsHeight = 300;
constexpr int kTabsLeastHeight = 180;

}  // namespace

// The view to the right of the form; the marking table and the report
// below it; all of it in one area that scrolls when the window is smaller
// than they need.
void TForm1::BuildWorkArea() {
  frame_scroll_ = new QScrollArea(this);
  frame_scroll_->setObjectName(QStringLiteral("FrameScroll"));
  frame_scroll_->setFrameShape(QFrame::NoFrame);
  frame_scroll_->setFocusPolicy(Qt::NoFocus);
  frame_scroll_->setWidgetResizable(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("FrameContent"));
  frame_scroll_->setWidget(content_);
  form_->setParent(content_);
  form_->move(0, 0);

  views_ = new QStackedWidget(content_);
  auto* schematic_page = new QWidget;
  auto* schematic_layout = new QVBoxLayout(schematic_page);
  schematic_ = new PictureBox;
  schematic_->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  schematic_layout->addWidget(schematic_, 1);
  // Each catalogue form's schematic, in the view while its form is shown.
  for (const pertrak::Fitting& fitting : document_->Catalogue()) {
    FittingSchematic* drawn = nullptr;
    if (fitting.schematic) {
      drawn = new FittingSchematic(fitting);
      drawn->hide();
      schematic_layout->addWidget(drawn, 1);
    }
    panel_schematics_.push_back(drawn);
  }
  pattern_view_ = new PatternView;
  piece_view_ = new PieceView3D;
  views_->addWidget(schematic_page);
  views_->addWidget(pattern_view_);
  views_->addWidget(piece_view_);

  tabs_ = new QTabWidget(content_);
  marking_table_ = new MarkingTableView;
  report_text_ = new QPlainTextEdit;
  report_text_->setObjectName(QStringLiteral("ReportText"));
  report_text_->setReadOnly(true);
  report_text_->setPlaceholderText(QStringLiteral("Расчет появится после нажатия «Рассчитать развертку»."));
  // With shop options the report of every piece, too long for the form's
  // report label, takes the report's place in «Расчет».
  shop_report_ = new QPlainTextEdit;
  shop_report_->setObjectName(QStringLiteral("ShopReport"));
  shop_report_->setReadOnly(true);
  report_stack_ = new QStackedWidget;
  report_stack_->addWidget(report_text_);
  report_stack_->addWidget(shop_report_);
  tabs_->addTab(marking_table_, QStringLiteral("Таблица разметки"));
  tabs_->addTab(report_stack_, QStringLiteral("Расчет"));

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
  // The pieces and their blanks, where the one-piece picture would be,
  // clear of the credit's label above it and of the report below it.
  shop_blanks_ = new QLabel(form_);
  shop_blanks_->setObjectName(QStringLiteral("ShopBlanks"));
  const QRect picture = ui_->ImageRazv1->geometry();
  const int top = ui_->LabelZZZ->geometry().bottom() + 4;
  shop_blanks_->setGeometry(picture.left(), top, picture.width(),
                            report_scroll->geometry().top() - 4 - top);
  shop_blanks_->setAlignment(Qt::AlignCenter);
  shop_blanks_->setStyleSheet(QStringLiteral("font-size: 15px;"));
  shop_blanks_->hide();
  // The general transition's form, in the form's place when chosen.
  for (const pertrak::Fitting& fitting : document_->Catalogue()) {
    FittingPanel* panel = nullptr;
    if (fitting.schematic) {
      panel = new FittingPanel(fitting, content_);
      panel->setGeometry(form_->geometry());
      panel->hide();
    }
    panels_.push_back(panel);
  }
  // The shop options in force, under whichever form is shown.
  shop_line_ = new QLabel(content_);
  shop_line_->setObjectName(QStringLiteral("ShopLine"));
  shop_line_->setTextFormat(Qt::PlainText);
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
  menus_->bar()->setGeometry(0, 0, width(), bar);
  status_bar_->setGeometry(0, height() - status, width(), status);
  frame_scroll_->setGeometry(0, bar, width(), height() - bar - status);
  LayOutFrame();
}

// The form in the top left with the shop options' line under it. When the
// window is wide enough the view takes the room to the form's right and the
// tabs the room under it; otherwise the view and then the tabs go under the
// form. Whatever does not fit scrolls.
void TForm1::LayOutFrame() {
  const QSize room = frame_scroll_->size();
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, frame_scroll_);
  const int fw = form_->width(), fh = form_->height();
  const int line = shop_line_->sizeHint().height();
  shop_line_->setGeometry(6, fh + 2, fw - 12, line);
  const int below = fh + line + 4;
  int w = 0, h = 0;
  if (room.width() >= fw + kViewBesideWidth) {
    h = std::max(room.height(), below + kTabsLeastHeight);
    w = room.width() - (h > room.height() ? scroll_bar : 0);
    views_->setGeometry(fw + 5, 4, w - fw - 9, h - 8);
    tabs_->setGeometry(4, below + 1, fw - 8, h - below - 5);
  } else {
    const int least = below + kFoldedViewHeight + kFoldedTabsHeight + 10;
    h = std::max(room.height(), least);
    w = std::max(room.width() - (h > room.height() ? scroll_bar : 0), fw);
    const int view_height = kFoldedViewHeight + (h - least) / 2;
    views_->setGeometry(4, below + 2, w - 8, view_height);
    tabs_->setGeometry(4, below + view_height + 6, w - 8, h - below - view_height - 10);
  }
  content_->resize(w, h);
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  RunHandler(boxes_, [&] { may_close = MaySetJobAside(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  settings_->SetGeometry(saveGeometry());
  QWidget::closeEvent(event);
}

QMenuBar* TForm1::menu_bar() const { return menus_->bar(); }
const TForm1::Actions& TForm1::actions() const { return menus_->actions(); }

MenuHandlers TForm1::Handlers() {
  MenuHandlers h;
  h.new_job = [this] { NewJobClick(); };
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
    RunHandler(boxes_, [this, fitting] { ShowFitting(fitting); });
  };
  h.show_bench = [this](bool on) { RunHandler(boxes_, [this, on] { SetBenchView(on, checks_view_); }); };
  h.show_checks = [this](bool on) {
    RunHandler(boxes_, [this, on] { SetBenchView(bench_view_, on); });
  };
  h.save_card = [this] { SaveCardClick(); };
  h.open_recent = [this](const QString& path) {
    RunHandler(boxes_, [this, path] {
      if (MaySetJobAside()) OpenJob(path);
    });
  };
  return h;
}

