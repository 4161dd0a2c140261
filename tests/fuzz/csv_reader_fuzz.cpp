// Any bytes read as CSV give records within the reader's bounds, and a
// batch run over them ends with every row answered or an input error.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "output/batch.h"
#include "output/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(bytes);
    pertrak::CsvReader reader(in);
    std::vector<std::string> cells;
    std::size_t records = 0;
    while (reader.Next(cells)) {
      if (cells.empty() || cells.size() > pertrak::kMaxCells) std::abort();
      for (const std::string& cell : cells) {
        if (cell.size() > pertrak::kMaxCellBytes) std::abort();
      }
      if (++records > size + 1) std::abort();  // every record takes a byte
    }
  }
  std::istringstream in(bytes);
  std::ostringstream out;
  const pertrak::BatchSummary summary = pertrak::RunBatch(in, out);
  if (summary.rows == 0 && summary.input_error.empty()) std::abort();
  if (summary.failed > summary.rows) std::abort();
  if (summary.input_error.empty() && out.str().empty()) std::abort();
  return 0;
}
