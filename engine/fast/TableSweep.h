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
// What a sweep works in, obtained before it begins.
struct SweepStorage {
  SweepStorage(const BandInput& in, int threads, bool withStart);
  static std::size_t Bytes(const BandInput& in, int threads, bool withStart);

  RowWindows rows;
  std::vector<BandBest> bandBest;  // one a band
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
  // Each band's best cells, band after band in row order, on the calling
  // thread.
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
