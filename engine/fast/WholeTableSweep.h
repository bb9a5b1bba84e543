#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/fast/BandInput.h"
#include "engine/fast/ColumnBestCells.h"
#include "engine/fast/LocalSweep.h"
#include "engine/fast/RowWindows.h"

namespace mirel::fast {

// The whole table of the search for every repeat, swept once: each column's
// best cell beating a floor, and a row every so many rows, from which any
// row of the table is swept again in a few bands.
struct WholeTable {
  ColumnRanges columns;
  std::int32_t checkpointRows;
  std::vector<DistanceRow> checkpoints;  // row k x checkpointRows at [k]

  // Row `row` of the table.
  DistanceRow RowAt(const BandInput& in, BandKernel kernel, std::int32_t row) const;
};

// Bytes that the sweep takes besides its band data, for rows `width` wide.
std::size_t WholeTableSweepBytes(const BandInput& shape, int threads, std::size_t width);

// Sweeps the table in chunks of rows, which threads take one after another
// as they come free: shorter towards the table's end, so that the threads
// end together. A chunk but the first starts from a guess, a fresh table,
// and keeps the bests of its first rows, its warm-up, apart. Once every
// chunk is done, the warm-ups are swept again, side by side, each from the
// true last row of the chunk above. Where the two agree on the warm-up's last
// row, the rest of the chunk stands; elsewhere, which takes a path longer
// than the warm-up across the chunks' border, the chunk is swept again until
// it agrees with a row that it kept, and the warm-up below it again from its
// new last row.
class WholeTableSweep {
 public:
  // Obtains the column bests and the rows kept.
  WholeTableSweep(const BandInput& in, BandKernel kernel, const ScoringScheme& scoring, std::int32_t floor);

  // Progress: stage 1's rows, on the calling thread. Once only.
  WholeTable Run(int threads, ProgressMeter& progress);

 private:
  struct Chunk;

  std::vector<Chunk> Plan(int threads) const;
  void Sweep(Chunk& chunk, std::atomic<std::int64_t>& rowsDone, const std::function<void()>& bandDone);
  // Sweeps a chunk's warm-up again from the true row above it.
  void SweepWarmUpAgain(const DistanceRow& rowAbove, Chunk& chunk);
  // Keeps the warm-up's bests, and sweeps the rest of the chunk again where
  // the warm-up's last row turns out otherwise; whether that changed the
  // chunk's last row.
  bool Repair(Chunk& chunk);
  bool IsCheckpoint(std::int32_t row) const { return row % m_checkpointRows == 0 && row < m_in.n; }
  void KeepCheckpoint(const LocalSweep& sweep, std::int32_t row);

  const BandInput& m_in;
  BandKernel m_kernel;
  const ScoringScheme& m_scoring;
  std::int32_t m_width;
  std::int32_t m_floor;
  std::int32_t m_checkpointRows;
  ColumnBestArrays m_whole;
  std::vector<DistanceRow> m_checkpoints;
};

}  // namespace mirel::fast
