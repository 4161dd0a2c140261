// The segmented elbow: a five-gore d400 elbow with 24 divisions, from the
// texts through the catalogue to the report, the drawing's scene (its
// gores and their strip) and the JSON text, all in memory.
#include <benchmark/benchmark.h>

#include "export/result_json.h"
#include "output/fitting_catalogue.h"

namespace {

void BM_FiveGoreRoundElbow(benchmark::State& state) {
  const pertrak::Fitting elbow = *pertrak::FindFitting("elbow");
  const pertrak::ParameterTexts texts = {
      {"section", "d400"}, {"angle", "90"}, {"gores", "5"}, {"radius", "400"}, {"divisions", "24"}};
  for (auto _ : state) {
    const pertrak::FittingResult r = elbow.run(texts, pertrak::ShopOptions{}, pertrak::RunFlags{});
    if (r.failure || !r.transition) {
      state.SkipWithError("refused");
      break;
    }
    const std::string json = pertrak::GeneralJsonText(r.transition->calculation, r.transition->report);
    benchmark::DoNotOptimize(r.lines.size() + r.scene.paths.size() + json.size());
  }
}
BENCHMARK(BM_FiveGoreRoundElbow)->Unit(benchmark::kMillisecond);

}  // namespace
