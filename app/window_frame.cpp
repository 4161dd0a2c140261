#include "app/window_frame.h"

#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/marking_table_view.h"
#include "app/pattern_view.h"
#include "app/picture_box.h"
#include "app/piece_view_3d.h"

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
WindowFrame::WindowFrame(QWidget* window, QWidget* form, QLabel* report_label, const QRect& blanks_place,
                         const std::vector<pertrak::Fitting>& catalogue)
    : window_(window), form_(form) {
  scroll_ = new QScrollArea(window);
  scroll_->setObjectName(QStringLiteral("FrameScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("FrameContent"));
  scroll_->setWidget(content_);
  form_->setParent(content_);
  form_->move(0, 0);

  views = new QStackedWidget(content_);
  auto* schematic_page = new QWidget;
  auto* schematic_layout = new QVBoxLayout(schematic_page);
  schematic = new PictureBox;
  schematic->setProperty("picture", QStringLiteral(":/pertrak/perexod.svg"));
  schematic_layout->addWidget(schematic, 1);
  // Each catalogue form's schematic, in the view while its form is shown.
  for (const pertrak::Fitting& fitting : catalogue) {
    FittingSchematic* drawn = nullptr;
    if (fitting.schematic) {
      drawn = new FittingSchematic(fitting);
      drawn->hide();
      schematic_layout->addWidget(drawn, 1);
    }
    panel_schematics.push_back(drawn);
  }
  pattern_view = new PatternView;
  piece_view = new PieceView3D;
  views->addWidget(schematic_page);
  views->addWidget(pattern_view);
  views->addWidget(piece_view);

  tabs = new QTabWidget(content_);
  marking_table = new MarkingTableView;
  report_text = new QPlainTextEdit;
  report_text->setObjectName(QStringLiteral("ReportText"));
  report_text->setReadOnly(true);
  // With shop options the report of every piece, too long for the form's
  // report label, takes the report's place in «Расчет».
  shop_report = new QPlainTextEdit;
  shop_report->setObjectName(QStringLiteral("ShopReport"));
  shop_report->setReadOnly(true);
  report_stack = new QStackedWidget;
  report_stack->addWidget(report_text);
  report_stack->addWidget(shop_report);
  tabs->addTab(marking_table, QString());
  tabs->addTab(report_stack, QString());

  // The report label scrolls where a long report would be cut off.
  auto* report_scroll = new QScrollArea(form_);
  report_scroll->setObjectName(QStringLiteral("ReportScroll"));
  report_scroll->setGeometry(report_label->geometry());
  report_scroll->setFrameShape(QFrame::NoFrame);
  report_scroll->setFocusPolicy(Qt::NoFocus);
  report_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  report_scroll->setWidgetResizable(true);
  const bool shown = !report_label->isHidden();
  report_scroll->setWidget(report_label);
  report_label->setVisible(shown);
  report_scroll->viewport()->setAutoFillBackground(false);
  // The pieces and their blanks, where the one-piece picture would be,
  // clear of the credit's label above it and of the report below it.
  shop_blanks = new QLabel(form_);
  shop_blanks->setObjectName(QStringLiteral("ShopBlanks"));
  shop_blanks->setGeometry(blanks_place);
  shop_blanks->setAlignment(Qt::AlignCenter);
  shop_blanks->setStyleSheet(QStringLiteral("font-size: 15px;"));
  shop_blanks->hide();
  // The general transition's form, in the form's place when chosen.
  for (const pertrak::Fitting& fitting : catalogue) {
    FittingPanel* panel = nullptr;
    if (fitting.schematic) {
      panel = new FittingPanel(fitting, content_);
      panel->setGeometry(form_->geometry());
      panel->hide();
    }
    panels.push_back(panel);
  }
  // The shop options in force, under whichever form is shown.
  shop_line = new QLabel(content_);
  shop_line->setObjectName(QStringLiteral("ShopLine"));
  shop_line->setTextFormat(Qt::PlainText);
  status_bar = new QStatusBar(window);
  status_bar->setSizeGripEnabled(false);
  // Tab keeps to the form's own order; the work area takes the focus by a
  // click.
  for (QWidget* area : {static_cast<QWidget*>(views), static_cast<QWidget*>(tabs)}) {
    for (QWidget* w : area->findChildren<QWidget*>()) {
      if (w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
    }
  }
  Relabel();
}

void WindowFrame::Relabel() {
  report_text->setPlaceholderText(tr("Расчет появится после нажатия «Рассчитать развертку»."));
  tabs->setTabText(tabs->indexOf(marking_table), tr("Таблица разметки"));
  tabs->setTabText(tabs->indexOf(report_stack), tr("Расчет"));
  pattern_view->Relabel();
  piece_view->Relabel();
  marking_table->Relabel();
  for (FittingSchematic* drawn : panel_schematics) {
    if (drawn != nullptr) drawn->Relabel();
  }
  for (FittingPanel* panel : panels) {
    if (panel != nullptr) panel->Relabel();
  }
}

void WindowFrame::Resize(QWidget* bar) {
  const int bar_height = bar->sizeHint().height();
  const int status = status_bar->sizeHint().height();
  bar->setGeometry(0, 0, window_->width(), bar_height);
  status_bar->setGeometry(0, window_->height() - status, window_->width(), status);
  scroll_->setGeometry(0, bar_height, window_->width(), window_->height() - bar_height - status);
  LayOut();
}

void WindowFrame::LayOut() {
  const QSize room = scroll_->size();
  const int scroll_bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const int fw = form_->width(), fh = form_->height();
  const int line = shop_line->sizeHint().height();
  shop_line->setGeometry(6, fh + 2, fw - 12, line);
  const int below = fh + line + 4;
  int w = 0, h = 0;
  if (room.width() >= fw + kViewBesideWidth) {
    h = std::max(room.height(), below + kTabsLeastHeight);
    w = room.width() - (h > room.height() ? scroll_bar : 0);
    views->setGeometry(fw + 5, 4, w - fw - 9, h - 8);
    tabs->setGeometry(4, below + 1, fw - 8, h - below - 5);
  } else {
    const int least = below + kFoldedViewHeight + kFoldedTabsHeight + 10;
    h = std::max(room.height(), least);
    w = std::max(room.width() - (h > room.height() ? scroll_bar : 0), fw);
    const int view_height = kFoldedViewHeight + (h - least) / 2;
    views->setGeometry(4, below + 2, w - 8, view_height);
    tabs->setGeometry(4, below + view_height + 6, w - 8, h - below - view_height - 10);
  }
  content_->resize(w, h);
}

QString WindowFrame::ShowResult(const pertrak::FittingResult& result) {
  QStringList lines;
  for (const std::string& line : result.lines) lines << QString::fromStdString(line);
  const QString text = lines.join(QLatin1Char('\n'));
  report_text->setPlainText(text);
  shop_report->clear();
  report_stack->setCurrentWidget(report_text);
  pattern_view->SetScene(result.scene);
  marking_table->SetTable(result.table);
  piece_view->SetSolid(result.solid);
  return text;
}

void WindowFrame::ClearResult() {
  pattern_view->SetScene(std::nullopt);
  marking_table->SetTable(std::nullopt);
  report_text->clear();
  shop_report->clear();
  report_stack->setCurrentWidget(report_text);
}
