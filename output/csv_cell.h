// One cell of CSV output as RFC 4180 has it: quoted when it holds a comma,
// a quote or a line end, or starts or ends with a space (which readers
// would trim), with its quotes doubled.
#pragma once

#include <string>
#include <string_view>

namespace pertrak {

void AppendCsvCell(std::string& out, std::string_view cell);

}  // namespace pertrak
