/*
 * Writes the pattern as an AutoCAD script, a text the program reads as if it were typed at its
 * command line. MakeScriptFile lists the fixed lines of the plain pattern; the scene overloads
 * pass on to the one that takes a unit, which writes as many paths as the scene has. Both gather
 * their lines first and hand them to Assemble for the line ends and the file name. An empty line
 * acts as Enter and ends the command before it, so the empty strings are a needed part of the
 * script.
 */
#include "output/script_file.h"

#include <vector>

#include "input/float_text.h"
#include "input/number_text.h"
#include "output/scene_units.h"

namespace pertrak {
namespace {

std::string Coord(double v) { return FormatFixed(v, 10, 4); }
std::string PointLine(const Point& p) { return Coord(p.x) + "," + Coord(p.y); }
// The comparison also holds for negative zero, which is therefore written as plain zero without a
// minus sign.
std::string InchCoord(double v) { return ShortestText(v == 0 ? 0.0 : v); }

// The file of these lines, each ended by CR LF.
template <typename Lines>
ScriptFile Assemble(const std::string& name, const Lines& lines) {
  ScriptFile file;
  file.name = name + ".scr";
  for (const std::string& line : lines) {
    file.content += line;
    file.content += "\r\n";
  }
  return file;
}

}  // namespace

std::string PieceName(const FieldTexts& t) {
  return t.H + "x" + t.S + "x" + t.A1 + "x" + t.B1 + "x" + t.A2 + "x" + t.B2 +
         "x" + t.A3 + "x" + t.B3;
}

std::string GeneralName(const std::string& bottom, const std::string& top, const FieldTexts& t) {
  // A comma is the decimal point, in the sections as in the numbers.
  std::string name = bottom + "x" + top + "x" + t.A3 + "x" + t.B3 + "x" + t.H + "x" + t.S;
  CommasToPoints(name);
  return name;
}

std::string ScriptFileName(const FieldTexts& texts) {
  return PieceName(texts) + ".scr";
}

ScriptFile MakeScriptFile(const FieldTexts& texts, const PatternLayout& layout,
                          double M_0, const std::string& osmode) {
  using enum PointName;
  const std::string origin = "0,0";
  const std::string m = "0," + Coord(M_0);
  // Snapping goes off before the first point, since a running object snap could pull a typed
  // coordinate to nearby geometry. The outline returns to the origin as its eleventh vertex, which
  // closes it.
  const std::string lines[31] = {
      "_osmode", "0", "_pline", origin,
      PointLine(layout[P1]), PointLine(layout[P2]), PointLine(layout[M2]),
      PointLine(layout[M1]), m, PointLine(layout[M3]), PointLine(layout[M4]),
      PointLine(layout[P4]), PointLine(layout[P3]), origin, "",
      "_line", origin, m, "",
      "_line", PointLine(layout[M1]), PointLine(layout[P1]), "",
      "_line", PointLine(layout[M3]), PointLine(layout[P3]), "",
      "_zoom", "_all", "_osmode", osmode};
  return Assemble(PieceName(texts), lines);
}

ScriptFile MakeSceneScriptFile(const FieldTexts& texts, const PatternScene& scene,
                               const std::string& osmode) {
  return MakeSceneScriptFile(PieceName(texts), scene, osmode);
}

ScriptFile MakeSceneScriptFile(const std::string& name, const PatternScene& scene,
                               const std::string& osmode) {
  return MakeSceneScriptFile(name, scene, osmode, LengthUnit::Millimetres);
}

ScriptFile MakeSceneScriptFile(const std::string& name, const PatternScene& mm_scene, const std::string& osmode,
                               LengthUnit unit) {
  const PatternScene scene = SceneIn(mm_scene, unit);
  // Inches with every digit that reads back as the same double.
  auto PointLine = [unit](const Point& p) {
    if (unit == LengthUnit::Millimetres) return pertrak::PointLine(p);
    return InchCoord(p.x) + "," + InchCoord(p.y);
  };
  std::vector<std::string> lines = {"_osmode", "0"};
  for (const ScenePath& path : scene.paths) {
    if (path.kind != LineKind::Cut) continue;
    lines.push_back("_pline");
    for (const Point& p : path.points) lines.push_back(PointLine(p));
    // A closed path is closed by repeating its first point; the test for points is needed because
    // front() on an empty vector is undefined.
    if (path.closed && !path.points.empty()) lines.push_back(PointLine(path.points.front()));
    lines.push_back("");
  }
  for (const ScenePath& path : scene.paths) {
    // A second pass over the same paths, so that the cut outlines come first in the file and the
    // folds and markings after them.
    if (path.kind == LineKind::Cut) continue;
    lines.push_back("_line");
    for (const Point& p : path.points) lines.push_back(PointLine(p));
    lines.push_back("");
  }
  for (const char* line : {"_zoom", "_all", "_osmode"}) lines.emplace_back(line);
  lines.push_back(osmode);
  return Assemble(name, lines);
}

}  // namespace pertrak
