#include "output/solid_labels.h"

#include <algorithm>
#include <cmath>

#include "geometry/vector3.h"

namespace pertrak {

std::vector<SolidLabel> GeneralPointLabels(const GeneralCalculation& g) {
  const bool numbered = g.pieces.size() > 1;
  std::vector<SolidLabel> labels;
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const std::string piece = numbered ? "#" + std::to_string(k + 1) + " " : std::string();
    // The ruling the piece starts from: its first cut.
    const SurfaceRuling* start = k < g.cuts.size() ? &g.rulings[static_cast<std::size_t>(g.cuts[k])] : nullptr;
    for (const GeneralPoint& q : g.pieces[k].points) {
      // The seam's second copy of a piece in one is its first point again.
      if (q.name.ends_with('\'')) continue;
      const std::string name = piece + q.name;
      const auto same = std::find_if(labels.begin(), labels.end(),
                                     [&](const SolidLabel& l) { return SamePoint(l.at, q.space); });
      if (same == labels.end()) {
        labels.push_back({q.space, name});
      } else if (start != nullptr && (SamePoint(q.space, start->bottom) || SamePoint(q.space, start->top))) {
        // The piece before ends where this one starts.
        same->text += "/" + name;
      } else {
        // This piece ends where one named before starts.
        same->text = name + "/" + same->text;
      }
    }
  }
  return labels;
}

bool HiddenBySurface(const std::vector<std::vector<Point3>>& faces, const Point3& at, const Point3& toward_viewer) {
  using LD = long double;
  const LD length = std::hypot(LD(toward_viewer.x), LD(toward_viewer.y), LD(toward_viewer.z));
  if (!(length > 0)) return false;
  const Vector3 d{toward_viewer.x / length, toward_viewer.y / length, toward_viewer.z / length};
  // How near counts as the point itself: a billionth of the piece's size.
  LD low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (const auto& face : faces) {
    for (const Point3& p : face) {
      const LD c[3] = {p.x, p.y, p.z};
      for (int i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], c[i]);
        high[i] = std::max(high[i], c[i]);
      }
    }
  }
  const LD size = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
  const LD near = 1e-9L * size;
  // Whether the ray from `at` towards the viewer passes through the
  // triangle a, b, c further than `near` from `at`.
  auto blocks = [&](const Point3& a, const Point3& b, const Point3& c) {
    const Vector3 e1 = Sub(b, a), e2 = Sub(c, a);
    const Vector3 p = Cross(d, e2);
    const LD det = Dot(e1, p);
    if (std::fabs(det) < 1e-18L * size * size) return false;  // the ray runs along it
    const Vector3 s = Sub(at, a);
    const LD u = Dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const Vector3 q = Cross(s, e1);
    const LD v = Dot(d, q) / det;
    if (v < 0 || u + v > 1) return false;
    return Dot(e2, q) / det > near;
  };
  for (const auto& face : faces) {
    const std::size_t m = face.size() / 2;
    for (std::size_t i = 0; i + 1 < m; ++i) {
      const Point3 &b0 = face[i], &b1 = face[i + 1], &t0 = face[face.size() - 1 - i],
                   &t1 = face[face.size() - 2 - i];
      if (blocks(b0, b1, t1) || blocks(b0, t1, t0)) return true;
    }
  }
  return false;
}

}  // namespace pertrak
