#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/HugePages.h"
#include "engine/fast/BandInput.h"

// Each column's best cell, the record that the search for every repeat keeps
// of a table instead of the table itself.
namespace mirel::fast {

// A cell that may bound a region.
struct Cell {
  static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
  std::int32_t score = kNone;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t start = 0;

  bool Found() const { return score != kNone; }
  // The higher score, or on equal scores the first cell in row-major order.
  bool Beats(const Cell& other) const {
    if (score != other.score) return score > other.score;
    if (row != other.row) return row < other.row;
    return column < other.column;
  }
};

// Keeps the candidate when it is found and beats the best so far.
void Keep(Cell& best, const Cell& candidate);

// Each column's best cell beating the floor, for the columns from
// firstColumn on; the kernel writes into it.
class ColumnBestArrays {
 public:
  ColumnBestArrays(std::int32_t firstColumn, std::int32_t floor) : m_firstColumn(firstColumn), m_floor(floor) {}

  // Room for every column up to lastColumn, and the kernel's view of them.
  ColumnBests View(std::int32_t lastColumn);

  std::int32_t FirstColumn() const { return m_firstColumn; }
  std::int32_t LastColumn() const { return m_firstColumn + static_cast<std::int32_t>(m_score.size()) - 1; }
  Cell At(std::int32_t column) const;
  // Whether any column from firstColumn to lastColumn, inclusive, holds a
  // cell: most hold none, and this looks at them faster than At.
  bool AnyIn(std::int32_t firstColumn, std::int32_t lastColumn) const;
  // Keeps the cell in its column when it beats the one there.
  void Merge(const Cell& cell);
  // Each column's cell from firstColumn to lastColumn, inclusive, of another's.
  void MergeFrom(const ColumnBestArrays& other, std::int32_t firstColumn, std::int32_t lastColumn);
  // Forgets the cells of columns firstColumn to lastColumn, inclusive.
  void Clear(std::int32_t firstColumn, std::int32_t lastColumn);
  void Release();

 private:
  std::size_t Slot(std::int32_t column) const { return static_cast<std::size_t>(column - m_firstColumn); }

  std::int32_t m_firstColumn;
  std::int32_t m_floor;
  // As ColumnBests holds them: most columns hold none, and their pages are
  // never written.
  ZeroedVector<std::int32_t> m_score;
  ZeroedVector<std::int32_t> m_row;
  ZeroedVector<std::int32_t> m_start;
};

// The best cell over a range of the columns, from the best of each block of
// columns and of each run of blocks, so that a range of any length looks at
// a few hundred cells.
class ColumnRanges {
 public:
  // Works out the blocks and runs on up to `threads` threads.
  ColumnRanges(ColumnBestArrays columns, int threads);

  const ColumnBestArrays& Columns() const { return m_columns; }
  // The best cell of columns lo to hi, inclusive.
  Cell Best(std::int32_t lo, std::int32_t hi) const;

 private:
  // 256 columns a block and 256 blocks a run: a range costs at most about
  // 2 x 256 columns, 2 x 256 blocks and a run per 65,536 columns, and the
  // blocks take 1/256 of the columns' memory.
  static constexpr std::int32_t kBlock = 256;
  static constexpr std::int32_t kBlocksPerRun = 256;

  ColumnBestArrays m_columns;
  std::vector<Cell> m_blocks;
  std::vector<Cell> m_runs;
};

}  // namespace mirel::fast
