/*
 * Builds the whole drawing in one string and hands it to an atomic file write. The shorter
 * overloads all lead to the SvgDocument that takes a unit: it converts the millimetre scene to
 * that unit, sizes the page from the scene's extent, then appends the paths, the names, the notes
 * and the scale bar in page coordinates. An empty string is its one sign of failure, and WriteSvg
 * turns that into a failed result before the path is touched.
 */
#include "output/svg_export.h"

#include <cmath>

#include "output/label_placement.h"
#include "output/pattern_scene.h"
#include "output/scene_units.h"
#include "input/float_text.h"
#include "input/shown_text.h"

namespace pertrak {
namespace {

// The drawing's sizes in its unit: a millimetre drawing's, or an inch
// drawing's, each about the same on paper.
struct Sizes {
  const char* unit;       // of width and height
  const char* desc;
  double margin;          // around the pattern
  double bar_space;       // below it for the scale bar
  double label;           // a name's height
  double note_line;       // what a note takes above the pattern
  // bar_step times bar_steps must give the length printed in bar_text: 10 × 10 = 100 mm, 0.5 × 8 =
  // 4 in.
  double bar_step;        // the scale bar: a tick every step, a long one
  int bar_steps, long_every;  // every `long_every` steps
  // Path data appended straight after a tick's starting point, hence the leading space; a negative
  // v draws up the page.
  const char* tick_long;  // the ticks' heights
  const char* tick_short;
  double bar_text_dx, bar_text_dy;
  // Starts with the quote that closes the y attribute and ends with the closing tag, so it has to
  // follow the y number directly.
  const char* bar_text;   // with its font size
  const char* bar_stroke;
  const char* font;       // the names' and notes' font size
  // Whole attributes, pasted into the path's tag. Check lines set a colour of their own; the other
  // kinds inherit black from the group.
  const char* cut;        // each line kind's stroke
  const char* fold;
  const char* mark;
  const char* check;
  const char* roll;
};

// Filled by position, so a field added to or moved in Sizes must be added or moved in both tables.
constexpr Sizes kMillimetres = {
    "mm", "Flat pattern at 1:1, millimetres", 10.0, 20.0, 5.0, 8.0, 10.0, 10, 5, " v-3", " v-1.5", 3, 1.4,
    "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"4\">100 mm</text>\n", "0.5", "5",
    "stroke-width=\"0.5\"", "stroke-width=\"0.3\" stroke-dasharray=\"12 6\"",
    "stroke-width=\"0.3\" stroke-dasharray=\"2 4\"", "stroke=\"#2a5db0\" stroke-width=\"0.15\"",
    "stroke-width=\"0.2\" stroke-dasharray=\"6 3 1 3\""};

constexpr Sizes kInches = {
    "in", "Flat pattern at 1:1, decimal inches", 0.4, 0.8, 0.2, 0.32, 0.5, 8, 4, " v-0.12", " v-0.06", 0.12,
    0.056, "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"0.16\">4 in</text>\n", "0.02", "0.2",
    "stroke-width=\"0.02\"", "stroke-width=\"0.012\" stroke-dasharray=\"0.48 0.24\"",
    "stroke-width=\"0.012\" stroke-dasharray=\"0.08 0.16\"", "stroke=\"#2a5db0\" stroke-width=\"0.006\"",
    "stroke-width=\"0.008\" stroke-dasharray=\"0.24 0.12 0.04 0.12\""};

// The shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value) {
  if (value == 0) value = 0;  // no "-0"
  out += ShortestText(value);
}

void AppendPoint(std::string& out, double x, double y) {
  AppendNumber(out, x);
  out += ' ';
  AppendNumber(out, y);
}

// Works byte by byte, which keeps UTF-8 names whole: no byte of a multi-byte character equals one
// of these four.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::string SvgDocument(const PatternLayout& layout) { return SvgDocument(MakeScene(layout)); }

std::string SvgDocument(const PatternScene& scene) { return SvgDocument(scene, LengthUnit::Millimetres); }

// The scene is converted before anything is measured, so extent, margins and label sizes are all
// in one unit when they are added.
std::string SvgDocument(const PatternScene& mm_scene, LengthUnit unit) {
  const Sizes& z = unit == LengthUnit::Inches ? kInches : kMillimetres;
  const PatternScene scene = SceneIn(mm_scene, unit);
  const Extent& e = scene.extent;
  const double width = e.max_x - e.min_x + 2 * z.margin;
  // Notes, if any, above the pattern.
  const double notes = z.note_line * static_cast<double>(scene.notes.size());
  // In millimetres a pattern 100 high without notes gives 100 + 20 + 20 = 140; each note adds 8.
  const double height = e.max_y - e.min_y + 2 * z.margin + z.bar_space + notes;
  // Finite extents can still overflow when subtracted, so the results are tested, not the extent.
  if (!std::isfinite(width) || !std::isfinite(height)) return {};
  // Pattern Y grows upwards, the page's downwards.
  auto page_x = [&](double x) { return x - e.min_x + z.margin; };
  // With max_y 50, margin 10 and one note of 8, y = 50 lands at 18 and y = 0 at 68.
  auto page_y = [&](double y) { return e.max_y - y + z.margin + notes; };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(svg, width);
  svg += z.unit;
  svg += "\" height=\"";
  AppendNumber(svg, height);
  svg += z.unit;
  // The viewBox repeats the numbers of width and height, so one drawing unit is exactly one
  // millimetre or inch; a difference here would lose the 1:1 scale.
  svg += "\" viewBox=\"0 0 ";
  AppendPoint(svg, width, height);
  svg += "\">\n<title>Pertrak pattern</title>\n<desc>";
  svg += z.desc;
  svg += "</desc>\n";

  // Without fill="none" SVG would fill the outlines black.
  svg += "<g fill=\"none\" stroke=\"black\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  for (const ScenePath& path : scene.paths) {
    const char* kind = "cut";
    const char* stroke = z.cut;
    switch (path.kind) {
      case LineKind::Cut: break;
      case LineKind::Fold: kind = "fold", stroke = z.fold; break;
      case LineKind::Mark: kind = "mark", stroke = z.mark; break;
      case LineKind::Check: kind = "check", stroke = z.check; break;
      case LineKind::Roll: kind = "roll", stroke = z.roll; break;
    }
    svg += "<path class=\"";
    svg += kind;
    svg += "\" ";
    svg += stroke;
    svg += " d=\"M";
    // The M is already written; each later point gets its own L, as in "M0 0 L10 0 L10 5".
    bool first = true;
    for (const Point& p : path.points) {
      if (!first) svg += " L";
      first = false;
      AppendPoint(svg, page_x(p.x), page_y(p.y));
    }
    // Z joins the last point to the first with a rounded corner, without repeating the first
    // point.
    if (path.closed) svg += " Z";
    svg += "\"/>\n";
  }
  svg += "</g>\n<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"";
  svg += z.font;
  svg += "\" text-anchor=\"middle\">\n";
  // Placement works in the scene's coordinates, Y upwards, and its result is read by the same
  // index as scene.labels; the turn to page coordinates comes afterwards.
  const std::vector<PlacedLabel> placed = PlaceLabels(scene, z.label);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    const SceneLabel& label = scene.labels[i];
    // Centred where it covers nothing else; the baseline sits a third of
    // the size below the centre.
    const double x = page_x(placed[i].centre.x);
    const double y = page_y(placed[i].centre.y) + z.label / 3;
    svg += "<text x=\"";
    AppendNumber(svg, x);
    svg += "\" y=\"";
    AppendNumber(svg, y);
    svg += "\">";
    AppendEscaped(svg, label.text);
    svg += "</text>\n";
  }
  svg += "</g>\n";
  // Notes stand outside the names' group because that group centres its text, while these start at
  // the left margin. In millimetres the first baseline is at 10 + 5/3, about 11.67, and the next 8
  // lower.
  for (std::size_t i = 0; i < scene.notes.size(); ++i) {
    svg += "<text font-family=\"DejaVu Sans, sans-serif\" font-size=\"";
    svg += z.font;
    svg += "\" x=\"";
    AppendNumber(svg, z.margin);
    svg += "\" y=\"";
    AppendNumber(svg, z.margin + z.note_line * static_cast<double>(i) + z.label / 3);
    svg += "\">";
    AppendEscaped(svg, scene.notes[i]);
    svg += "</text>\n";
  }

  // The scale bar: 100 mm with a tick every 10 mm, or 4 inches with one
  // every half inch.
  const double bar_y = height - z.bar_space / 2;
  // The bar lies half of bar_space above the page's bottom edge, so one margin plus the other half
  // separate it from the pattern's lowest point.
  const double bar_length = z.bar_step * z.bar_steps;
  svg += "<g stroke=\"black\" stroke-width=\"";
  svg += z.bar_stroke;
  svg += "\" fill=\"none\">\n<path d=\"M";
  AppendPoint(svg, z.margin, bar_y);
  svg += " h";
  AppendNumber(svg, bar_length);
  // Both ends get a tick, hence <=: 11 ticks in millimetres with long ones at 0, 5 and 10, 9 in
  // inches with long ones at 0, 4 and 8. Multiplying by k avoids adding up rounding errors of the
  // step.
  for (int k = 0; k <= z.bar_steps; ++k) {
    svg += " M";
    AppendPoint(svg, z.margin + z.bar_step * k, bar_y);
    svg += k % z.long_every == 0 ? z.tick_long : z.tick_short;
  }
  svg += "\"/>\n</g>\n<text x=\"";
  AppendNumber(svg, z.margin + bar_length + z.bar_text_dx);
  svg += "\" y=\"";
  AppendNumber(svg, bar_y + z.bar_text_dy);
  svg += z.bar_text;
  svg += "</svg>\n";
  return svg;
}

WriteResult WriteSvg(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch) {
  return WriteSvg(path, MakeScene(layout), watch);
}

WriteResult WriteSvg(const std::string& path, const PatternScene& scene,
                     const TemporaryFileWatch* watch, LengthUnit unit) {
  const std::string svg = SvgDocument(scene, unit);
  // Returning here leaves a file already at that path as it was. The reason is given both after
  // the path and alone.
  if (svg.empty()) {
    const std::string reason = "the piece is too large for an SVG drawing";
    return {false, ShownPath(path) + ": " + reason, reason};
  }
  return WriteFileAtomically(path, svg, watch);
}

}  // namespace pertrak
