/*
 * Streams a piece's solid into JSON in document order, so each array or object must be closed
 * before the next sibling starts.
 */
#include "web/solid.h"

namespace pertrak::web {
namespace {

void Xyz(JsonText& out, const Point3& p) {
  out.OpenArray();
  out.Number(p.x);
  out.Number(p.y);
  out.Number(p.z);
  out.Close();
}

// An empty list still writes [], so the key before it gets its value.
void Lines(JsonText& out, const std::vector<std::pair<Point3, Point3>>& lines) {
  out.OpenArray();
  for (const auto& [a, b] : lines) {
    out.OpenArray();
    Xyz(out, a);
    Xyz(out, b);
    out.Close();
  }
  out.Close();
}

}  // namespace

void WriteSolidJson(JsonText& out, const PieceSolid& solid) {
  out.OpenObject();
  out.Key("faces");
  out.OpenArray();
  for (const std::vector<Point3>& face : solid.faces) {
    out.OpenArray();
    for (const Point3& p : face) Xyz(out, p);
    out.Close();
  }
  out.Close();
  out.Key("edges");
  Lines(out, solid.edges);
  out.Key("cuts");
  Lines(out, solid.cuts);
  out.Key("names");
  out.OpenArray();
  // Xyz would nest the point as [[x, y, z], name]; the page's format is flat, so the coordinates
  // are written singly.
  for (const auto& [p, name] : solid.names) {
    out.OpenArray();
    out.Number(p.x);
    out.Number(p.y);
    out.Number(p.z);
    out.String(name);
    out.Close();
  }
  out.Close();
  out.Close();
}

}  // namespace pertrak::web
