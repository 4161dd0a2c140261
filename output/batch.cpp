#include "output/batch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "output/csv_reader.h"
#include "output/file_write.h"
#include "output/fitting_row.h"

namespace pertrak {
namespace {

// Rows go to the threads in blocks: up to kBlockRows rows, or fewer when
// their texts pass kBlockTexts bytes (a cell may be 4 KiB). At most
// kMaxBlocks blocks are read and not yet written, so memory stays flat.
constexpr std::size_t kBlockRows = 2048;
constexpr std::size_t kBlockTexts = 256 * 1024;
constexpr std::size_t kMaxBlocks = 32;
// One thread writes whenever this much output has gathered.
constexpr std::size_t kFlushBytes = 1 << 20;

// Where the run finds each of the row's texts: the column of each
// dimension and option in the input.
using ColumnMap = std::array<std::optional<std::size_t>, kRowTexts>;

struct Block {
  struct Row {
    std::array<std::uint32_t, kRowTexts> start{}, length{};
    std::array<bool, kRowTexts> present{};
    std::uint32_t cells = 0, problem_start = 0, problem_length = 0;
    std::uint32_t name_start = 0, name_length = 0;
    std::uint32_t first_cell = 0, kept = 0;  // rows that name their fitting: in `cells`
  };
  std::string texts;  // every row's texts and problems, one after another
  std::vector<Row> rows;
  // Rows that name their fitting keep every cell up to the header's
  // width: where each starts in `texts`, and its length.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
  std::string out;    // the rows' lines
  std::size_t failed = 0;
  bool done = false;

  void Clear() {
    texts.clear();
    rows.clear();
    cells.clear();
    out.clear();
    failed = 0;
    done = false;
  }
  bool Full() const { return rows.size() == kBlockRows || texts.size() >= kBlockTexts; }

  // With `fittings`, the row names its fitting: its cells are kept whole.
  void Add(const std::vector<std::string_view>& cells, bool plain, const ColumnMap& columns,
           std::string_view problem, RowFileNames* names, std::size_t number,
           const FittingRows* fittings) {
    if (fittings != nullptr) {
      AddWhole(cells, plain, problem, names, number, *fittings);
      return;
    }
    Row& row = rows.emplace_back();
    // The cells of a plain record lie in one stretch of the reader's
    // buffer: one copy of it serves them all.
    const bool one_stretch = plain;
    const char* const first = cells.front().data();
    const char* const last = cells.back().data() + cells.back().size();
    const auto base = static_cast<std::uint32_t>(texts.size());
    if (one_stretch) texts.append(first, static_cast<std::size_t>(last - first));
    for (std::size_t k = 0; k < kRowTexts; ++k) {
      if (!columns[k] || *columns[k] >= cells.size()) continue;
      const std::string_view text = cells[*columns[k]];
      row.present[k] = true;
      row.length[k] = static_cast<std::uint32_t>(text.size());
      if (one_stretch) {
        row.start[k] = base + static_cast<std::uint32_t>(text.data() - first);
      } else {
        row.start[k] = static_cast<std::uint32_t>(texts.size());
        texts.append(text);
      }
    }
    row.cells = static_cast<std::uint32_t>(cells.size());
    row.problem_start = static_cast<std::uint32_t>(texts.size());
    row.problem_length = static_cast<std::uint32_t>(problem.size());
    texts.append(problem);
    if (names != nullptr) {
      std::array<std::string_view, kRowTexts> own;
      for (std::size_t k = 0; k < kRowTexts; ++k) {
        own[k] = std::string_view(texts).substr(row.start[k], row.length[k]);
      }
      const std::string name = names->Take(own, number);
      row.name_start = static_cast<std::uint32_t>(texts.size());
      row.name_length = static_cast<std::uint32_t>(name.size());
      texts.append(name);
    }
  }

  void AddWhole(const std::vector<std::string_view>& row_cells, bool plain, std::string_view problem,
                RowFileNames* names, std::size_t number, const FittingRows& fittings) {
    Row& row = rows.emplace_back();
    const std::size_t count = std::min(row_cells.size(), fittings.Width());
    row.first_cell = static_cast<std::uint32_t>(cells.size());
    row.cells = static_cast<std::uint32_t>(row_cells.size());
    const char* const first = row_cells.front().data();
    const char* const last = row_cells.back().data() + row_cells.back().size();
    const auto base = static_cast<std::uint32_t>(texts.size());
    if (plain) texts.append(first, static_cast<std::size_t>(last - first));
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view text = row_cells[k];
      if (plain) {
        cells.emplace_back(base + static_cast<std::uint32_t>(text.data() - first),
                           static_cast<std::uint32_t>(text.size()));
      } else {
        cells.emplace_back(static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(text.size()));
        texts.append(text);
      }
    }
    row.kept = static_cast<std::uint32_t>(count);
    row.problem_start = static_cast<std::uint32_t>(texts.size());
    row.problem_length = static_cast<std::uint32_t>(problem.size());
    texts.append(problem);
    if (names != nullptr) {
      std::string name = fittings.FileName(row_cells);
      if (!name.empty()) name = names->Take(std::move(name), number);
      row.name_start = static_cast<std::uint32_t>(texts.size());
      row.name_length = static_cast<std::uint32_t>(name.size());
      texts.append(name);
    }
  }

  void ProcessWhole(const FittingRows& fittings) {
    out.reserve(rows.size() * 192);
    FittingRowCells whole;
    for (const Row& row : rows) {
      whole.cells.clear();
      for (std::uint32_t k = 0; k < row.kept; ++k) {
        const auto [start, length] = cells[row.first_cell + k];
        whole.cells.push_back(std::string_view(texts).substr(start, length));
      }
      whole.count = row.cells;
      whole.problem = std::string_view(texts).substr(row.problem_start, row.problem_length);
      whole.file_name.assign(texts, row.name_start, row.name_length);
      if (!fittings.Append(whole, out)) ++failed;
    }
  }

  // Makes every row's line; `scratch` keeps its storage between rows.
  void Process(const BatchContext& context, FieldTexts& scratch) {
    if (context.fittings != nullptr) {
      ProcessWhole(*context.fittings);
      return;
    }
    out.reserve(rows.size() * 192);
    RowCells cells;
    for (const Row& row : rows) {
      for (std::size_t k = 0; k < kRowTexts; ++k) {
        cells.texts[k] = std::string_view(texts).substr(row.start[k], row.length[k]);
      }
      cells.present = row.present;
      cells.cells = row.cells;
      cells.problem = std::string_view(texts).substr(row.problem_start, row.problem_length);
      cells.file_name.assign(texts, row.name_start, row.name_length);
      if (!AppendRow(cells, context, scratch, out)) ++failed;
    }
  }
};

// The threads that make the blocks' lines, in any order; the caller reads
// and writes in input order.
class Workers {
 public:
  Workers(unsigned count, const BatchContext& context) : context_(context) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~Workers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void Submit(Block* block) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(block);
    }
    work_.notify_one();
  }
  void WaitFor(const Block* block) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [block] { return block->done; });
  }
  bool IsDone(const Block* block) {
    std::lock_guard<std::mutex> lock(mutex_);
    return block->done;
  }

 private:
  void Work() {
    FieldTexts scratch;
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        block = queue_.front();
        queue_.pop_front();
      }
      block->Process(context_, scratch);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        block->done = true;
      }
      done_.notify_all();
    }
  }

  const BatchContext& context_;
  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<Block*> queue_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

BatchSummary RunBatch(std::istream& in, std::ostream& out, const RowFiles& files,
                      const std::function<void(std::size_t)>& progress,
                      const ShopOptions& options, unsigned jobs, bool bench,
                      const GeneralBatch& general, const FittingBatch& fitting_batch) {
  BatchSummary summary;
  CsvReader reader(in);
  std::vector<std::string_view> cells;

  // The header: where each dimension's and each option's column is.
  if (!reader.Next(cells)) {
    summary.input_error = !reader.read_error().empty()
                              ? reader.read_error()
                              : "empty: the first line must name the columns "
                                "H,S,A1,B1,A2,B2,A3,B3";
    return summary;
  }
  // A header naming bottom or top, and not all eight dimensions, makes
  // every row a general transition, its six columns in the rows' first
  // slots.
  bool sections = false;
  std::size_t eight = 0;
  for (std::size_t k = 0; k < kBatchColumns.size(); ++k) {
    for (const std::string_view cell : cells) {
      if (cell == FieldName(kBatchColumns[k])) {
        ++eight;
        break;
      }
    }
  }
  for (const std::string_view cell : cells) sections = sections || cell == "bottom" || cell == "top";
  // A header with a `fitting` column makes every row name its fitting.
  std::optional<FittingRows> fitting_rows;
  if (std::find(cells.begin(), cells.end(), kFittingColumn) != cells.end()) {
    fitting_rows.emplace(cells, options, fitting_batch);
  }
  const bool general_rows = !fitting_rows && sections && eight < kBatchColumns.size();
  const std::size_t dimensions = general_rows ? kGeneralColumns.size() : kBatchColumns.size();
  auto dimension_name = [general_rows](std::size_t k) {
    return general_rows ? std::string_view(kGeneralColumns[k]) : FieldName(kBatchColumns[k]);
  };
  ColumnMap columns;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    for (std::size_t k = 0; k < dimensions; ++k) {
      if (cells[c] == dimension_name(k) && !columns[k]) columns[k] = c;
    }
    for (std::size_t k = 0; k < kOptionColumns.size(); ++k) {
      const std::size_t at = kBatchColumns.size() + k;
      if (cells[c] == kOptionColumns[k] && !columns[at]) columns[at] = c;
    }
    // The general transition's tilts, in the two slots its rows leave.
    for (std::size_t k = 0; k < kTiltColumns.size() && general_rows; ++k) {
      const std::size_t at = kGeneralColumns.size() + k;
      if (cells[c] == kTiltColumns[k] && !columns[at]) columns[at] = c;
    }
  }
  GeneralBatch general_tilts = general;
  general_tilts.tilts = general_rows && (columns[kGeneralColumns.size()] || columns[kGeneralColumns.size() + 1]);
  BatchContext context;
  context.options = options;
  context.bench = bench;
  context.files = files ? &files : nullptr;
  context.general = general_rows ? &general_tilts : nullptr;
  context.fittings = fitting_rows ? &*fitting_rows : nullptr;
  // A row too short for a tilt's column is as wrong as one too short for S.
  for (std::size_t k = 0; k < kTiltColumns.size() && general_rows; ++k) {
    if (const auto& at = columns[kGeneralColumns.size() + k]) context.needed = std::max(context.needed, *at + 1);
  }
  std::string missing;
  for (std::size_t k = 0; k < dimensions && !fitting_rows; ++k) {
    if (!columns[k]) {
      missing += missing.empty() ? "" : ", ";
      missing += dimension_name(k);
    } else {
      context.needed = std::max(context.needed, *columns[k] + 1);
    }
  }
  if (!missing.empty()) {
    summary.input_error = general_rows ? "the first line names a section but not every column of "
                                         "bottom,top,A3,B3,H,S (no column " + missing + ")"
                                       : "the first line is not a header naming the columns "
                                         "H,S,A1,B1,A2,B2,A3,B3 (no column " + missing + ")";
    return summary;
  }
  if (fitting_rows && bench) {
    summary.input_error = "fold angles (--bench) are for rows of H,S,A1,B1,A2,B2,A3,B3 without a column "
                          "fitting";
    return summary;
  }
  if (general_rows && bench) {
    summary.input_error = "fold angles (--bench) are for rows of H,S,A1,B1,A2,B2,A3,B3";
    return summary;
  }
  if (general_rows && general.named_seam) {
    summary.input_error = *general.named_seam +
                          ": rows of bottom,top,A3,B3,H,S take the seam's direction in degrees";
    return summary;
  }
  if (!general_rows && !fitting_rows && general.only) {
    summary.input_error = "a seam in degrees and --divisions are for rows of bottom,top,A3,B3,H,S";
    return summary;
  }

  // Writes the lines of `rows` rows, `failed` of them failed; the header
  // goes before the first.
  bool header_written = false;
  auto write = [&](const std::string& lines, std::size_t rows, std::size_t failed) {
    if (!summary.write_error.empty()) return false;
    errno = 0;
    if (!header_written) {
      const std::string_view header = fitting_rows      ? std::string_view(fitting_rows->Header())
                                       : context.general != nullptr ? GeneralBatchHeader(general_tilts.tilts)
                                                                    : BatchHeader(context.bench, context.options.unit);
      out.write(header.data(), static_cast<std::streamsize>(header.size()));
      header_written = true;
    }
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    if (!out) {
      summary.write_error = SystemReason(errno != 0 ? errno : EIO);
      return false;
    }
    summary.rows += rows;
    summary.failed += failed;
    if (progress) progress(summary.rows);
    return true;
  };
  // Rows take their files' names as they are read, in input order.
  RowFileNames file_names(dimensions);
  const bool any_files = fitting_rows   ? static_cast<bool>(fitting_batch.files)
                         : general_rows ? static_cast<bool>(general.files)
                                        : static_cast<bool>(files);
  RowFileNames* const names = any_files ? &file_names : nullptr;
  std::size_t read = 0;
  // Reads the next rows into `block`; false when there were none.
  auto fill = [&](Block& block) {
    block.Clear();
    while (!block.Full() && reader.Next(cells)) {
      block.Add(cells, reader.plain(), columns, reader.problem(), names, ++read, context.fittings);
    }
    return !block.rows.empty();
  };

  if (jobs <= 1) {
    // One thread: each row straight from the reader's buffer to the lines.
    FieldTexts scratch;
    RowCells row;
    FittingRowCells whole;
    std::string lines;
    std::size_t rows = 0, failed = 0;
    auto flush = [&] {
      const bool ok = write(lines, rows, failed);
      lines.clear();
      rows = failed = 0;
      return ok;
    };
    lines.reserve(kFlushBytes + 4096);
    while (reader.Next(cells)) {
      if (fitting_rows) {
        whole.cells.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(cells.size(), fitting_rows->Width())));
        whole.count = cells.size();
        whole.problem = reader.problem();
        whole.file_name.clear();
        if (names != nullptr) {
          whole.file_name = fitting_rows->FileName(cells);
          ++read;
          if (!whole.file_name.empty()) whole.file_name = names->Take(std::move(whole.file_name), read);
        }
        if (!fitting_rows->Append(whole, lines)) ++failed;
        ++rows;
        if (lines.size() >= kFlushBytes && !flush()) return summary;
        continue;
      }
      for (std::size_t k = 0; k < kRowTexts; ++k) {
        row.present[k] = columns[k] && *columns[k] < cells.size();
        row.texts[k] = row.present[k] ? cells[*columns[k]] : std::string_view();
      }
      row.cells = cells.size();
      row.problem = reader.problem();
      if (names != nullptr) row.file_name = names->Take(row.texts, ++read);
      if (!AppendRow(row, context, scratch, lines)) ++failed;
      ++rows;
      if (lines.size() >= kFlushBytes && !flush()) return summary;
    }
    if (rows > 0 && !flush()) return summary;
  } else {
    const std::size_t slots = std::min<std::size_t>(kMaxBlocks, 2 * std::size_t{jobs} + 2);
    std::vector<std::unique_ptr<Block>> blocks;
    for (std::size_t i = 0; i < slots; ++i) blocks.push_back(std::make_unique<Block>());
    Workers workers(jobs, context);
    std::size_t filled = 0, written = 0;  // blocks so far; block n lives in slot n % slots
    bool more = true;
    while (more || written < filled) {
      // Write what is done, in order; wait when every slot is taken or the
      // input is at its end.
      while (written < filled) {
        Block& oldest = *blocks[written % slots];
        const bool must_wait = !more || filled - written == slots;
        if (must_wait) {
          workers.WaitFor(&oldest);
        } else if (!workers.IsDone(&oldest)) {
          break;
        }
        if (!write(oldest.out, oldest.rows.size(), oldest.failed)) {
          // Let the blocks under way finish before the threads stop.
          for (std::size_t n = written + 1; n < filled; ++n) workers.WaitFor(blocks[n % slots].get());
          return summary;
        }
        ++written;
      }
      if (more) {
        Block& next = *blocks[filled % slots];
        more = fill(next);
        if (more) {
          workers.Submit(&next);
          ++filled;
        }
      }
    }
  }
  if (!reader.read_error().empty()) {
    summary.input_error = reader.read_error();
  } else if (summary.rows == 0) {
    summary.input_error = "no rows after the header";
    return summary;
  }
  errno = 0;
  out.flush();
  if (!out && summary.write_error.empty()) {
    summary.write_error = SystemReason(errno != 0 ? errno : EIO);
  }
  return summary;
}

}  // namespace pertrak
