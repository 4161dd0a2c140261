// The general transition: a rectangle-to-circle piece with 24 divisions,
// level and with the circle's plane turned about both axes, from the
// texts to the report, the JSON text and the drawing's scene, all in
// memory.
#include <benchmark/benchmark.h>

#include "export/result_json.h"
#include "geometry/general_transition.h"
#include "input/number_text.h"
#include "output/general_report.h"

namespace {

void RectangleToCircle(benchmark::State& state, const char* tilt_a, const char* tilt_b) {
  for (auto _ : state) {
    pertrak::GeneralInput in;
    pertrak::ParseSection("600x500", in.bottom);
    pertrak::ParseSection("d300", in.top);
    in.A3 = pertrak::ParseNumber("60");
    in.B3 = pertrak::ParseNumber("-40");
    in.H = pertrak::ParseNumber("400");
    in.S = pertrak::ParseNumber("0.5");
    pertrak::ReadDegrees(tilt_a, in.tilt_a_deg);
    pertrak::ReadDegrees(tilt_b, in.tilt_b_deg);
    if (pertrak::CheckGeneral(in)) state.SkipWithError("refused");
    const pertrak::GeneralCalculation g = pertrak::CalculateGeneral(in);
    const pertrak::GeneralReport report = pertrak::MakeGeneralReport(g);
    const pertrak::PatternScene scene = pertrak::MakeGeneralScene(g);
    const std::string json = pertrak::GeneralJsonText(g, report);
    benchmark::DoNotOptimize(report.lines.size() + scene.paths.size() + json.size());
  }
}

void BM_GeneralRectangleToCircle(benchmark::State& state) { RectangleToCircle(state, "0", "0"); }
void BM_TiltedRectangleToCircle(benchmark::State& state) { RectangleToCircle(state, "30", "-12.5"); }
BENCHMARK(BM_GeneralRectangleToCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiltedRectangleToCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
