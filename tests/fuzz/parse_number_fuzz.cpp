// Any text either fails with one of ParseNumber's two errors or gives a
// finite value that FormatFixed writes in every format the program uses,
// the same whether or not a space goes before it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/errors.h"
#include "input/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  try {
    value = pertrak::ParseNumber(text);
  } catch (const pertrak::EConvertError&) {
    return 0;
  } catch (const pertrak::EOverflow&) {
    return 0;
  }
  if (!std::isfinite(value)) std::abort();
  // A leading space takes the full reading past the quick one for plain
  // digits: both give the same double.
  const double spaced = pertrak::ParseNumber(" " + std::string(text));
  if (spaced != value || std::signbit(spaced) != std::signbit(value)) std::abort();
  for (auto [p, d] : {std::pair{9, 2}, {9, 3}, {10, 4}}) {
    if (pertrak::FormatFixed(value, p, d).empty()) std::abort();
  }
  return 0;
}
