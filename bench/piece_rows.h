// Generated CSV rows of pieces for the batch benchmarks: a fixed seed, most
// rows valid, about one in fifty rejected by the checks.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace pertrak::bench {

inline std::string CsvHeader() { return "H,S,A1,B1,A2,B2,A3,B3\n"; }

class PieceRows {
 public:
  explicit PieceRows(unsigned seed) : rng_(seed) {}

  // Appends one row to `out`.
  void Next(std::string& out) {
    const double S = Pick({0.5, 0.8, 1.0, 1.5, 2.0, 3.0});
    const double A2 = Round(Uniform(4 * S, 800));
    const double B2 = Round(Uniform(4 * S, 900));
    const double A1 = Round(A2 + Uniform(0, 1200));
    double B1 = Round(std::max(A1, B2) + Uniform(0, 1200));
    if (std::bernoulli_distribution(0.02)(rng_)) B1 = A1 - 1;  // rejected
    const double A3 = Round(Uniform(-1, 1) * (A1 - A2) / 2);
    const double B3 = Round(Uniform(-1, 1) * (B1 - B2) / 2);
    const double H = Round(Uniform(5 * S, 2000));
    char line[160];
    const int n = std::snprintf(line, sizeof line, "%g,%g,%g,%g,%g,%g,%g,%g\n",
                                H, S, A1, B1, A2, B2, A3, B3);
    out.append(line, static_cast<std::size_t>(n));
  }

 private:
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  double Pick(std::initializer_list<double> values) {
    const auto i = std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng_);
    return values.begin()[i];
  }
  // Shop dimensions: a tenth of a millimetre, towards zero so that limits
  // are not passed by rounding.
  static double Round(double v) { return std::trunc(v * 10) / 10; }
  std::mt19937_64 rng_;
};

}  // namespace pertrak::bench
