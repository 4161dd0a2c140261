// The names of the formed general transition in the 3D views: one for
// each point in space, unambiguous whatever the pieces, and hidden where
// the surface stands between them and the viewer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/general_transition.h"
#include "output/piece_solid.h"
#include "output/solid_labels.h"

namespace pertrak {
namespace {

GeneralInput Input(const char* bottom, const char* top, double A3, double B3, double H, double seam, int pieces) {
  GeneralInput in;
  EXPECT_EQ(ParseSection(bottom, in.bottom), "");
  EXPECT_EQ(ParseSection(top, in.top), "");
  in.A3 = A3;
  in.B3 = B3;
  in.H = H;
  in.S = 1;
  in.seam_deg = seam;
  in.pieces = pieces;
  return in;
}

std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t slash; (slash = text.find('/', from)) != std::string::npos; from = slash + 1) {
    parts.push_back(text.substr(from, slash - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Every point of every piece is named in exactly one label, at its place;
// no two labels share a place or a text; a cut's label joins the end of
// one piece and the start of the next, in that order.
TEST(SolidLabelsTest, OneUnambiguousNamePerPointOfTheFormedPiece) {
  const GeneralInput cases[] = {
      Input("600x500", "d300", 60, -40, 400, 270, 1), Input("600x500", "d300", 60, -40, 400, 270, 2),
      Input("600x500", "d300", 60, -40, 400, 270, 4), Input("d500", "d300", 0, 0, 300, 37.5, 4),
      Input("800x400r60", "o300x150", -80, 30, 500, 90, 2), Input("500x400", "300x200", 40, 20, 300, 0, 4),
  };
  for (const GeneralInput& in : cases) {
    SCOPED_TRACE(SectionText(in.bottom) + " " + SectionText(in.top) + " pieces " + std::to_string(in.pieces));
    const GeneralCalculation g = CalculateGeneral(in);
    const PieceSolid solid = GeneralSolid(g);
    // Each name of each piece, as the label should give it, with its place.
    std::map<std::string, Point3> expected;
    for (std::size_t k = 0; k < g.pieces.size(); ++k) {
      for (const GeneralPoint& q : g.pieces[k].points) {
        if (q.name.ends_with('\'')) continue;
        expected[in.pieces > 1 ? "#" + std::to_string(k + 1) + " " + q.name : q.name] = q.space;
      }
    }
    std::set<std::string> texts, seen;
    int joined = 0;
    for (std::size_t i = 0; i < solid.names.size(); ++i) {
      const auto& [at, text] = solid.names[i];
      EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
      for (std::size_t j = 0; j < i; ++j) {
        const Point3& other = solid.names[j].first;
        EXPECT_FALSE(other.x == at.x && other.y == at.y && other.z == at.z) << text << " on " << solid.names[j].second;
      }
      const std::vector<std::string> parts = Parts(text);
      for (const std::string& part : parts) {
        ASSERT_TRUE(expected.count(part)) << "not a point's name: " << part << " in " << text;
        const Point3& place = expected[part];
        EXPECT_TRUE(place.x == at.x && place.y == at.y && place.z == at.z) << part;
        EXPECT_TRUE(seen.insert(part).second) << "named twice: " << part;
      }
      if (parts.size() > 1) {
        ++joined;
        ASSERT_EQ(parts.size(), 2u) << text;
        // "#i end/#j start", j the piece after i.
        const int i_piece = std::stoi(parts[0].substr(1)), j_piece = std::stoi(parts[1].substr(1));
        EXPECT_EQ(j_piece, i_piece % in.pieces + 1) << text;
        // The second is where piece j starts: its first bottom or top point.
        const GeneralPiece& next = g.pieces[static_cast<std::size_t>(j_piece - 1)];
        std::set<std::string> starts;
        for (bool bottom : {true, false}) {
          for (const GeneralPoint& q : next.points) {
            if ((q.space.z == 0) == bottom) {
              starts.insert("#" + std::to_string(j_piece) + " " + q.name);
              break;
            }
          }
        }
        EXPECT_TRUE(starts.count(parts[1])) << text;
      }
    }
    EXPECT_EQ(seen.size(), expected.size());
    // Two points (bottom and top) at each cut between pieces.
    EXPECT_EQ(joined, in.pieces > 1 ? 2 * in.pieces : 0);
  }
}

// Seen along random directions, a point of a frustum of a cone is hidden
// exactly when it faces away and the line to the viewer leaves through
// neither open end: worked out from the cone's normal and the ends'
// circles, away from the silhouette and the ends' rims.
TEST(SolidLabelsTest, HiddenExactlyWhereTheSurfaceStandsInFront) {
  const double rb = 250, rt = 150, h = 300;
  const GeneralCalculation g = CalculateGeneral(Input("d500", "d300", 0, 0, h, 270, 1));
  const PieceSolid solid = GeneralSolid(g);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> yaw(0, 2 * std::numbers::pi), pitch(-1.4, 1.4);
  int hidden = 0, shown = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const double a = yaw(rng), b = pitch(rng);
    const Point3 d{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    for (const auto& [q, name] : solid.names) {
      const double phi = std::atan2(q.y, q.x);
      const double slope = (rb - rt) / h;
      const double facing = (std::cos(phi) * d.x + std::sin(phi) * d.y + slope * d.z) / std::hypot(1.0, slope);
      if (std::fabs(facing) < 0.05) continue;
      bool expect_hidden = false;
      if (facing < 0) {
        // From inside: out through the end the line reaches, if it reaches
        // one within its circle.
        const bool on_bottom = q.z == 0;
        if ((on_bottom && d.z <= 0) || (!on_bottom && d.z >= 0)) {
          expect_hidden = false;  // it leaves through its own open end at once
        } else {
          const double t = ((on_bottom ? h : 0) - q.z) / d.z;
          const double r = std::hypot(q.x + t * d.x, q.y + t * d.y);
          const double limit = on_bottom ? rt : rb;
          if (std::fabs(r - limit) < 0.03 * limit) continue;
          expect_hidden = r > limit;
        }
      }
      EXPECT_EQ(HiddenBySurface(solid.faces, q, d), expect_hidden)
          << name << " yaw " << a << " pitch " << b << " facing " << facing;
      (expect_hidden ? hidden : shown) += 1;
    }
  }
  // Both kinds were seen often.
  EXPECT_GT(hidden, 100);
  EXPECT_GT(shown, 100);
}

}  // namespace
}  // namespace pertrak
