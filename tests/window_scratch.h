// Where a window test runs: its own folder as the current one, holding the
// object-snap mode's file and the window's settings; afterwards the
// window's language and unit back to Russian and millimetres, so that the
// next test's window starts as a new one does.
#pragma once

#include <QDir>
#include <QSettings>
#include <fstream>
#include <memory>
#include <string>

#include "app/window_language.h"
#include "app/window_units.h"
#include "tests/scratch_dir.h"

namespace pertrak::testing {

class WindowScratch {
 public:
  explicit WindowScratch(const std::string& prefix) : dir_(prefix), previous_(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
    std::ofstream(dir_ / "Kiv_ini.txt", std::ios::binary) << "4133\r\n";
    settings_ = std::make_unique<QSettings>(QString::fromStdString((dir_ / "settings.ini").string()),
                                            QSettings::IniFormat);
  }
  ~WindowScratch() {
    settings_.reset();
    SetWindowLanguage(Language::Russian);
    SetWindowUnits(LengthUnit::Millimetres, {});
    QDir::setCurrent(previous_);
  }
  WindowScratch(const WindowScratch&) = delete;
  WindowScratch& operator=(const WindowScratch&) = delete;

  const ScratchDir& dir() const { return dir_; }
  QSettings* settings() const { return settings_.get(); }

 private:
  ScratchDir dir_;
  QString previous_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace pertrak::testing
