// Writes N generated piece rows (fixed seed) as CSV to standard output:
//   pertrak_make_rows N
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/piece_rows.h"

int main(int argc, char** argv) {
  const long long rows = argc > 1 ? std::atoll(argv[1]) : 1000000;
  pertrak::bench::PieceRows source(20261215);
  std::string out = pertrak::bench::CsvHeader();
  for (long long i = 0; i < rows; ++i) {
    source.Next(out);
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
