#pragma once

#include <cstdint>
#include <vector>

#include "engine/fast/BandInput.h"
#include "engine/fast/RowWindows.h"

namespace mirel::fast {

// Bands of a table run one after another on the calling thread, from a given
// row on: the local work of the search for every repeat.
class LocalSweep {
 public:
  LocalSweep(const BandInput& in, BandKernel kernel, const DistanceRow& startRow);

  // The first row of the next band.
  std::int32_t NextRow() const { return m_nextRow; }
  // Runs the next band, recording in bests, when given, each column's best
  // cell beating the floor.
  void RunBand(ColumnBests* bests = nullptr, std::int32_t floor = 0);
  // The last row of the band just run.
  DistanceRow LastRow(std::int32_t width) const;
  // Row `row` of the next band, which it runs keeping every lane's cells;
  // the sweep ends there.
  DistanceRow RowOfNextBand(std::int32_t row, std::int32_t width);

 private:
  const BandInput& m_in;
  BandKernel m_kernel;
  RowWindows m_rows;
  std::size_t m_window = 0;  // holds the row above the next band
  std::int32_t m_nextRow;
  bool m_withStart;
};

// Row `row` of a table, swept on from the row `from`, not below it.
DistanceRow SweepTo(const BandInput& in, BandKernel kernel, const DistanceRow& from, std::int32_t row);

}  // namespace mirel::fast
