// Reads CSV records as RFC 4180 has them: commas separate cells, a cell
// that starts with a double quote runs to the closing quote, "" inside it
// stands for one quote, and a quoted cell may hold commas and line ends.
// Records end at LF, CR LF or a lone CR. A UTF-8 byte-order mark before the
// first record is skipped, every cell is trimmed of surrounding spaces and
// tabs, and records with nothing in them are skipped.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace pertrak {

inline constexpr std::size_t kMaxCellBytes = 4096;
inline constexpr std::size_t kMaxCells = 1024;

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}

  // Reads the next record into `cells`; false at the end of the input or
  // when reading failed (see read_error()).
  bool Next(std::vector<std::string>& cells);
  // The same without copying: the views stay valid until the next call.
  bool Next(std::vector<std::string_view>& cells);

  // What is wrong with the record just read, or empty: a cell longer than
  // kMaxCellBytes (its text is dropped), more than kMaxCells cells (the
  // rest are dropped), or a quoted cell still open at the end of the input.
  const std::string& problem() const { return problem_; }

  // Whether the record just read was a plain line (no quotes, no CR): its
  // cells' views then lie, in order, within one stretch of memory.
  bool plain() const { return plain_; }

  // The system's reason when reading the input failed, or empty.
  const std::string& read_error() const { return read_error_; }

 private:
  // The next byte, or -1 at the end of the input.
  int Get();
  void Unget() { --pos_; }
  bool FastRecord(std::vector<std::string_view>& cells);

  std::istream& in_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t pos_ = 0, end_ = 0;
  bool started_ = false;
  bool plain_ = false;
  bool at_end_ = false;
  std::vector<std::string> slow_cells_;  // a record read by the quoting rules
  std::string problem_;
  std::string read_error_;
};

}  // namespace pertrak
