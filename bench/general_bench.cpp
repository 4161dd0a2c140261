// The general transition: a rectangle-to-circle piece with 24 divisions,
// from the section texts to the report and the drawing's scene.
#include <benchmark/benchmark.h>

#include "geometry/general_transition.h"
#include "output/general_report.h"

namespace {

void BM_GeneralRectangleToCircle(benchmark::State& state) {
  for (auto _ : state) {
    pertrak::GeneralInput in;
    pertrak::ParseSection("600x500", in.bottom);
    pertrak::ParseSection("d300", in.top);
    in.A3 = 60;
    in.B3 = -40;
    in.H = 400;
    in.S = 0.5;
    if (pertrak::CheckGeneral(in)) state.SkipWithError("refused");
    const pertrak::GeneralCalculation g = pertrak::CalculateGeneral(in);
    const pertrak::GeneralReport report = pertrak::MakeGeneralReport(g);
    const pertrak::PatternScene scene = pertrak::MakeGeneralScene(g);
    benchmark::DoNotOptimize(report.lines.size() + scene.paths.size());
  }
}
BENCHMARK(BM_GeneralRectangleToCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
