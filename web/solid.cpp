/*
 * Turns a piece's faces, edges, cuts and names into nested JSON arrays, flattening each point to
 * its three coordinates.
 */
#include "web/solid.h"

namespace pertrak::web {
namespace {

using Json = nlohmann::ordered_json;

Json Xyz(const Point3& p) { return {p.x, p.y, p.z}; }

Json Lines(const std::vector<std::pair<Point3, Point3>>& lines) {
  // Starting from an array makes an empty list come out as [] rather than null.
  Json out = Json::array();
  for (const auto& [a, b] : lines) out.push_back({Xyz(a), Xyz(b)});
  return out;
}

}  // namespace

Json SolidJson(const PieceSolid& solid) {
  Json faces = Json::array(), names = Json::array();
  for (const std::vector<Point3>& face : solid.faces) {
    Json corners = Json::array();
    for (const Point3& p : face) corners.push_back(Xyz(p));
    faces.push_back(corners);
  }
  for (const auto& [p, name] : solid.names) names.push_back({p.x, p.y, p.z, name});
  // Pairs led by a string make this an object.
  return {{"faces", faces}, {"edges", Lines(solid.edges)}, {"cuts", Lines(solid.cuts)}, {"names", names}};
}

}  // namespace pertrak::web
