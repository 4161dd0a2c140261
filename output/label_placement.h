// Where the point names and the pieces' captions of a drawing go: each
// beside what it names, where it covers no other name, no caption and no
// line of the drawing. Every drawing places its names with its own text
// size, so the screen at any zoom, the SVG, the PDF and the DXF all keep
// them apart. A view places its other texts (the blanks' sizes, the notes)
// the same way, and keeps every text inside what it shows.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "output/pattern_scene.h"

namespace pertrak {

// A name's box, centred on `centre`, in pattern millimetres. A view does
// not show a name whose point lies outside it (`shown` false).
struct PlacedLabel {
  Point centre;
  double width = 0, height = 0;
  bool shown = true;
};

// The boxes of scene.labels, in their order, for text `height` mm high.
// `keep_clear` are further boxes no name may cover (captions drawn by the
// caller, the blanks' sizes). Each name takes the first of the places
// around its point, beginning outwards, that is clear of everything; where
// none is, the place with the least in its way. A fold's angle looks
// beside its fold line first, on either side and along it.
std::vector<PlacedLabel> PlaceLabels(const PatternScene& scene, double height,
                                     const std::vector<PlacedLabel>& keep_clear = {});

// What a view of the drawing shows and how large its texts are, all in
// pattern millimetres (Y up).
struct ViewFrame {
  Extent bounds;              // the view: no text leaves it
  double name_height = 0;     // points' names and folds' angles
  double caption_height = 0;  // the pieces' captions "#k" (0: as the names)
  double small_height = 0;    // the blanks' sizes and the notes (0: as the names)
  // Boxes no text may cover: the view's own buttons and scale.
  std::vector<PlacedLabel> reserved;
  // Whether the blanks' sizes and the notes are shown, the sizes followed
  // by `size_suffix`, the notes broken into lines no wider than
  // `note_width`.
  bool sizes_and_notes = true;
  std::string size_suffix;
  double note_width = INFINITY;
  // A view that places its names again at every zoom may leave out a
  // point's name that finds no place clear of the texts placed before it,
  // rather than write it over them: zoomed in, the name has room again.
  bool leave_out_crowded = false;
};

struct ViewText {
  PlacedLabel box;
  std::string text;
};

// Every text of a view. Nothing overlaps where a place clear of the rest
// exists, and every shown box lies inside the view.
struct ViewLabels {
  std::vector<PlacedLabel> names;  // one for each of scene.labels
  std::vector<ViewText> sizes;     // one for each blank: under it, or not shown
  std::vector<ViewText> notes;     // the notes' lines, from the view's top left corner
};

// The notes first, in the top left corner; then each blank's size under
// it (beside or lower where sizes would run together; not shown where it
// finds no place in the view); then the folds' angles beside their folds;
// then the other names.
ViewLabels PlaceInView(const PatternScene& scene, const ViewFrame& frame);

// The web page's pattern view fitted to the drawing: the drawing with a
// margin of 6 % of its larger side (and 1 mm) all round; names' boxes a
// fiftieth of that side high (the page writes its letters 1/1.2 of the
// box, room for their ascent and descent), captions' 1.4 times that;
// neither sizes nor notes.
ViewFrame PageFrame(const PatternScene& scene);

// `text` broken at its spaces into lines no wider than `width` at text
// `height` (a word wider than that keeps a line of its own).
std::vector<std::string> BreakLines(const std::string& text, double height, double width);

// The width `text` (UTF-8) takes at `height`, near enough for placing it.
double TextWidth(const std::string& text, double height);

}  // namespace pertrak
