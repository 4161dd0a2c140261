// The window from Calculate to a repainted screen, on the offscreen
// platform: the start-up piece in four pieces with strips, the pattern
// view showing. And the window built and shown with the 3D view kept.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/pattern_view.h"
#include "ui_Form1.h"

namespace {

// Both overrides drop their text, so a message the form raises through these boxes opens no dialog
// and cannot hold up a timed loop that has nobody to answer it.
class QuietBoxes : public MessageBoxes {
 public:
  void Information(const QString&) override {}
  void Error(const QString&) override {}
};

// The working directory belongs to the whole process, so the Kiv_ini.txt written here is what a
// relative path finds from now on. Declare it before the settings and the form: locals are
// destroyed in reverse order, and the folder with settings.ini must outlast both.
struct Place {
  QTemporaryDir dir;
  Place() {
    QDir::setCurrent(dir.path());
    std::ofstream("Kiv_ini.txt") << "4133\r\n";
  }
};

void BM_CalculateToRepaint(benchmark::State& state) {
  Place place;
  QSettings settings(place.dir.filePath("settings.ini"), QSettings::IniFormat);
  // The values go in before the form is built, because the form receives the settings in its
  // constructor.
  settings.setValue("view", 1);
  settings.setValue("options/pieces", 4);
  settings.setValue("options/seam_first", 10);
  settings.setValue("options/seam_second", 10);
  settings.setValue("options/bottom", 10);
  settings.setValue("options/top", 8);
  QuietBoxes boxes;
  TForm1 form(boxes, nullptr, nullptr, &settings);
  form.resize(1600, 1000);
  form.show();
  form.FormActivate();
  // Events left over from showing and activating the window are handled here, so that the first
  // timed pass does not pay for them.
  QApplication::processEvents();
  for (auto _ : state) {
    form.ui().ButtonRaschetRazv->click();
    form.repaint();
    QApplication::processEvents();
    // The form is put back to a new calculation with the clock stopped: each pass starts from the
    // same state, and only the calculation and its repaint are counted.
    state.PauseTiming();
    form.ui().ButtonNewRaschet->click();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CalculateToRepaint)->Unit(benchmark::kMillisecond);

// The same for the general transition's form at its start-up texts.
void BM_TransitionCalculateToRepaint(benchmark::State& state) {
  Place place;
  QSettings settings(place.dir.filePath("settings.ini"), QSettings::IniFormat);
  settings.setValue("view", 1);
  QuietBoxes boxes;
  TForm1 form(boxes, nullptr, nullptr, &settings);
  form.resize(1600, 1000);
  form.show();
  form.FormActivate();
  // The fitting with a schematic of its own: the general transition's form.
  for (std::size_t k = 0; k < form.document()->Catalogue().size(); ++k) {
    // The actions are taken to stand in the catalogue's order, one for each fitting; at() throws
    // if there are fewer actions than entries.
    if (form.document()->Catalogue()[k].schematic) form.actions().fittings.at(k)->trigger();
  }
  QApplication::processEvents();
  for (auto _ : state) {
    form.fitting_panel()->calculate_button()->click();
    form.repaint();
    QApplication::processEvents();
    state.PauseTiming();
    form.fitting_panel()->new_button()->click();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TransitionCalculateToRepaint)->Unit(benchmark::kMillisecond);

void BM_WindowShownWith3D(benchmark::State& state) {
  Place place;
  QSettings settings(place.dir.filePath("settings.ini"), QSettings::IniFormat);
  settings.setValue("view", 2);
  QuietBoxes boxes;
  for (auto _ : state) {
    // The form is local to the loop body, so its destruction is timed along with its construction
    // and first paint.
    TForm1 form(boxes, nullptr, nullptr, &settings);
    form.show();
    form.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WindowShownWith3D)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform name while the application object is constructed, so the variable has to
  // be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
