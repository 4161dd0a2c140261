// One whole calculation, from the eight field texts to the blank size.
#include <benchmark/benchmark.h>

#include "geometry/calculation.h"
#include "output/report.h"

namespace {

using namespace pertrak;

void BM_ParseToBlank(benchmark::State& state) {
  const FieldTexts texts;
  for (auto _ : state) {
    const InputCheck check = CheckInput(texts);
    // The default texts must pass CheckInput, as `accepted` is dereferenced without a test.
    Calculation c = OpredTipaRazv(*check.accepted);
    benchmark::DoNotOptimize(c.layout.G1);
  }
}
BENCHMARK(BM_ParseToBlank);

void BM_ParseToReport(benchmark::State& state) {
  const FieldTexts texts;
  for (auto _ : state) {
    const InputCheck check = CheckInput(texts);
    const Report r = RazvObshee(OpredTipaRazv(*check.accepted), ShopOptions{});
    // Index 10 needs a report of at least eleven lines.
    benchmark::DoNotOptimize(r.lines[10].size());
  }
}
BENCHMARK(BM_ParseToReport);

// The two halves of the above.
void BM_CheckOnly(benchmark::State& state) {
  const FieldTexts texts;
  for (auto _ : state) benchmark::DoNotOptimize(CheckInput(texts));
}
BENCHMARK(BM_CheckOnly);

void BM_GeometryOnly(benchmark::State& state) {
  // Checked once, outside the loop, so the timing covers OpredTipaRazv alone and can be set beside
  // BM_CheckOnly.
  const AcceptedInput input = *CheckInput(FieldTexts{}).accepted;
  for (auto _ : state) benchmark::DoNotOptimize(OpredTipaRazv(input));
}
BENCHMARK(BM_GeometryOnly);

}  // namespace


