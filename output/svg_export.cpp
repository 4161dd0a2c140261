/*
 * Builds an SVG page as one string from a pattern scene and writes it to disk; the layout
 * overloads first turn their layout into a scene. SvgDocument sizes the page from the scene's
 * extent, then appends paths, point labels, notes and the scale bar in that order, sending pattern
 * points through two lambdas that shift them and flip Y. An empty string is its only failure
 * signal, and WriteSvg turns that into a failed result before it starts writing.
 */
#include "output/svg_export.h"

#include <cmath>

#include "output/label_placement.h"
#include "output/pattern_scene.h"
#include "input/float_text.h"
#include "input/shown_text.h"

namespace pertrak {
namespace {

constexpr double kMargin = 10.0;      // mm around the pattern
constexpr double kBarSpace = 20.0;    // mm below it for the scale bar
constexpr double kBarLength = 100.0;  // mm
// The label group's font-size attribute repeats this value as text, so the two have to change
// together.
constexpr double kLabelSize = 5.0;    // mm
constexpr double kNoteLine = 8.0;     // mm a note takes above the pattern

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

// Working byte by byte is fine for UTF-8: the bytes of a multi-byte character never equal these
// ASCII ones, so Cyrillic names pass through whole.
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

std::string SvgDocument(const PatternScene& scene) {
  const Extent& e = scene.extent;
  const double width = e.max_x - e.min_x + 2 * kMargin;
  // Notes, if any, above the pattern.
  const double notes = kNoteLine * static_cast<double>(scene.notes.size());
  // A pattern 200 mm high with two notes gives 200 + 20 + 20 + 16 = 256; its top edge then lies at
  // y = 26 and its bottom at 226.
  const double height = e.max_y - e.min_y + 2 * kMargin + kBarSpace + notes;
  // Finite extents can still overflow to infinity when subtracted, and such a number would make
  // the page attributes invalid.
  if (!std::isfinite(width) || !std::isfinite(height)) return {};
  // Pattern Y grows upwards, the page's downwards.
  auto page_x = [&](double x) { return x - e.min_x + kMargin; };
  auto page_y = [&](double y) { return e.max_y - y + kMargin + notes; };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(svg, width);
  svg += "mm\" height=\"";
  AppendNumber(svg, height);
  // The viewBox repeats the width and height given in mm, which makes one user unit one
  // millimetre; every coordinate and stroke width below relies on that.
  svg += "mm\" viewBox=\"0 0 ";
  AppendPoint(svg, width, height);
  svg += "\">\n<title>Pertrak pattern</title>\n<desc>Flat pattern at 1:1, millimetres</desc>\n";

  svg += "<g fill=\"none\" stroke=\"black\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  for (const ScenePath& path : scene.paths) {
    // Each case opens the tag and leaves its d attribute at "M", ready for the first point. There
    // is no default, so a new LineKind needs its own case or its points land outside any tag.
    switch (path.kind) {
      case LineKind::Cut: svg += "<path class=\"cut\" stroke-width=\"0.5\" d=\"M"; break;
      case LineKind::Fold:
        svg += "<path class=\"fold\" stroke-width=\"0.3\" stroke-dasharray=\"12 6\" d=\"M";
        break;
      case LineKind::Mark:
        svg += "<path class=\"mark\" stroke-width=\"0.3\" stroke-dasharray=\"2 4\" d=\"M";
        break;
      case LineKind::Check:
        svg += "<path class=\"check\" stroke=\"#2a5db0\" stroke-width=\"0.15\" d=\"M";
        break;
      case LineKind::Roll:
        svg += "<path class=\"roll\" stroke-width=\"0.2\" stroke-dasharray=\"6 3 1 3\" d=\"M";
        break;
    }
    bool first = true;
    for (const Point& p : path.points) {
      if (!first) svg += " L";
      first = false;
      AppendPoint(svg, page_x(p.x), page_y(p.y));
    }
    if (path.closed) svg += " Z";
    svg += "\"/>\n";
  }
  svg += "</g>\n<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"5\" text-anchor=\"middle\">\n";
  // Placed labels are matched to the scene's by index: placed[i] is the position of labels[i].
  const std::vector<PlacedLabel> placed = PlaceLabels(scene, kLabelSize);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    const SceneLabel& label = scene.labels[i];
    // Centred where it covers nothing else; the baseline sits a third of
    // the size below the centre.
    const double x = page_x(placed[i].centre.x);
    // The third is added after the flip to page coordinates, where a larger y is lower.
    const double y = page_y(placed[i].centre.y) + kLabelSize / 3;
    svg += "<text x=\"";
    AppendNumber(svg, x);
    svg += "\" y=\"";
    AppendNumber(svg, y);
    svg += "\">";
    AppendEscaped(svg, label.text);
    svg += "</text>\n";
  }
  svg += "</g>\n";
  for (std::size_t i = 0; i < scene.notes.size(); ++i) {
    svg += "<text font-family=\"DejaVu Sans, sans-serif\" font-size=\"5\" x=\"";
    AppendNumber(svg, kMargin);
    svg += "\" y=\"";
    // Baselines fall at 11.67, 19.67 and so on, one kNoteLine apart, inside the strip that page_y
    // leaves free.
    AppendNumber(svg, kMargin + kNoteLine * static_cast<double>(i) + kLabelSize / 3);
    svg += "\">";
    AppendEscaped(svg, scene.notes[i]);
    svg += "</text>\n";
  }

  // The scale bar, 100 mm with a tick every 10 mm.
  const double bar_y = height - kBarSpace / 2;
  svg += "<g stroke=\"black\" stroke-width=\"0.5\" fill=\"none\">\n<path d=\"M";
  AppendPoint(svg, kMargin, bar_y);
  // The bar's length is written out here and in the tick loop; kBarLength only places the caption.
  svg += " h100";
  for (int mm = 0; mm <= 100; mm += 10) {
    svg += " M";
    AppendPoint(svg, kMargin + mm, bar_y);
    // Negative steps draw the ticks upwards: 3 mm at 0, 50 and 100, 1.5 mm at the others. Each
    // starts with an absolute M, so none depends on where the last one ended.
    svg += mm % 50 == 0 ? " v-3" : " v-1.5";
  }
  svg += "\"/>\n</g>\n<text x=\"";
  AppendNumber(svg, kMargin + kBarLength + 3);
  svg += "\" y=\"";
  AppendNumber(svg, bar_y + 1.4);
  svg += "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"4\">100 mm</text>\n</svg>\n";
  return svg;
}

WriteResult WriteSvg(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch) {
  return WriteSvg(path, MakeScene(layout), watch);
}

WriteResult WriteSvg(const std::string& path, const PatternScene& scene,
                     const TemporaryFileWatch* watch) {
  const std::string svg = SvgDocument(scene);
  // A finished document always holds at least its header, so empty can only mean the size check
  // failed.
  if (svg.empty()) {
    const std::string reason = "the piece is too large for an SVG drawing";
    return {false, ShownPath(path) + ": " + reason, reason};
  }
  return WriteFileAtomically(path, svg, watch);
}

}  // namespace pertrak
