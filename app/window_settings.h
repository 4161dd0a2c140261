// What the window keeps between runs, in QSettings: the shop options, the
// language, the unit of lengths, the view, the window's place and size, the recent jobs. Nothing else in the
// window touches QSettings.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "input/shop_options.h"

class QSettings;

class WindowSettings {
 public:
  explicit WindowSettings(QSettings& settings) : settings_(settings) {}

  // Every value that does not read back as an option keeps its default;
  // the language and the unit are the window's, kept on their own.
  pertrak::ShopOptions Options() const;
  void SetOptions(const pertrak::ShopOptions& options);

  // Russian when nothing is kept ("ru"), English as "en".
  pertrak::Language Language() const;
  void SetLanguage(pertrak::Language language);

  // Millimetres when nothing is kept ("mm"), inches as "in"; inches to
  // 1/16" unless another rounding is kept ("8" ... "64", "decimal").
  pertrak::LengthUnit Unit() const;
  pertrak::InchRounding Rounding() const;
  void SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding);

  int View() const;  // 0 schematic (also when nothing is kept), 1 pattern, 2 3D
  void SetView(int view);

  // The bench's figures shown, and the checks drawn (off when not kept).
  bool Bench() const;
  bool Checks() const;
  void SetBench(bool bench, bool checks);

  QByteArray Geometry() const;
  void SetGeometry(const QByteArray& geometry);

  // Most recent first, at most kRecentJobs, as absolute paths.
  QStringList RecentJobs() const;
  void RememberJob(const QString& absolute_path);
  static constexpr int kRecentJobs = 8;

 private:
  QSettings& settings_;
};
