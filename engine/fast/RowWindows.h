#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ScoringScheme.h"
#include "engine/fast/BandInput.h"

namespace mirel::fast {

// A table row by distance from the diagonal: cell (row, row + d) at [d], for
// d from 0 (the diagonal) up to the row's width.
struct DistanceRow {
  std::int32_t row = 0;
  std::vector<std::int32_t> score;
  std::vector<std::int32_t> start;  // the region search's start values only
  friend bool operator==(const DistanceRow&, const DistanceRow&) = default;
};

// The first row of a table whose residues begin after row: its cells hold
// the recurrence's row 0, shifted to that row.
DistanceRow FirstTableRow(std::int32_t row, std::int32_t width, const ScoringScheme& scoring, bool withStart);

// The buffers through which bands pass their rows on: a band reads the row
// above it in one window and writes its last row into another. A window for
// the band at firstRow begins at column firstRow - 2 x height as the band's
// output and so at firstRow - 3 x height as the next band's input.
class RowWindows {
 public:
  RowWindows(std::size_t count, const BandInput& in, bool withStart);
  static std::size_t Bytes(std::size_t count, const BandInput& in, bool withStart);

  std::size_t Count() const { return m_count; }

  RowWindow Above(std::size_t k, std::int32_t firstRow) const { return Window(k, firstRow - 3 * m_height); }
  RowWindow Below(std::size_t k, std::int32_t firstRow) const { return Window(k, firstRow - 2 * m_height); }

  // Writes row as the row above the band at row.row + 1; cells beyond its
  // width hold the barrier.
  void Write(std::size_t k, const DistanceRow& row);
  // The last row of the band at firstRow, from its output window.
  DistanceRow ReadBelow(std::size_t k, std::int32_t firstRow, std::int32_t width) const;

 private:
  RowWindow Window(std::size_t k, std::int32_t firstColumn) const;

  std::size_t m_count;
  std::int32_t m_height;
  std::int32_t m_columns;
  bool m_withStart;
  mutable std::vector<std::int32_t> m_score;
  mutable std::vector<std::int32_t> m_start;
};

}  // namespace mirel::fast
