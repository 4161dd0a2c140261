// Cells of CSV output. A text as RFC 4180 has it: quoted when it holds the
// separator, a quote or a line end, or starts or ends with a space (which
// readers would trim), with its quotes doubled. A number to fixed places.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

// With `separator` between cells (a comma, or a semicolon for a
// spreadsheet set to Russian), a cell holding it is quoted.
void AppendCsvCell(std::string& out, std::string_view cell, char separator = ',');

// `text` with each point between two digits made a comma: "971.14 ×
// 889.26" as "971,14 × 889,26", "63.4° ВВЕРХ" as "63,4° ВВЕРХ".
std::string DecimalCommas(std::string text);

// Appends `value` with `decimals` (0 to 6) digits after the point, rounded
// half away from zero.
void AppendFixed(std::string& out, double value, int decimals);

// The message with its line breaks as spaces.
std::string OneLine(std::string message);

}  // namespace pertrak
