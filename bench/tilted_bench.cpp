// The general transition with its top's plane turned: a rectangle-to-circle
// piece with 24 divisions, the circle tilted about both axes, from the
// texts to the report, the JSON text and the drawing's scene, all in
// memory.
#include <benchmark/benchmark.h>

#include "export/result_json.h"
#include "geometry/general_transition.h"
#include "input/number_text.h"
#include "output/general_report.h"

namespace {

void BM_TiltedRectangleToCircle(benchmark::State& state) {
  for (auto _ : state) {
    pertrak::GeneralInput in;
    pertrak::ParseSection("600x500", in.bottom);
    pertrak::ParseSection("d300", in.top);
    in.A3 = pertrak::ParseNumber("60");
    in.B3 = pertrak::ParseNumber("-40");
    in.H = pertrak::ParseNumber("400");
    in.S = pertrak::ParseNumber("0.5");
    pertrak::ReadDegrees("30", in.tilt_a_deg);
    pertrak::ReadDegrees("-12.5", in.tilt_b_deg);
    if (pertrak::CheckGeneral(in)) state.SkipWithError("refused");
    const pertrak::GeneralCalculation g = pertrak::CalculateGeneral(in);
    const pertrak::GeneralReport report = pertrak::MakeGeneralReport(g);
    const pertrak::PatternScene scene = pertrak::MakeGeneralScene(g);
    const std::string json = pertrak::GeneralJson(g, report).dump(2);
    benchmark::DoNotOptimize(report.lines.size() + scene.paths.size() + json.size());
  }
}
BENCHMARK(BM_TiltedRectangleToCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
