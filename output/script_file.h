// The AutoCAD script that draws the pattern: object snapping off, the
// outline as one polyline through the ten points, the three inner lateral
// edges as lines, zoom to all, and the user's object-snap mode restored.
#pragma once

#include <string>

#include "input/input_check.h"
#include "input/length_unit.h"
#include "geometry/pattern_layout.h"
#include "output/pattern_scene.h"

namespace pertrak {

struct ScriptFile {
  std::string name;     // H x S x A1 x B1 x A2 x B2 x A3 x B3 .scr, as typed
  std::string content;  // 31 lines, each ended by CR LF
};

// The piece's name: the eight texts joined by "x" in the order H, S, A1, B1,
// A2, B2, A3, B3, never cut. Texts that passed the checks hold only digits,
// spaces, signs, points and E, so the name never names another folder.
std::string PieceName(const FieldTexts& texts);

// The general transition's name: its sections and A3, B3, H and S as
// typed, joined by "x", as a batch row's; a comma in them is the point.
std::string GeneralName(const std::string& bottom, const std::string& top, const FieldTexts& texts);

// The script file's name: the piece's name with ".scr" after it.
std::string ScriptFileName(const FieldTexts& texts);

// The file. Coordinates are written "X,Y" with ten significant digits and
// four decimals; point 0 is "0,0" and point M "0,<M_0>". `osmode` (the
// settings line) is written byte for byte as the last line.
ScriptFile MakeScriptFile(const FieldTexts& texts, const PatternLayout& layout,
                          double M_0, const std::string& osmode);

// The script of a drawing of several pieces: object snapping off, every
// outline as a closed polyline, every fold and marking line as a line,
// zoom to all, and `osmode` restored.
ScriptFile MakeSceneScriptFile(const FieldTexts& texts, const PatternScene& scene,
                               const std::string& osmode);
// The same under `name` (".scr" after it).
ScriptFile MakeSceneScriptFile(const std::string& name, const PatternScene& scene,
                               const std::string& osmode);
// The same in `unit`: in inches every coordinate in decimal inches, with
// every digit that reads back as the same double.
ScriptFile MakeSceneScriptFile(const std::string& name, const PatternScene& scene, const std::string& osmode,
                               LengthUnit unit);

}  // namespace pertrak
