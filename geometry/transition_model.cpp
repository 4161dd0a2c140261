#include "geometry/transition_model.h"

#include "geometry/checked_math.h"

namespace pertrak {
namespace {

using LD = long double;

// Edge length sqrt(a^2 + b^2 + H^2).
double Edge(double a, double b, double H) {
  return Store(Sqrt(LD(a) * a + LD(b) * b + LD(H) * H));
}

struct Face {
  double w, h, diagonal, area;
};

// A face with lateral edge E, plan offset w, bottom side b and top side t.
Face LayFace(double E, double w_value, double b, double t) {
  Face f;
  f.w = Store(w_value);
  f.h = Store(Sqrt(LD(E) * E - LD(f.w) * f.w));
  f.diagonal = Store(Sqrt((LD(b) - f.w) * (LD(b) - f.w) + LD(f.h) * f.h));
  f.area = Store((LD(b) + t) * 0.5L * f.h);
  return f;
}

}  // namespace

TransitionModel BuildTransitionModel(const Dims& d) {
  TransitionModel m;
  m.p = Store(LD(d.A1) / 2 + d.A3 - LD(d.A2) / 2);
  m.p_prime = Store(LD(d.A1) / 2 - d.A3 - LD(d.A2) / 2);
  m.q = Store(LD(d.B1) / 2 + d.B3 - LD(d.B2) / 2);
  m.q_prime = Store(LD(d.B1) / 2 - d.B3 - LD(d.B2) / 2);

  Lengths& L = m.lengths;
  L.M_0 = Edge(m.p, m.q, d.H);
  L.M1_1 = Edge(m.p, m.q_prime, d.H);
  L.M2_2 = Edge(m.p_prime, m.q_prime, d.H);
  L.M3_3 = Edge(m.p_prime, m.q, d.H);

  // Faces I (0, 1, M1, M), II (1, 2, M2, M1), III (0, 3, M3, M) and
  // IV (3, 4, M4, M3), in this order.
  const Face I = LayFace(L.M1_1, m.q_prime, d.B1, d.B2);
  L.M1_0 = I.diagonal;
  const Face II = LayFace(L.M2_2, m.p_prime, d.A1, d.A2);
  L.M2_1 = II.diagonal;
  const Face III = LayFace(L.M3_3, m.p_prime, d.A1, d.A2);
  L.M3_0 = III.diagonal;
  const Face IV = LayFace(L.M2_2, m.q_prime, d.B1, d.B2);
  L.M4_3 = IV.diagonal;

  const Face* all[4] = {&I, &II, &III, &IV};
  for (int i = 0; i < 4; ++i) {
    m.face_height[i] = all[i]->h;
    m.face_area[i] = all[i]->area;
  }
  m.developed_area =
      Store(((LD(I.area) + II.area) + III.area) + IV.area);
  return m;
}

}  // namespace pertrak
