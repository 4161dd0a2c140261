// Cells of CSV output. A text as RFC 4180 has it: quoted when it holds a
// comma, a quote or a line end, or starts or ends with a space (which
// readers would trim), with its quotes doubled. A number to fixed places.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

void AppendCsvCell(std::string& out, std::string_view cell);

// Appends `value` with `decimals` (0 to 6) digits after the point, rounded
// half away from zero.
void AppendFixed(std::string& out, double value, int decimals);

// The message with its line breaks as spaces.
std::string OneLine(std::string message);

}  // namespace pertrak
