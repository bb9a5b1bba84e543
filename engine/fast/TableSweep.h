#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/fast/BandInput.h"
#include "engine/fast/RowWindows.h"

namespace mirel::fast {

// A sweep of every band of a table, from row 1 to its last row, on several
// threads as a wavefront.
// A band's last row, in the window that the band wrote it to.
struct BandOutput {
  const RowWindows& rows;
  std::size_t window;
  std::int32_t firstRow;
  std::int32_t width;
  DistanceRow Read() const { return rows.ReadBelow(window, firstRow, width); }
};

// What a sweep works in, obtained before it begins.
struct SweepStorage {
  // bandBests: a record of best cells for every band, for merging in row
  // order; otherwise one a worker, for bands whose best cells go elsewhere.
  SweepStorage(const BandInput& in, int threads, bool withStart, bool bandBests);
  static std::size_t Bytes(const BandInput& in, int threads, bool withStart, bool bandBests);

  RowWindows rows;
  std::vector<BandBest> bandBest;
  bool everyBand;
};

struct TableSweep {
  const BandInput& in;
  SweepStorage& storage;
  BandKernel kernel;
  int threads;
  const DistanceRow& firstRow;  // row 0; with start values for the region search
  std::int32_t initialFloor;  // best cells are tracked where they beat it
  // Each worker's floor rises to the best cell it has found: the bands that
  // it runs next lie below, and only a higher cell can be the table's best.
  bool raiseFloor;
  std::int32_t percentScale;  // row i reports i x percentScale / n
  // Completes a band's task (moves, column bests); on the band's worker.
  std::function<void(std::int32_t band, BandTask& task)> configure;
  // Once the band is done, on its worker, before the bands below can finish.
  std::function<void(std::int32_t band, const BandOutput& output)> bandDone;
  // Each band's best cells, band after band in row order, on the calling
  // thread; with a record for every band.
  std::function<void(std::int32_t firstRow, const BandBest& found)> merge;
};

// Bands of rows firstRow + k x height; band k's number is k.
constexpr std::int32_t BandFirstRow(std::int32_t band, std::int32_t height) { return 1 + band * height; }

// Runs the sweep, reporting row i's percentage once row i is done.
void SweepTable(const TableSweep& sweep, ProgressMeter& progress);

// The width of the table's rows: the diagonal and every distance up to the
// limit or the table's edge.
constexpr std::int32_t TableWidth(const BandInput& in) {
  return (in.maxDistance < in.n - 1 ? in.maxDistance : in.n - 1) + 1;
}

}  // namespace mirel::fast
