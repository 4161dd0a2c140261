#include "web/solid.h"

#include <algorithm>

#include "geometry/piece_ring.h"

namespace pertrak::web {
namespace {

using Json = nlohmann::ordered_json;

Json Xyz(const Point3& p) { return {p.x, p.y, p.z}; }

// At most this many corners a face, so that curves stay smooth and the
// view stays quick.
constexpr std::size_t kFaceCorners = 60;

}  // namespace

Json RectangularSolid(const Dims& dims, const ShopOptions& options) {
  const auto ring = RingOf(dims);
  Json faces = Json::array(), edges = Json::array(), cuts = Json::array(), names = Json::array();
  // The lateral edges 0-M, 1-M1, 2-M2, 3-M3 at ring positions 0, 2, 4, 6.
  for (int k = 0; k < 4; ++k) {
    const Rung& here = ring[2 * k];
    const Rung& next = ring[(2 * k + 2) % kRungCount];
    faces.push_back({Xyz(here.bottom), Xyz(next.bottom), Xyz(next.top), Xyz(here.top)});
    edges.push_back({Xyz(here.bottom), Xyz(here.top)});
    names.push_back({here.bottom.x, here.bottom.y, here.bottom.z, here.bottom_name});
    names.push_back({here.top.x, here.top.y, here.top.z, here.top_name});
  }
  for (const PieceRungs& piece : CutPieces(options.seam, options.pieces)) {
    const Rung& cut = ring[piece.front() % kRungCount];
    cuts.push_back({Xyz(cut.bottom), Xyz(cut.top)});
  }
  return {{"faces", faces}, {"edges", edges}, {"cuts", cuts}, {"names", names}};
}

Json GeneralSolid(const GeneralCalculation& g) {
  const auto& rulings = g.rulings;
  const std::size_t n = rulings.size();
  Json faces = Json::array(), edges = Json::array(), cuts = Json::array(), names = Json::array();
  std::size_t start = 0;
  while (start < n && !rulings[start].mark) ++start;
  std::vector<const SurfaceRuling*> patch;
  for (std::size_t step = 0; step <= n && n > 0; ++step) {
    const SurfaceRuling& r = rulings[(start + step) % n];
    patch.push_back(&r);
    if (r.mark && patch.size() > 1) {
      // The patch from one marking ruling to the next: the bottom forward,
      // the top back, with no more corners than it needs to look round.
      const std::size_t every = std::max<std::size_t>(1, patch.size() / kFaceCorners);
      std::vector<std::size_t> kept;
      for (std::size_t i = 0; i + 1 < patch.size(); i += every) kept.push_back(i);
      kept.push_back(patch.size() - 1);
      Json face = Json::array();
      for (std::size_t i : kept) face.push_back(Xyz(patch[i]->bottom));
      for (auto i = kept.rbegin(); i != kept.rend(); ++i) face.push_back(Xyz(patch[*i]->top));
      faces.push_back(face);
      patch = {&r};
    }
    if (r.mark && step < n) edges.push_back({Xyz(r.bottom), Xyz(r.top)});
  }
  for (int cut : g.cuts) cuts.push_back({Xyz(rulings[cut].bottom), Xyz(rulings[cut].top)});
  for (const GeneralPiece& piece : g.pieces) {
    for (const GeneralPoint& q : piece.points) {
      // The seam's second copy is the first point again.
      if (!q.name.ends_with('\'')) names.push_back({q.space.x, q.space.y, q.space.z, q.name});
    }
  }
  return {{"faces", faces}, {"edges", edges}, {"cuts", cuts}, {"names", names}};
}

}  // namespace pertrak::web
