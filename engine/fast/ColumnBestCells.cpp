/*
 * Reduces a table to one best cell per column and finds the best cell over a range of columns.
 * Kernels write through the pointers that View hands out, and Merge and MergeFrom combine such
 * records under the same ordering of cells. ColumnRanges then takes the arrays over, works out the
 * best of larger and larger pieces once, and answers a range from the largest pieces that fit.
 */
#include "ColumnBestCells.h"

#include <algorithm>
#include <utility>

#include "mirel/TaskGroup.h"

namespace mirel::fast {

void Keep(Cell& best, const Cell& candidate) {
  if (candidate.Found() && (!best.Found() || candidate.Beats(best))) best = candidate;
}

ColumnBests ColumnBestArrays::View(std::int32_t lastColumn) {
  const auto size = static_cast<std::size_t>(std::max(lastColumn - m_firstColumn + 1, 0));
  // Never shrinks, so a smaller view leaves the cells beyond it in place. Growing may move the
  // arrays, after which pointers from earlier views must not be used.
  if (size > m_score.size()) {
    m_score.resize(size);
    m_row.resize(size);
    m_start.resize(size);
  }
  return ColumnBests{m_score.data(), m_row.data(), m_start.data(), m_firstColumn, lastColumn};
}

Cell ColumnBestArrays::At(std::int32_t column) const {
  const std::size_t at = Slot(column);
  if (m_score[at] <= 0) return Cell{};
  return Cell{m_score[at] + m_floor, m_row[at], column, m_start[at]};
}

void ColumnBestArrays::Merge(const Cell& cell) {
  if (!cell.Found()) return;
  const Cell kept = At(cell.column);
  if (kept.Found() && !cell.Beats(kept)) return;
  const std::size_t at = Slot(cell.column);
  // The score must be above the floor: with a floor of 50, a score of 57 is kept as 7, but 50
  // would become 0 and read back as no cell.
  m_score[at] = cell.score - m_floor;
  m_row[at] = cell.row;
  m_start[at] = cell.start;
}

void ColumnBestArrays::MergeFrom(const ColumnBestArrays& other, std::int32_t firstColumn, std::int32_t lastColumn) {
  // The range is cut to the other's columns only; these arrays must already have room for the
  // cells found there.
  for (std::int32_t c = std::max(firstColumn, other.FirstColumn()); c <= std::min(lastColumn, other.LastColumn()); ++c)
    Merge(other.At(c));
}

void ColumnBestArrays::Clear(std::int32_t firstColumn, std::int32_t lastColumn) {
  if (firstColumn > lastColumn) return;
  // Zeroing the score is enough, since At ignores the row and start of a column without one.
  std::fill(m_score.begin() + static_cast<std::ptrdiff_t>(Slot(firstColumn)),
            m_score.begin() + static_cast<std::ptrdiff_t>(Slot(lastColumn)) + 1, 0);
}

bool ColumnBestArrays::AnyIn(std::int32_t firstColumn, std::int32_t lastColumn) const {
  const auto scores = m_score.begin();
  return std::any_of(scores + static_cast<std::ptrdiff_t>(Slot(firstColumn)),
                     scores + static_cast<std::ptrdiff_t>(Slot(lastColumn)) + 1, [](std::int32_t s) { return s > 0; });
}

void ColumnBestArrays::Release() {
  // Swapping with an empty vector gives the memory back, which clear() would not.
  decltype(m_score)().swap(m_score);
  decltype(m_row)().swap(m_row);
  decltype(m_start)().swap(m_start);
}

ColumnRanges::ColumnRanges(ColumnBestArrays columns, int threads) : m_columns(std::move(columns)) {
  const std::int32_t first = m_columns.FirstColumn();
  const std::int32_t last = m_columns.LastColumn();
  // Columns 1 to 1000 make 999 / 256 + 1 = 4 blocks, the last one holding only columns 769 to
  // 1000.
  const std::int32_t blocks = last < first ? 0 : (last - first) / kBlock + 1;
  m_blocks.resize(static_cast<std::size_t>(blocks));
  m_runs.resize(static_cast<std::size_t>((blocks + kBlocksPerRun - 1) / kBlocksPerRun));
  // A run of blocks a task: a genome's columns are many megabytes to read.
  RunTasks(m_runs.size(), threads, [&](std::size_t run) {
    const auto firstBlock = static_cast<std::int32_t>(run) * kBlocksPerRun;
    for (std::int32_t block = firstBlock; block < std::min(blocks, firstBlock + kBlocksPerRun); ++block) {
      Cell best;
      const std::int32_t blockFirst = first + block * kBlock;
      const std::int32_t blockLast = std::min(last, blockFirst + kBlock - 1);
      if (m_columns.AnyIn(blockFirst, blockLast))
        for (std::int32_t c = blockFirst; c <= blockLast; ++c) Keep(best, m_columns.At(c));
      m_blocks[static_cast<std::size_t>(block)] = best;
      // A task writes only its own run and that run's blocks, so the tasks need no lock.
      Keep(m_runs[run], best);
    }
  });
}

Cell ColumnRanges::Best(std::int32_t lo, std::int32_t hi) const {
  Cell best;
  const std::int32_t first = m_columns.FirstColumn();
  while (lo <= hi) {
    const std::int32_t block = (lo - first) / kBlock;
    const std::int32_t blockFirst = first + block * kBlock;
    // With columns from 1, a range of 200 to 1000 reads 200 to 256 singly, then the blocks at 257
    // and 513, then 769 to 1000 singly, because that block would end at 1024.
    if (lo == blockFirst && block % kBlocksPerRun == 0 && lo + kBlock * kBlocksPerRun - 1 <= hi) {
      Keep(best, m_runs[static_cast<std::size_t>(block / kBlocksPerRun)]);
      lo += kBlock * kBlocksPerRun;
    } else if (lo == blockFirst && lo + kBlock - 1 <= hi) {
      Keep(best, m_blocks[static_cast<std::size_t>(block)]);
      lo += kBlock;
    } else {
      Keep(best, m_columns.At(lo));
      ++lo;
    }
  }
  return best;
}

}  // namespace mirel::fast
