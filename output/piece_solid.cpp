#include "output/piece_solid.h"

#include <algorithm>

#include "geometry/piece_ring.h"
#include "geometry/vector3.h"
#include "output/solid_labels.h"

namespace pertrak {
namespace {

// At most this many corners a face, so that curves stay smooth and the
// view stays quick.
constexpr std::size_t kFaceCorners = 60;
// Two points of the formed elbow closer than this, mm, are one.
constexpr long double kSameSpot = 1e-6L;

}  // namespace

PieceSolid RectangularSolid(const Dims& dims, const ShopOptions& options) {
  const auto ring = RingOf(dims);
  PieceSolid s;
  // The lateral edges 0-M, 1-M1, 2-M2, 3-M3 at ring positions 0, 2, 4, 6.
  for (int k = 0; k < 4; ++k) {
    const Rung& here = ring[2 * k];
    const Rung& next = ring[(2 * k + 2) % kRungCount];
    s.faces.push_back({here.bottom, next.bottom, next.top, here.top});
    s.edges.emplace_back(here.bottom, here.top);
    s.names.emplace_back(here.bottom, here.bottom_name);
    s.names.emplace_back(here.top, here.top_name);
  }
  for (const PieceRungs& piece : CutPieces(options.seam, options.pieces)) {
    const Rung& cut = ring[piece.front() % kRungCount];
    s.cuts.emplace_back(cut.bottom, cut.top);
  }
  return s;
}

PieceSolid GeneralSolid(const GeneralCalculation& g) {
  const auto& rulings = g.rulings;
  const std::size_t n = rulings.size();
  PieceSolid s;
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
      std::vector<Point3> face;
      for (std::size_t i : kept) face.push_back(patch[i]->bottom);
      for (auto i = kept.rbegin(); i != kept.rend(); ++i) face.push_back(patch[*i]->top);
      s.faces.push_back(std::move(face));
      patch = {&r};
    }
    if (r.mark && step < n) s.edges.emplace_back(r.bottom, r.top);
  }
  for (int cut : g.cuts) s.cuts.emplace_back(rulings[cut].bottom, rulings[cut].top);
  for (SolidLabel& label : GeneralPointLabels(g)) s.names.emplace_back(label.at, std::move(label.text));
  return s;
}

PieceSolid ElbowSolid(const ElbowCalculation& elbow) {
  PieceSolid all;
  for (std::size_t k = 0; k < elbow.gores.size(); ++k) {
    const GeneralCalculation& g = elbow.gores[k];
    PieceSolid gore = GeneralSolid(g);
    for (auto& face : gore.faces) all.faces.push_back(std::move(face));
    all.edges.insert(all.edges.end(), gore.edges.begin(), gore.edges.end());
    all.cuts.insert(all.cuts.end(), gore.cuts.begin(), gore.cuts.end());
    // Only the seam's ends are named, with the gore's number: every point
    // of every gore would bury the elbow in names. Where the gore before
    // ended its seam at the same point, one name holds both.
    if (g.cuts.empty()) continue;
    const SurfaceRuling& seam = g.rulings[static_cast<std::size_t>(g.cuts.front())];
    const std::string number = "#" + std::to_string(k + 1) + " ";
    for (const auto& end : {std::pair{seam.bottom, "н0"}, std::pair{seam.top, "в0"}}) {
      const Point3& at = end.first;
      const std::string name = end.second;
      const auto shared = std::find_if(all.names.begin(), all.names.end(), [&at](const auto& named) {
        return Length(Sub(named.first, at)) <= kSameSpot;
      });
      if (shared != all.names.end()) {
        shared->second += "/" + number + name;
      } else {
        all.names.emplace_back(at, number + name);
      }
    }
  }
  return all;
}

}  // namespace pertrak
