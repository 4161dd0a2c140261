/*
 * Checks the sheet-metal transition model's offsets, edge lengths, face heights and areas. One
 * case pins the default piece to stored figures. Three more use shapes whose geometry gives the
 * answer without a table: a centred top, a straight prism and a face standing upright. The last
 * drives the areas out of a double's range and expects an exception. Every case turns field texts
 * into dimensions through AcceptedDims before building, so none shares state with another.
 */
#include "geometry/transition_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/errors.h"
#include "tests/pieces.h"

namespace pertrak {
namespace {

using testing::AcceptedDims;

TEST(TransitionModelTest, DefaultPieceFigures) {
  const TransitionModel m = BuildTransitionModel(AcceptedDims());
  // The allowance comes off bottom and top sides alike, so the plan offsets
  // are those of the entered sides.
  EXPECT_NEAR(m.p, 230, 1e-12);
  EXPECT_NEAR(m.q, 325, 1e-12);
  EXPECT_NEAR(m.p_prime, 70, 1e-12);
  EXPECT_NEAR(m.q_prime, 125, 1e-12);
  const Lengths& L = m.lengths;
  // Reference values to 17 digits; they are reproduced to 1e-12 mm.
  EXPECT_NEAR(L.M_0, 498.52281793314137, 1e-12);
  // The four edges combine one A offset, one B offset and the height of 300: M_0 is sqrt(230^2 +
  // 325^2 + 300^2) = 498.52, and this one takes q' = 125 in place of q.
  EXPECT_NEAR(L.M1_1, 398.15198103236906, 1e-12);
  EXPECT_NEAR(L.M2_2, 332.45300419758580, 1e-12);
  EXPECT_NEAR(L.M3_3, 447.80017865114790, 1e-12);
  EXPECT_NEAR(L.M1_0, 606.82401999634180, 1e-12);
  EXPECT_NEAR(L.M2_1, 538.76046316839230, 1e-12);
  EXPECT_NEAR(L.M3_0, 616.65455213873250, 1e-12);
  EXPECT_NEAR(L.M4_3, 565.89344513302200, 1e-12);
  // Faces stand in the order p, q', q, p', so opposite faces are 0 with 3 and 1 with 2. These
  // figures are rounded to two decimals, hence the tolerance of 0.005.
  const double heights[4] = {378.02, 325.00, 442.30, 308.06};
  const double areas[4] = {141642.66, 113650.89, 154668.43, 115427.97};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(m.face_height[i], heights[i], 0.005) << "face " << i + 1;
    EXPECT_NEAR(m.face_area[i], areas[i], 0.005) << "face " << i + 1;
  }
  // Face heights have closed forms: sqrt(p^2 + H^2), sqrt(q'^2 + H^2), ...
  EXPECT_NEAR(m.face_height[0], std::hypot(230.0, 300.0), 1e-12);
  EXPECT_NEAR(m.face_height[3], std::hypot(70.0, 300.0), 1e-12);
  EXPECT_NEAR(m.developed_area, 525389.9469229619, 1e-8);
}

TEST(TransitionModelTest, CentredTopMakesOppositeFacesEqual) {
  FieldTexts t;
  t.A3 = "0";
  t.B3 = "0";
  const TransitionModel m = BuildTransitionModel(AcceptedDims(t));
  const Lengths& L = m.lengths;
  // Exact equality is meant: with no shift, both offsets of a pair must come out as the same
  // double.
  EXPECT_EQ(m.p, m.p_prime);
  EXPECT_EQ(m.q, m.q_prime);
  EXPECT_EQ(L.M_0, L.M1_1);
  EXPECT_EQ(L.M_0, L.M2_2);
  EXPECT_EQ(L.M_0, L.M3_3);
  EXPECT_EQ(m.face_area[0], m.face_area[3]);
  EXPECT_EQ(m.face_area[1], m.face_area[2]);
}

TEST(TransitionModelTest, StraightPrism) {
  const Dims d = AcceptedDims(testing::PrismTexts());
  const TransitionModel m = BuildTransitionModel(d);
  const Lengths& L = m.lengths;
  // With no offsets each edge is just the height, and the diagonals below reduce to hypot(side,
  // height).
  for (double edge : {L.M_0, L.M1_1, L.M2_2, L.M3_3}) EXPECT_EQ(edge, 300);
  for (double h : m.face_height) EXPECT_EQ(h, 300);
  EXPECT_DOUBLE_EQ(L.M1_0, std::hypot(d.B1, 300.0));
  EXPECT_DOUBLE_EQ(L.M4_3, std::hypot(d.B1, 300.0));
  EXPECT_DOUBLE_EQ(L.M2_1, std::hypot(d.A1, 300.0));
  EXPECT_DOUBLE_EQ(L.M3_0, std::hypot(d.A1, 300.0));
  EXPECT_DOUBLE_EQ(m.developed_area, 2 * (d.A1 + d.B1) * 300);
}

TEST(TransitionModelTest, ShiftAtItsLimitStandsAFaceUpright) {
  FieldTexts t;
  t.A3 = "150";
  const TransitionModel m = BuildTransitionModel(AcceptedDims(t));
  EXPECT_NEAR(m.p_prime, 0, 1e-12);
  // With p' at zero the height is hypot(0, 300), the piece's own.
  EXPECT_NEAR(m.face_height[3], 300, 1e-9);
}

// Offsets near 5e153 and mean widths of 1.5e154 give about 7.5e307 a face; four total 3e308, past
// the largest double, about 1.8e308. That must throw, not yield infinity.
TEST(TransitionModelTest, HugeSectionsOverflowWhenAnAreaIsStored) {
  FieldTexts t;
  t.A1 = "2e154";
  t.B1 = "2e154";
  t.A2 = "1e154";
  t.B2 = "1e154";
  t.A3 = "0";
  t.B3 = "0";
  try {
    BuildTransitionModel(AcceptedDims(t));
    FAIL() << "no failure";
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

}  // namespace
}  // namespace pertrak
