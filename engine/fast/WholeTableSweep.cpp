#include "WholeTableSweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "engine/core/WorkBuffers.h"
#include "engine/fast/LocalSweep.h"
#include "engine/fast/TableSweep.h"
#include "mirel/TaskGroup.h"

namespace mirel::fast {
namespace {

// A row is kept every four widths of rows: the rows kept take about n / 2
// numbers (scores and starts) whatever the width, and any row is swept again
// from at most four widths above it.
constexpr std::int32_t kWidthsPerCheckpoint = 4;

// A chunk's warm-up is four widths of rows, and no fewer than 2,048 rows:
// long enough that, in nearly every table, every path from the guessed row
// above has been outscored by then; narrower tables would otherwise get a few
// bands, which many tandem arrays outlast. Where a path does outlast it, the
// repair sweeps the chunk again: these numbers weigh on speed, never on the
// results.
constexpr std::int32_t kWarmUpWidths = 4;
constexpr std::int32_t kLeastWarmUpRows = 2048;

// A chunk is at least four warm-ups long, so that sweeping the warm-ups
// twice adds at most a quarter to a chunk's work.
constexpr std::int32_t kWarmUpsPerChunk = 4;

// Each chunk is this share of the rows left for each thread, and at least
// the share below of each thread's rows: the chunks shrink towards the
// table's end, so that threads that a busy core slows take fewer, and all
// end within a small chunk of each other. Each chunk's warm-up is swept
// twice, which bounds how small they get.
constexpr std::int32_t kShareOfRowsLeft = 2;
constexpr std::int32_t kLeastShareOfRows = 32;

// Once its own chunk is done, this thread reports the rows of the chunks on
// other threads this often.
constexpr std::chrono::milliseconds kProgressPeriod{100};

// Rounded up to whole bands.
std::int32_t WholeBands(std::int32_t rows, std::int32_t height) { return ((rows + height - 1) / height) * height; }

std::int32_t WarmUpRows(std::int32_t width, std::int32_t height) {
  return WholeBands(std::max(kWarmUpWidths * width, kLeastWarmUpRows), height);
}

}  // namespace

// A chunk of rows, and what it leaves for its repair.
struct WholeTableSweep::Chunk {
  std::int32_t firstRow;
  std::int32_t endRow;  // one past its last row
  std::int32_t warmUp;  // rows at its beginning that started from a guess
  DistanceRow warmUpLastRow{};
  DistanceRow lastRow{};
  // The warm-up swept again from the true row above: its column bests and
  // its last row.
  ColumnBestArrays trueWarmUpBests{0, 0};
  DistanceRow trueWarmUpLastRow{};
};

WholeTableSweep::WholeTableSweep(const BandInput& in, BandKernel kernel, const ScoringScheme& scoring,
                                 std::int32_t floor)
    : m_in(in), m_kernel(kernel), m_scoring(scoring), m_width(TableWidth(in)), m_floor(floor),
      m_checkpointRows(WholeBands(kWidthsPerCheckpoint * m_width, in.height)), m_whole(1, floor) {
  m_whole.View(m_in.n - 1);
  m_checkpoints.resize(static_cast<std::size_t>(m_in.n / m_checkpointRows + 1));
  m_checkpoints[0] = FirstTableRow(0, m_width, m_scoring, true);
}

WholeTable WholeTableSweep::Run(int threads, ProgressMeter& progress) {
  std::vector<Chunk> chunks = Plan(threads);
  std::atomic<std::int64_t> rowsDone{0};
  const auto report = [&] {
    progress.Report(RowPercent(std::min<std::int64_t>(rowsDone.load(), m_in.n - 1), 100, m_in.n));
  };
  // Each thread, this one among them, takes the next chunk as it comes
  // free. This one reports each band of its own chunks, and the others'
  // rows every so often once none is left.
  const std::thread::id reporter = std::this_thread::get_id();
  const std::function<void()> quiet = [] {};
  const std::function<void()> reporting = report;
  TaskGroup group(std::min(threads, static_cast<int>(chunks.size())) - 1, [&](std::size_t k, int) {
    Sweep(chunks[k], rowsDone, std::this_thread::get_id() == reporter ? reporting : quiet);
  });
  group.Offer(chunks.size());
  group.TakeTasks(chunks.size());
  group.Await(chunks.size(), report, kProgressPeriod);
  // The warm-ups again from the rows above them, side by side; then, in
  // order, what they change, and a warm-up again where the row above it
  // changed.
  RunTasks(chunks.size() - 1, threads, [&](std::size_t k) { SweepWarmUpAgain(chunks[k].lastRow, chunks[k + 1]); });
  for (std::size_t k = 1; k < chunks.size(); ++k)
    if (Repair(chunks[k]) && k + 1 < chunks.size()) SweepWarmUpAgain(chunks[k].lastRow, chunks[k + 1]);
  return WholeTable{ColumnRanges(std::move(m_whole), threads), m_checkpointRows, std::move(m_checkpoints)};
}

// Chunks of whole bands but the last, each a share of the rows left, none
// shorter than a few warm-ups; one for one thread.
std::vector<WholeTableSweep::Chunk> WholeTableSweep::Plan(int threads) const {
  const std::int32_t lastRow = m_in.n - 2;
  const std::int32_t height = m_in.height;
  const std::int32_t warmUp = WarmUpRows(m_width, height);
  const std::int32_t rows = std::max(lastRow, 0);
  const std::int32_t least = std::max(kWarmUpsPerChunk * warmUp, rows / (kLeastShareOfRows * threads));
  std::vector<Chunk> chunks;
  for (std::int32_t firstRow = 1; firstRow <= lastRow || chunks.empty();) {
    const std::int32_t left = lastRow + 1 - firstRow;
    const std::int32_t size = WholeBands(std::max(least, left / (kShareOfRowsLeft * threads)), height);
    const std::int32_t endRow = threads == 1 || left - size < least ? lastRow + 1 : firstRow + size;
    chunks.push_back(Chunk{firstRow, endRow, firstRow > 1 ? warmUp : 0});
    firstRow = endRow;
  }
  return chunks;
}

// The chunk's rows from a fresh table; the warm-up's column bests go to
// the chunk, the others' to the whole table's.
void WholeTableSweep::Sweep(Chunk& chunk, std::atomic<std::int64_t>& rowsDone, const std::function<void()>& bandDone) {
  const std::int32_t firstRow = chunk.firstRow;
  LocalSweep sweep(m_in, m_kernel,
                   firstRow == 1 ? m_checkpoints[0] : FirstTableRow(firstRow - 1, m_width, m_scoring, true));
  ColumnBests whole = m_whole.View(m_in.n - 1);
  ColumnBestArrays warmUpBests(firstRow + 1, m_floor);
  ColumnBests warmUpView = warmUpBests.View(std::min(m_in.n - 1, firstRow + chunk.warmUp - 1 + m_width));
  while (sweep.NextRow() < chunk.endRow) {
    const bool inWarmUp = sweep.NextRow() < firstRow + chunk.warmUp;
    sweep.RunBand(inWarmUp ? &warmUpView : &whole, m_floor);
    const std::int32_t bandLastRow = sweep.NextRow() - 1;
    if (!inWarmUp) KeepCheckpoint(sweep, bandLastRow);
    if (chunk.warmUp > 0 && bandLastRow == firstRow + chunk.warmUp - 1) chunk.warmUpLastRow = sweep.LastRow(m_width);
    rowsDone += m_in.height;
    bandDone();
  }
  chunk.lastRow = sweep.LastRow(m_width);
}

void WholeTableSweep::SweepWarmUpAgain(const DistanceRow& rowAbove, Chunk& chunk) {
  const std::int32_t warmUpEnd = chunk.firstRow + chunk.warmUp;
  LocalSweep sweep(m_in, m_kernel, rowAbove);
  ColumnBestArrays bests(chunk.firstRow + 1, m_floor);
  ColumnBests view = bests.View(std::min(m_in.n - 1, warmUpEnd - 1 + m_width));
  while (sweep.NextRow() < warmUpEnd) {
    sweep.RunBand(&view, m_floor);
    KeepCheckpoint(sweep, sweep.NextRow() - 1);
  }
  chunk.trueWarmUpBests = std::move(bests);
  chunk.trueWarmUpLastRow = sweep.LastRow(m_width);
}

bool WholeTableSweep::Repair(Chunk& chunk) {
  const std::int32_t warmUpEnd = chunk.firstRow + chunk.warmUp;
  const ColumnBestArrays& bests = chunk.trueWarmUpBests;
  m_whole.MergeFrom(bests, bests.FirstColumn(), bests.LastColumn());
  if (chunk.trueWarmUpLastRow == chunk.warmUpLastRow) return false;

  // The guess had not been forgotten by the warm-up's end. The sweep goes
  // on, its column bests kept apart, until one of the rows that the chunk
  // kept agrees; the chunk's bests stand for the columns that rows from
  // there on alone reach, and the sweep's replace the others.
  LocalSweep sweep(m_in, m_kernel, chunk.trueWarmUpLastRow);
  const std::int32_t wrongFrom = warmUpEnd + 1;
  ColumnBestArrays repaired(wrongFrom, m_floor);
  std::int32_t agreed = -1;
  while (sweep.NextRow() < chunk.endRow) {
    ColumnBests repairedView = repaired.View(std::min(m_in.n - 1, sweep.NextRow() + m_in.height - 1 + m_width));
    if (agreed >= 0) repairedView.lastColumn = std::min(repairedView.lastColumn, agreed + m_width - 1);
    sweep.RunBand(&repairedView, m_floor);
    const std::int32_t row = sweep.NextRow() - 1;
    if (agreed >= 0) {
      if (row >= agreed + m_width - 1) break;
      continue;
    }
    if (IsCheckpoint(row) && row < chunk.endRow - 1 &&
        sweep.LastRow(m_width) == m_checkpoints[static_cast<std::size_t>(row / m_checkpointRows)])
      agreed = row;
    KeepCheckpoint(sweep, row);
  }
  const std::int32_t wrongTo =
      std::min(m_in.n - 1, agreed >= 0 ? agreed + m_width - 1 : chunk.endRow - 1 + m_width - 1);
  // The warm-up's rows reach some of these columns too.
  m_whole.Clear(wrongFrom, wrongTo);
  m_whole.MergeFrom(bests, wrongFrom, wrongTo);
  m_whole.MergeFrom(repaired, wrongFrom, wrongTo);
  if (agreed >= 0) return false;
  chunk.lastRow = sweep.LastRow(m_width);
  return true;
}

void WholeTableSweep::KeepCheckpoint(const LocalSweep& sweep, std::int32_t row) {
  if (IsCheckpoint(row)) m_checkpoints[static_cast<std::size_t>(row / m_checkpointRows)] = sweep.LastRow(m_width);
}

DistanceRow WholeTable::RowAt(const BandInput& in, BandKernel kernel, std::int32_t row) const {
  return SweepTo(in, kernel, checkpoints[static_cast<std::size_t>(row / checkpointRows)], row);
}

std::size_t WholeTableSweepBytes(const BandInput& shape, int threads, std::size_t width) {
  const auto n = static_cast<std::size_t>(shape.n);
  const std::size_t checkpoints = n / (kWidthsPerCheckpoint * width) + 1;
  const std::size_t chunks = BufferCount(kLeastShareOfRows, static_cast<std::size_t>(threads)) + 1;
  const auto warmUpColumns =
      static_cast<std::size_t>(WarmUpRows(static_cast<std::int32_t>(width), shape.height)) + width;
  // The two windows of each chunk that runs, the column bests, the rows
  // kept, and each chunk's three rows and warm-up bests for its repair.
  return TotalBytes({RowWindows::Bytes(2 * static_cast<std::size_t>(threads), shape, true),
                     BufferCount(BufferCount(3, n), sizeof(std::int32_t)),
                     BufferCount(BufferCount(TotalBytes({2 * checkpoints, 6 * chunks}), width), sizeof(std::int32_t)),
                     BufferCount(BufferCount(3 * chunks, warmUpColumns), sizeof(std::int32_t))});
}

}  // namespace mirel::fast
