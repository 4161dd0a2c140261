/*
 * Runs an elbow's gores one by one through the general transition's calculation and gathers the
 * results. ElbowGores checks the input and places the cuts first; GoreCutting then writes each
 * gore's general input, which goes to CalculatePlaced with the gore's two placed sections. Each
 * result is kept whole, and its piece and areas also go into the combined calculation. A failing
 * gore ends the run by exception, so no partly filled elbow is returned.
 */
#include "geometry/elbow_duct.h"

#include <string>
#include <utility>

#include "geometry/checked_math.h"
#include "geometry/general_check.h"
#include "geometry/piece_cutout.h"

namespace pertrak {
namespace {

using LD = long double;

// Copying the whole section first carries everything but the two sizes over to the cut.
Section Sized(const Section& kind, const CutSize& size) {
  Section s = kind;
  s.A = size.A;
  s.B = size.B;
  return s;
}

// "piece 1 fails its check: ..." of a gore's own calculation, said of the
// gore (number from 1), in English or in Russian.
std::string OfGore(std::string text, const std::string& number) {
  // The longer Russian form must come before the shorter one it contains, or the word in front
  // would keep the wrong gender. Only the first match is replaced, and a text with no match comes
  // back unchanged.
  for (const auto& [piece, gore] : {std::pair<std::string, std::string>{"piece 1", "gore " + number},
                                    {"самой детали 1", "самого звена " + number},
                                    {"детали 1", "звена " + number}}) {
    if (const auto at = text.find(piece); at != std::string::npos) {
      text.replace(at, piece.size(), gore);
      break;
    }
  }
  return text;
}

}  // namespace

GeneralInput GoreCutting(const ElbowInput& in, const ElbowGore& gore, const ShopOptions& shop) {
  GeneralInput g;
  // Comes first, so that the elbow's own values set below win over anything it fills in.
  TakeCutting(g, shop);
  g.pieces = 1;
  g.bottom = Sized(in.section, gore.start_size);
  g.top = Sized(in.to ? *in.to : in.section, gore.end_size);
  g.H = gore.axis_length;
  g.S = in.S;
  g.dims = in.dims;
  g.divisions = in.divisions;
  g.seam_deg = gore.seam_frame_deg;
  return g;
}

ElbowCalculation CalculateElbow(const ElbowInput& in, const ShopOptions& shop) {
  ElbowCalculation e;
  e.input = in;
  e.frames = ElbowGores(in);
  LD developed = 0, lateral = 0;
  for (std::size_t k = 0; k < e.frames.gores.size(); ++k) {
    const ElbowGore& gore = e.frames.gores[k];
    const std::string number = std::to_string(k + 1);
    GeneralCalculation g;
    try {
      g = CalculatePlaced(GoreCutting(in, gore, shop), PlacedPair{gore.start, gore.end});
    } catch (const EPieceCheck& failed) {
      // Each handler throws the type it caught, so callers can still tell the failures apart;
      // other errors pass through without a gore number.
      throw EPieceCheck(OfGore(failed.what(), number), OfGore(failed.russian(), number));
    } catch (const EAllowanceTooWide& wide) {
      throw EAllowanceTooWide(wide.option, OfGore(wide.what(), number), OfGore(wide.russian(), number));
    } catch (const EOutlineCrosses& crossed) {
      throw EOutlineCrosses(OfGore(crossed.what(), number), OfGore(crossed.russian(), number));
    }
    developed += g.developed_area;
    lateral += g.lateral_area;
    if (k == 0) {
      e.all.input = g.input;
      e.all.bottom = g.bottom;
    }
    // Overwritten on each pass, so it ends as the last gore's top, while the bottom stays the
    // first gore's.
    e.all.top = g.top;
    // The piece is copied before g is moved into the list; after the move its pieces can't be
    // relied on.
    e.all.pieces.push_back(g.pieces.front());
    e.gores.push_back(std::move(g));
  }
  e.all.developed_area = Store(developed);
  e.all.lateral_area = Store(lateral);
  return e;
}

}  // namespace pertrak
