// The pattern with shop options: four pieces with seam, bottom and top
// strips, each turned to its smallest rectangle.
#include <benchmark/benchmark.h>

#include "geometry/shop_calculation.h"

namespace {

using namespace pertrak;

void BM_ShopFourPiecesAllowancesBest(benchmark::State& state) {
  const AcceptedInput input = *CheckInput(FieldTexts{}).accepted;
  ShopOptions options;
  options.pieces = 4;
  options.seam_first = 25;
  options.seam_second = 10;
  options.bottom = 20;
  options.top = 20;
  options.rotate = BlankTurn::Best;
  for (auto _ : state) {
    const ShopCalculation shop = CalculateShop(input, options);
    benchmark::DoNotOptimize(shop.pieces[3].G1);
  }
}
BENCHMARK(BM_ShopFourPiecesAllowancesBest);

void BM_ShopOnePieceDefault(benchmark::State& state) {
  const AcceptedInput input = *CheckInput(FieldTexts{}).accepted;
  for (auto _ : state) {
    const ShopCalculation shop = CalculateShop(input, ShopOptions{});
    benchmark::DoNotOptimize(shop.pieces[0].G1);
  }
}
BENCHMARK(BM_ShopOnePieceDefault);

}  // namespace
