/*
 * Keeps the window's choices in the QSettings passed in and reads them back, with a default for
 * what is absent or unknown. The shop options live in the group "options", while language, unit,
 * rounding, view and the rest are top-level keys. Options() joins the two: it reads the group,
 * closes it, then asks Language(), Unit() and Rounding(). SetOptions() writes the group alone, so
 * those three need their own setters. Reader and writer must agree on each key and on the spelling
 * of its value.
 */
#include "app/window_settings.h"

#include <QSettings>
#include <QString>

pertrak::ShopOptions WindowSettings::Options() const {
  pertrak::ShopOptions o;
  settings_.beginGroup(QStringLiteral("options"));
  // A missing key gives an empty text, which goes to the parser like any other; the parsers'
  // answers are dropped, so a refused text brings no message.
  auto text = [&](const char* key) { return settings_.value(key).toString().toStdString(); };
  pertrak::ParseSeam(text("seam"), o.seam);
  pertrak::ParsePieces(text("pieces"), o.pieces);
  pertrak::ParseDimsMeasure(text("dims"), o.dims);
  pertrak::ParseWidth(text("seam_first"), o.seam_first);
  pertrak::ParseWidth(text("seam_second"), o.seam_second);
  pertrak::ParseWidth(text("bottom"), o.bottom);
  pertrak::ParseWidth(text("top"), o.top);
  pertrak::ParseBlankTurn(text("rotate"), o.rotate);
  // Read into a local and copied when ParseSheet answers with an empty text, its sign of
  // acceptance; a refused text leaves o.sheet unset.
  pertrak::SheetSize sheet;
  if (pertrak::ParseSheet(text("sheet"), sheet).empty()) o.sheet = sheet;
  // Must come before the calls below: with the group still open, Language() would look up
  // "options/language".
  settings_.endGroup();
  o.language = Language();
  o.unit = Unit();
  o.rounding = Rounding();
  return o;
}

// The options as the command line takes them.
void WindowSettings::SetOptions(const pertrak::ShopOptions& o) {
  settings_.beginGroup(QStringLiteral("options"));
  settings_.setValue("seam", QString::fromStdString(pertrak::CutName(o.seam)));
  settings_.setValue("pieces", o.pieces);
  // fromLatin1 gets a bare pointer and reads up to the zero byte, so the name must be
  // zero-terminated.
  settings_.setValue("dims", QString::fromLatin1(pertrak::DimsMeasureName(o.dims).data()));
  settings_.setValue("seam_first", o.seam_first);
  settings_.setValue("seam_second", o.seam_second);
  settings_.setValue("bottom", o.bottom);
  settings_.setValue("top", o.top);
  settings_.setValue("rotate", o.rotate == pertrak::BlankTurn::Best ? "best" : "none");
  // Seventeen significant digits bring a double back exactly. A sheet of 1250 by 2500 is kept as
  // "1250x2500", no sheet as an empty text.
  settings_.setValue("sheet", o.sheet ? QStringLiteral("%1x%2")
                                            .arg(o.sheet->width, 0, 'g', 17)
                                            .arg(o.sheet->height, 0, 'g', 17)
                                      : QString());
  settings_.endGroup();
}

pertrak::Language WindowSettings::Language() const {
  return settings_.value(QStringLiteral("language")).toString() == QLatin1String("en") ? pertrak::Language::English
                                                                                      : pertrak::Language::Russian;
}

void WindowSettings::SetLanguage(pertrak::Language language) {
  settings_.setValue(QStringLiteral("language"),
                     language == pertrak::Language::English ? QStringLiteral("en") : QStringLiteral("ru"));
}

pertrak::LengthUnit WindowSettings::Unit() const {
  const std::string code = settings_.value(QStringLiteral("units")).toString().toStdString();
  return pertrak::LengthUnitNamed(code).value_or(pertrak::LengthUnit::Millimetres);
}

pertrak::InchRounding WindowSettings::Rounding() const {
  pertrak::InchRounding rounding;
  const QString kept = settings_.value(QStringLiteral("fraction")).toString();
  if (!kept.isEmpty()) pertrak::ReadFraction(kept.toStdString(), rounding);
  return rounding;
}

void WindowSettings::SetUnits(pertrak::LengthUnit unit, pertrak::InchRounding rounding) {
  settings_.setValue(QStringLiteral("units"), QString::fromLatin1(pertrak::LengthUnitCode(unit).data()));
  // As --fraction takes it: "16", "decimal".
  settings_.setValue(QStringLiteral("fraction"), rounding.denominator == 0 ? QStringLiteral("decimal")
                                                                          : QString::number(rounding.denominator));
}

int WindowSettings::View() const {
  const int view = settings_.value(QStringLiteral("view"), 0).toInt();
  // The range is enforced on reading, as SetView stores what it gets: a kept 7, or a text that is
  // no number, gives 0.
  return view == 1 || view == 2 ? view : 0;
}

void WindowSettings::SetView(int view) { settings_.setValue(QStringLiteral("view"), view); }

bool WindowSettings::Bench() const { return settings_.value(QStringLiteral("bench"), false).toBool(); }
bool WindowSettings::Checks() const {
  return settings_.value(QStringLiteral("checks"), false).toBool();
}

void WindowSettings::SetBench(bool bench, bool checks) {
  settings_.setValue(QStringLiteral("bench"), bench);
  settings_.setValue(QStringLiteral("checks"), checks);
}

QByteArray WindowSettings::Geometry() const {
  return settings_.value(QStringLiteral("geometry")).toByteArray();
}

void WindowSettings::SetGeometry(const QByteArray& geometry) {
  settings_.setValue(QStringLiteral("geometry"), geometry);
}

QStringList WindowSettings::RecentJobs() const {
  return settings_.value(QStringLiteral("recent_jobs")).toStringList();
}

void WindowSettings::RememberJob(const QString& absolute_path) {
  QStringList recent = RecentJobs();
  // Removing first keeps one entry per path: with A, B, C kept, remembering C gives C, A, B. Paths
  // compare as exact text, so two spellings of one file make two entries.
  recent.removeAll(absolute_path);
  recent.prepend(absolute_path);
  while (recent.size() > kRecentJobs) recent.removeLast();
  settings_.setValue(QStringLiteral("recent_jobs"), recent);
}
