// A job of any fitting, opened in the window, shows the report the
// command line prints for the same job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "output/fitting_catalogue.h"
#include "tests/kept_messages.h"
#include "tests/scratch_dir.h"
#include "ui_Form1.h"

namespace {

// What `command` prints on standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// For every fitting of the catalogue, a version 3 job with a height and
// pieces of its own: the window, once it has opened the job and
// calculated, shows in its report box the lines pertrak-cli prints for it.
TEST(WindowJobTest, AVersion3JobShowsWhatTheCommandLinePrints) {
  pertrak::testing::ScratchDir dir("pertrak-window-job");
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.path().string()));
  std::ofstream(dir.path() / "Kiv_ini.txt", std::ios::binary) << "4133\r\n";
  for (const pertrak::Fitting& fitting : pertrak::FittingCatalogue()) {
    const std::string& id = fitting.info.id;
    SCOPED_TRACE(id);
    // A length it has: its height H, or the first length it takes.
    std::string length = "H";
    if (fitting.info.Parameter("H") == nullptr) {
      for (const pertrak::FittingParameter& p : fitting.info.parameters) {
        if (p.kind == pertrak::ParameterKind::Length) {
          length = p.name;
          break;
        }
      }
    }
    ASSERT_NE(fitting.info.Parameter(length), nullptr);
    // Two pieces, where the fitting is cut into pieces at all.
    const bool pieces = fitting.info.Takes("pieces");
    const std::filesystem::path job = dir.path() / (id + ".pertrak-job");
    std::ofstream(job, std::ios::binary) << R"({"format": "pertrak-job", "version": 3, "fitting": ")" << id
                                         << R"(", "parameters": {")" << length << R"(": "333,5"}, "options": )"
                                         << (pieces ? R"({"pieces": 2}})" : "{}}");
    const std::string printed =
        Output("cd '" + dir.path().string() + "' && '" PERTRAK_CLI "' --job '" + job.string() + "'");
    ASSERT_EQ(printed.find("Деталь 2 из 2") != std::string::npos, pieces) << printed;

    pertrak::testing::KeptMessages boxes;
    QSettings settings(QString::fromStdString((dir.path() / (id + ".ini")).string()), QSettings::IniFormat);
    TForm1 window(boxes, nullptr, nullptr, &settings);
    window.show();
    window.FormActivate();
    QApplication::processEvents();
    ASSERT_TRUE(window.OpenJobFile(job.string()));
    EXPECT_EQ(window.document()->Info().id, id);
    if (FittingPanel* panel = window.fitting_panel()) {
      panel->calculate_button()->click();
    } else {
      window.ui().ButtonRaschetRazv->click();
    }
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().toStdString();
    // The report box that is shown holds the lines printed, in order.
    const QString shown = window.shop_report()->isVisible() ? window.shop_report()->toPlainText()
                                                            : window.report_text()->toPlainText();
    EXPECT_EQ(shown.toStdString() + "\n", printed);
  }
  QDir::setCurrent(previous);
}

}  // namespace
