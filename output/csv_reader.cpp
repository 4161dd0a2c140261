/*
 * Cuts a byte stream into CSV records along two routes that share one 64 KiB buffer. Next first
 * lets FastRecord slice a plain line in place; when that declines, the position has not moved, and
 * Next reads the same line again byte by byte through Get, applying the quoting rules and
 * collecting the cells in slow_cells_. Either way the caller gets views, into the buffer or into
 * slow_cells_, which the next call may overwrite. Get refills the buffer and notes the end of the
 * input or a failed read for later calls.
 */
#include "output/csv_reader.h"

#include <cerrno>
#include <cstring>

#include "output/file_write.h"

namespace pertrak {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The tail is erased first, so `begin`, found in the untrimmed cell, still holds for the second
// erase; a cell of blanks ends up empty.
void Trim(std::string& cell) {
  std::size_t end = cell.size();
  while (end > 0 && IsBlank(cell[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsBlank(cell[begin])) ++begin;
  cell.erase(end);
  cell.erase(0, begin);
}

}  // namespace

int CsvReader::Get() {
  if (pos_ == end_) {
    if (at_end_) return -1;
    // Cleared so that a value left by an earlier call is not reported as the reason; EIO stands in
    // when the stream sets none.
    errno = 0;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    end_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    if (in_.bad()) read_error_ = SystemReason(errno != 0 ? errno : EIO);
    // A short read leaves the stream in a failed state, so this block is the last; its bytes are
    // still handed out before -1.
    if (end_ == 0 || !in_) at_end_ = true;
    if (end_ == 0) return -1;
  }
  return static_cast<unsigned char>(buffer_[pos_++]);
}

// The common record: a whole line in the buffer with no quote and no CR,
// cut at its commas in one pass, without the quoting rules.
bool CsvReader::FastRecord(std::vector<std::string_view>& cells) {
  const char* const begin = buffer_.data() + pos_;
  const char* const end = buffer_.data() + end_;
  // Longer lines take the full rules, which bound them.
  const char* const last = end - begin > static_cast<std::ptrdiff_t>(kMaxCells)
                               ? begin + kMaxCells
                               : end;
  auto add = [&cells](const char* from, const char* to) {
    while (from < to && IsBlank(*from)) ++from;
    while (to > from && IsBlank(to[-1])) --to;
    cells.emplace_back(from, static_cast<std::size_t>(to - from));
  };
  const char* cell = begin;
  for (const char* p = begin; p < last; ++p) {
    const char c = *p;
    if (c == ',') {
      add(cell, p);
      cell = p + 1;
    } else if (c == '\n') {
      add(cell, p);
      pos_ = static_cast<std::size_t>(p + 1 - buffer_.data());
      return true;
    } else if (c == '"' || c == '\r') {
      break;
    }
  }
  // A quote, a CR, or no LF before `last`, as when the line runs past the buffer's end: the cells
  // cut so far are dropped.
  cells.clear();
  return false;
}

bool CsvReader::Next(std::vector<std::string>& cells) {
  std::vector<std::string_view> views;
  if (!Next(views)) return false;
  cells.assign(views.begin(), views.end());
  return true;
}

bool CsvReader::Next(std::vector<std::string_view>& views) {
  if (!started_) {
    started_ = true;
    // A UTF-8 byte-order mark, as spreadsheets write one.
    static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
    std::size_t matched = 0;
    while (matched < 3) {
      const int c = Get();
      if (c != kMark[matched]) {
        if (c >= 0) Unget();
        break;
      }
      ++matched;
    }
    // Bytes EF BB 41 leave matched at 2 with the 41 already put back, so stepping back 2 returns
    // to the EF.
    if (matched > 0 && matched < 3) pos_ -= matched;  // not a mark after all
  }

  std::vector<std::string>& cells = slow_cells_;
  for (;;) {
    views.clear();
    problem_.clear();
    if (!read_error_.empty()) return false;
    if (FastRecord(views)) {
      plain_ = true;
      // The LF adds a cell too, so views[0] exists; a single empty cell means a blank line, which
      // is skipped.
      if (views.size() > 1 || !views[0].empty()) return true;
      continue;
    }
    plain_ = false;
    views.clear();
    cells.clear();
    std::string cell;
    bool cell_quoted = false;  // the cell began with a quote
    bool in_quotes = false;
    bool too_long = false;
    bool any_text = false;     // anything but blanks in the record
    auto finish_cell = [&] {
      if (too_long) {
        if (problem_.empty()) {
          problem_ = "cell " + std::to_string(cells.size() + 1) + " is longer than " +
                     std::to_string(kMaxCellBytes) + " bytes";
        }
        cell.clear();
      }
      Trim(cell);
      // A cell written as "" is empty but still counts, so a record of just that is returned.
      if (!cell.empty() || cell_quoted) any_text = true;
      if (cells.size() < kMaxCells) {
        cells.push_back(std::move(cell));
      } else if (problem_.empty()) {
        problem_ = "more than " + std::to_string(kMaxCells) + " cells";
      }
      cell.clear();
      cell_quoted = in_quotes = too_long = false;
    };
    auto append = [&](char c) {
      if (cell.size() < kMaxCellBytes) {
        cell += c;
      } else {
        too_long = true;
      }
    };

    int c = Get();
    // The input ended before a record's first byte, so a final line end does not yield one more
    // record.
    if (c < 0) return false;
    for (;; c = Get()) {
      if (c < 0) {
        if (in_quotes && problem_.empty()) problem_ = "a quoted cell is not closed";
        finish_cell();
        break;
      }
      const char ch = static_cast<char>(c);
      if (in_quotes) {
        if (ch != '"') {
          append(ch);
        } else if (const int next = Get(); next == '"') {
          append('"');
        } else {
          // Text after the closing quote joins the cell: "ab"c reads as abc.
          in_quotes = false;
          if (next >= 0) Unget();
        }
      } else if (ch == ',') {
        finish_cell();
      } else if (ch == '\n') {
        finish_cell();
        break;
      } else if (ch == '\r') {
        finish_cell();
        if (const int next = Get(); next != '\n' && next >= 0) Unget();
        break;
      } else if (ch == '"' && !cell_quoted && cell.find_first_not_of(" \t") == std::string::npos) {
        // A quote opens a quoted cell only at the cell's start.
        cell.clear();
        cell_quoted = in_quotes = true;
      } else {
        append(ch);
      }
    }
    if (any_text || cells.size() > 1 || !problem_.empty()) {
      views.assign(cells.begin(), cells.end());
      return true;
    }
  }
}

}  // namespace pertrak
