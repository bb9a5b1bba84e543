#include "TableSweep.h"

#include <algorithm>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/WorkBuffers.h"
#include "engine/fast/Wavefront.h"

namespace mirel::fast {
namespace {

// Band b reads window b mod count and writes window (b + 1) mod count. A
// window is written again by band b + count, which starts only once band
// b + count - threads, and so every band above it, has finished: with one
// window more than threads, no band overwrites a row that another still reads.
std::size_t WindowCount(int threads) { return static_cast<std::size_t>(std::max(threads, 1)) + 1; }

std::size_t Bands(const BandInput& in) { return static_cast<std::size_t>(BandCount(1, in.n - 2, in.height)); }

// Cells of rows 1 to row: row i holds the columns i + 1 to n - 1 that lie at
// most maxDistance from the diagonal. (Counted in floating point: the count
// of a whole table may not fit in 64 bits along the way.)
std::int64_t CellsThroughRow(std::int32_t row, const BandInput& in) {
  const double n = in.n;
  const double width = in.maxDistance;
  const double fullRows = std::clamp(n - 1 - width, 0.0, static_cast<double>(row));
  const double narrowRows = row - fullRows;
  // The narrower rows shrink by one a row, from n - 2 - fullRows to n - 1 - row.
  const double narrowCells = narrowRows * ((n - 2 - fullRows) + (n - 1 - row)) / 2;
  return static_cast<std::int64_t>(fullRows * width + narrowCells);
}

}  // namespace

SweepStorage::SweepStorage(const BandInput& in, int threads, bool withStart)
    : rows(WindowCount(threads), in, withStart), bandBest(Bands(in)) {}

std::size_t SweepStorage::Bytes(const BandInput& in, int threads, bool withStart) {
  return TotalBytes({RowWindows::Bytes(WindowCount(threads), in, withStart), BufferCount(Bands(in), sizeof(BandBest))});
}

void SweepTable(const TableSweep& sweep, ProgressMeter& progress) {
  const BandInput& in = sweep.in;
  const std::int32_t n = in.n;
  const std::int32_t height = in.height;
  const std::int32_t bands = BandCount(1, n - 2, height);
  RowWindows& rows = sweep.storage.rows;
  const std::size_t windows = rows.Count();
  rows.Write(0, sweep.firstRow);
  std::vector<BandBest>& bandBest = sweep.storage.bandBest;

  std::int32_t nextRow = 1;
  const std::int64_t tableCells = CellsThroughRow(n - 1, in);
  const auto reportRowsUpTo = [&](std::int32_t lastRow) {
    for (; nextRow <= lastRow; ++nextRow) progress.Report(RowPercent(nextRow, sweep.percentScale, n));
    progress.ReportCells(CellsThroughRow(lastRow, in), tableCells);
  };
  // Each worker's bands all lie above the band that it runs next.
  std::vector<std::int32_t> floors(static_cast<std::size_t>(std::max(sweep.threads, 1)), sweep.initialFloor);
  std::int32_t mergedBands = 0;

  RunWavefront(
      bands, sweep.threads,
      [&](std::int32_t band, int worker, BandSync& sync) {
        StopIfCancelled(in.cancel);
        const std::int32_t firstRow = BandFirstRow(band, height);
        const auto window = static_cast<std::size_t>(band) % windows;
        std::int32_t& floor = floors[static_cast<std::size_t>(worker)];
        BandTask task;
        task.firstRow = firstRow;
        task.above = rows.Above(window, firstRow);
        task.below = rows.Below((window + 1) % windows, firstRow);
        task.floor = floor;
        if (sweep.configure) sweep.configure(band, task);
        BandBest& found = bandBest[static_cast<std::size_t>(band)];
        sweep.kernel(in, task, sync, found);
        if (sweep.raiseFloor) floor = std::max(floor, *std::max_element(found.score, found.score + height));
      },
      [&](std::int32_t finishedBands) {
        // Rows in order, so that the first of equal best cells wins.
        for (; mergedBands < finishedBands; ++mergedBands) {
          const std::int32_t firstRow = BandFirstRow(mergedBands, height);
          if (sweep.merge) sweep.merge(firstRow, bandBest[static_cast<std::size_t>(mergedBands)]);
          reportRowsUpTo(std::min(firstRow + height - 1, n - 1));
        }
      });
  reportRowsUpTo(n - 1);
}

}  // namespace mirel::fast
