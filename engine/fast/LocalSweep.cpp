/*
 * Runs the bands of a table in order on one thread, handing the row between bands back and forth
 * through two windows. The constructor puts the start row in window 0; each RunBand reads the
 * current window, writes the other and swaps them. A row that ends a band is read from its output
 * window, while a row inside a band needs a run that captures every cell, after which the sweep
 * cannot go on.
 */
#include "LocalSweep.h"

#include <limits>

#include "engine/core/Cancellation.h"
#include "engine/core/Recurrence.h"
#include "engine/fast/TableSweep.h"

namespace mirel::fast {
namespace {

class Unsynchronised final : public BandSync {
 public:
  // The band above has finished before the next one starts, so there is never anything to wait
  // for.
  bool AwaitAbove(std::int32_t) override { return true; }
  void Publish(std::int32_t) override {}
};

}  // namespace

LocalSweep::LocalSweep(const BandInput& in, BandKernel kernel, const DistanceRow& startRow)
    : m_in(in), m_kernel(kernel), m_rows(2, in, !startRow.start.empty()), m_nextRow(startRow.row + 1),
      m_withStart(!startRow.start.empty()) {
  m_rows.Write(0, startRow);
}

void LocalSweep::RunBand(ColumnBests* bests, std::int32_t floor) {
  StopIfCancelled(m_in.cancel);
  BandTask task;
  task.firstRow = m_nextRow;
  task.above = m_rows.Above(m_window, m_nextRow);
  task.below = m_rows.Below(1 - m_window, m_nextRow);
  // Without column bests, no cell is to be tracked at all.
  task.floor = bests ? floor : std::numeric_limits<std::int32_t>::max();
  task.columnBests = bests;
  Unsynchronised sync;
  BandBest unused;
  m_kernel(m_in, task, sync, unused);
  // The window just written becomes the next band's input. Its columns need no shifting: output
  // for first row F begins at F - 2 x height, which is (F + height) - 3 x height.
  m_window = 1 - m_window;
  m_nextRow += m_in.height;
}

DistanceRow LocalSweep::LastRow(std::int32_t width) const {
  // RunBand has already swapped the windows and advanced m_nextRow, so a band must have been run
  // first.
  return m_rows.ReadBelow(m_window, m_nextRow - m_in.height, width);
}

DistanceRow LocalSweep::RowOfNextBand(std::int32_t row, std::int32_t width) {
  const std::int32_t height = m_in.height;
  const std::int32_t steps = m_in.Steps(m_nextRow);
  std::vector<std::int32_t> score(static_cast<std::size_t>(steps * height));
  std::vector<std::int32_t> start(m_withStart ? score.size() : 0);
  BandCapture capture{score.data(), m_withStart ? start.data() : nullptr};
  BandTask task;
  task.firstRow = m_nextRow;
  task.above = m_rows.Above(m_window, m_nextRow);
  task.below = m_rows.Below(1 - m_window, m_nextRow);
  task.floor = std::numeric_limits<std::int32_t>::max();
  task.capture = &capture;
  Unsynchronised sync;
  BandBest unused;
  m_kernel(m_in, task, sync, unused);

  // Lane r holds cell (row, row + d) at step row + d + r.
  const std::int32_t lane = row - m_nextRow;
  DistanceRow found{row, std::vector<std::int32_t>(static_cast<std::size_t>(width), kBarrierScore), {}};
  if (m_withStart) found.start.assign(static_cast<std::size_t>(width), row);
  for (std::int32_t d = 1; d < width && row + d < m_in.n; ++d) {
    // The band's first step is m_nextRow + 1. With height 8, m_nextRow 9 and row 11, the lane is
    // 2; the cell at d = 1 has step 14 and lies at (14 - 9 - 1) x 8 + 2 = 34.
    const auto at = static_cast<std::size_t>((row + d + lane - m_nextRow - 1) * height + lane);
    found.score[static_cast<std::size_t>(d)] = score[at];
    if (m_withStart) found.start[static_cast<std::size_t>(d)] = start[at];
  }
  m_nextRow = m_in.n;  // the windows no longer hold a row to go on from
  return found;
}

DistanceRow SweepTo(const BandInput& in, BandKernel kernel, const DistanceRow& from, std::int32_t row) {
  // From row 0 with height 8, row 20 takes two whole bands and a capture of rows 17 to 24; row 16
  // ends the second band and is read from its window.
  if (from.row == row) return from;
  LocalSweep sweep(in, kernel, from);
  while (sweep.NextRow() + in.height - 1 < row) sweep.RunBand();
  if (sweep.NextRow() + in.height - 1 > row) return sweep.RowOfNextBand(row, TableWidth(in));
  sweep.RunBand();
  return sweep.LastRow(TableWidth(in));
}

}  // namespace mirel::fast
