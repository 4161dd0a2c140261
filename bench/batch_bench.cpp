// Batch throughput: generated rows through RunBatch, in memory.
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>

#include "bench/piece_rows.h"
#include "output/batch.h"

namespace {

// Discards what is written, as /dev/null would.
class NullBuffer : public std::streambuf {
 protected:
  // Reporting all n characters as written keeps the stream good; a smaller count would set its
  // badbit.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
};

void BM_Batch(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  std::string csv = pertrak::bench::CsvHeader();
  // The fixed seed gives the same rows in each run, so timings can be compared. The rows are made
  // before the timed loop.
  pertrak::bench::PieceRows source(20261215);
  for (std::size_t i = 0; i < rows; ++i) source.Next(csv);
  NullBuffer null;
  std::ostream out(&null);
  for (auto _ : state) {
    // A fresh stream for each pass, as the last one was read; copying the text into it counts in
    // the time.
    std::istringstream in(csv);
    const pertrak::BatchSummary summary = pertrak::RunBatch(in, out);
    benchmark::DoNotOptimize(summary.rows);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}
BENCHMARK(BM_Batch)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
