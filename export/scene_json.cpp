/*
 * Turns a drawing into JSON by streaming it member by member into a JsonText. WriteSceneJson does
 * the shared part inside an object its caller has opened, so the same members can sit in a larger
 * document. SceneJson opens such an object itself, adds the fitted view and the label places
 * worked out for it, then parses the finished text into a tree.
 */
#include "export/scene_json.h"

#include "output/label_placement.h"

namespace pertrak {
namespace {

const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::Cut: return "cut";
    case LineKind::Fold: return "fold";
    case LineKind::Mark: return "mark";
    case LineKind::Check: return "check";
    case LineKind::Roll: return "roll";
  }
  // Reached only by a value outside the listed kinds, which is then written as an empty string.
  return "";
}

const char* LabelName(LabelKind kind) {
  switch (kind) {
    case LabelKind::Point: return "point";
    case LabelKind::Caption: return "caption";
    case LabelKind::Fold: return "fold";
  }
  return "";
}

void WriteExtent(JsonText& out, const Extent& e) {
  out.OpenArray();
  // Two corners, least first, not a corner and a size: a box from (10, 20) to (300, 200) gives 10,
  // 20, 300, 200.
  for (const double v : {e.min_x, e.min_y, e.max_x, e.max_y}) out.Number(v);
  out.Close();
}

}  // namespace

// Each array and object opened here is closed here, which leaves the caller's object innermost
// again; SceneJson relies on that to add "view" after it.
void WriteSceneJson(JsonText& out, const PatternScene& scene) {
  out.Key("paths");
  out.OpenArray();
  for (const ScenePath& p : scene.paths) {
    out.OpenObject();
    out.Key("kind");
    out.String(KindName(p.kind));
    out.Key("closed");
    out.Boolean(p.closed);
    out.Key("points");
    out.OpenArray();
    for (const Point& q : p.points) out.Pair(q.x, q.y);
    out.Close();
    out.Close();
  }
  out.Close();
  out.Key("labels");
  out.OpenArray();
  for (const SceneLabel& l : scene.labels) {
    out.OpenObject();
    out.Key("at");
    out.Pair(l.at.x, l.at.y);
    out.Key("away");
    out.Pair(l.away.x, l.away.y);
    out.Key("text");
    out.String(l.text);
    out.Key("kind");
    out.String(LabelName(l.kind));
    out.Close();
  }
  out.Close();
  out.Key("extent");
  WriteExtent(out, scene.extent);
  out.Key("blanks");
  out.OpenArray();
  for (const SceneBlank& b : scene.blanks) {
    out.OpenObject();
    out.Key("rect");
    WriteExtent(out, b.rect);
    out.Key("size");
    out.String(b.size);
    out.Close();
  }
  out.Close();
  out.Key("seams");
  out.OpenArray();
  for (const auto& [a, b] : scene.seams) {
    out.OpenArray();
    out.Pair(a.x, a.y);
    out.Pair(b.x, b.y);
    out.Close();
  }
  out.Close();
  out.Key("notes");
  out.OpenArray();
  for (const std::string& note : scene.notes) out.String(note);
  out.Close();
}

nlohmann::ordered_json SceneJson(const PatternScene& scene) {
  JsonText out(JsonLayout::Compact);
  out.OpenObject();
  WriteSceneJson(out, scene);
  // Where the page's view, fitted, puts each label: its box [x, y, width,
  // height] about its centre.
  const ViewFrame frame = PageFrame(scene);
  out.Key("view");
  out.OpenObject();
  out.Key("box");
  WriteExtent(out, frame.bounds);
  out.Key("places");
  out.OpenArray();
  for (const PlacedLabel& l : PlaceInView(scene, frame).names) {
    out.OpenArray();
    // Unlike an extent, this is centre then size: 50, 20, 10, 4 spans x from 45 to 55 and y from
    // 18 to 22.
    for (const double v : {l.centre.x, l.centre.y, l.width, l.height}) out.Number(v);
    out.Close();
  }
  // The three calls end "places", "view" and the outer object, in that order.
  out.Close();
  out.Close();
  out.Close();
  // The parse throws on malformed text, so an unbalanced Close above would surface here;
  // ordered_json keeps the members in the order written.
  return nlohmann::ordered_json::parse(out.Take());
}

}  // namespace pertrak
