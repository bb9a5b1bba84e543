#include "AllRegionsPass.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>

#include "engine/fast/BandSetUp.h"
#include "engine/fast/LocalSweep.h"
#include "engine/fast/TableSweep.h"
#include "mirel/TaskGroup.h"
#include "engine/core/WorkBuffers.h"

namespace mirel::fast {
namespace {

constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();

// A cell that may bound a region.
struct Cell {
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

void Keep(Cell& best, const Cell& candidate) {
  if (candidate.Found() && (!best.Found() || candidate.Beats(best))) best = candidate;
}

// Each column's best cell beating the floor, for the columns from
// firstColumn on; the kernel writes into it.
class ColumnBestArrays {
 public:
  ColumnBestArrays(std::int32_t firstColumn, std::int32_t floor) : m_firstColumn(firstColumn), m_floor(floor) {}

  // Room for every column up to lastColumn, and the kernel's view of them.
  ColumnBests View(std::int32_t lastColumn) {
    const auto size = static_cast<std::size_t>(std::max(lastColumn - m_firstColumn + 1, 0));
    if (size > m_score.size()) {
      m_score.resize(size, m_floor);
      m_row.resize(size);
      m_start.resize(size);
    }
    return ColumnBests{m_score.data(), m_row.data(), m_start.data(), m_firstColumn, lastColumn};
  }

  std::int32_t FirstColumn() const { return m_firstColumn; }
  std::int32_t LastColumn() const { return m_firstColumn + static_cast<std::int32_t>(m_score.size()) - 1; }
  Cell At(std::int32_t column) const {
    const auto at = static_cast<std::size_t>(column - m_firstColumn);
    if (m_score[at] <= m_floor) return Cell{};
    return Cell{m_score[at], m_row[at], column, m_start[at]};
  }
  void Set(const Cell& cell) {
    const auto at = static_cast<std::size_t>(cell.column - m_firstColumn);
    m_score[at] = cell.score;
    m_row[at] = cell.row;
    m_start[at] = cell.start;
  }
  void Clear(std::int32_t firstColumn, std::int32_t lastColumn) {
    for (std::int32_t c = firstColumn; c <= lastColumn; ++c) m_score[static_cast<std::size_t>(c - m_firstColumn)] = m_floor;
  }
  void Release() {
    std::vector<std::int32_t>().swap(m_score);
    std::vector<std::int32_t>().swap(m_row);
    std::vector<std::int32_t>().swap(m_start);
  }

 private:
  std::int32_t m_firstColumn;
  std::int32_t m_floor;
  std::vector<std::int32_t> m_score;
  std::vector<std::int32_t> m_row;
  std::vector<std::int32_t> m_start;
};

// The best cell over a range of the whole table's columns, from the best of
// each block and of each run of blocks.
class ColumnRanges {
 public:
  explicit ColumnRanges(const ColumnBestArrays& columns) : m_columns(columns) {
    const std::int32_t first = columns.FirstColumn();
    const std::int32_t last = columns.LastColumn();
    for (std::int32_t block = 0; first + block * kBlock <= last; ++block) {
      Cell best;
      for (std::int32_t c = first + block * kBlock; c <= std::min(last, first + (block + 1) * kBlock - 1); ++c)
        Keep(best, columns.At(c));
      m_blocks.push_back(best);
      if (block % kBlocksPerRun == 0) m_runs.emplace_back();
      Keep(m_runs.back(), best);
    }
  }

  Cell Best(std::int32_t lo, std::int32_t hi) const {
    Cell best;
    const std::int32_t first = m_columns.FirstColumn();
    while (lo <= hi) {
      const std::int32_t block = (lo - first) / kBlock;
      const std::int32_t blockFirst = first + block * kBlock;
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

 private:
  static constexpr std::int32_t kBlock = 256;
  static constexpr std::int32_t kBlocksPerRun = 256;
  const ColumnBestArrays& m_columns;
  std::vector<Cell> m_blocks;
  std::vector<Cell> m_runs;
};

// Work-sequence positions first to last, both inclusive: the rows first to
// last - 1 and the columns first + 1 to last of its table.
struct Part {
  enum class Kind { Whole, Before, After } kind;
  std::int32_t first;
  std::int32_t last;
  std::int32_t parent;
  // After: its rows from agreedRow on are its parent's (none: -1), and its
  // own column bests cover the columns up to ownLastColumn.
  std::int32_t agreedRow = -1;
  std::int32_t ownLastColumn = 0;
  ColumnBestArrays own{0, 0};
  int liveChildren = 0;
  bool searched = false;
};

class OnePass {
 public:
  OnePass(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t minScore, const RunLimits& limits,
          const EngineOptions& engine)
      : m_scoring(scoring), m_setUp(SetUp(sequence, scoring, limits, engine)), m_kernels(m_setUp.kernels),
        m_threads(m_setUp.threads), m_in(m_setUp.bands.input), m_width(TableWidth(m_in)),
        m_floor(std::max(minScore, 1) - 1),
        m_checkpointRows(((4 * m_width + m_in.height - 1) / m_in.height) * m_in.height),
        m_whole(1, m_floor) {
    m_whole.View(m_in.n - 1);
    m_checkpoints.resize(static_cast<std::size_t>(m_in.n / m_checkpointRows + 1));
    m_checkpoints[0] = FirstTableRow(0, m_width, m_scoring, true);
  }

  std::vector<RegionSearchResult> Run(std::int32_t minScore, ProgressMeter& progress) {
    AnnounceRegionSearch(progress);
    SweepWhole(progress);
    const ColumnRanges ranges(m_whole);
    m_ranges = &ranges;

    std::vector<RegionSearchResult> kept;
    m_parts.push_back(Part{Part::Kind::Whole, 1, m_in.n - 1, -1});
    std::vector<std::int32_t> pending{0};
    while (!pending.empty()) {
      const std::int32_t index = pending.back();
      pending.pop_back();
      Part& part = m_parts[static_cast<std::size_t>(index)];
      part.searched = true;
      if (part.last - part.first < 1) {  // one residue holds no region
        Finish(index);
        continue;
      }
      if (part.kind == Part::Kind::After) SweepOwnRows(index);
      const Cell best = Best(index, part.first + 1, part.last);
      if (!best.Found() || best.score < minScore) {
        Finish(index);
        continue;
      }
      kept.push_back({{best.start, best.column}, best.score});
      // The position just in front of the region belongs to the part before it.
      const Part before{Part::Kind::Before, part.first, best.start, index};
      const Part after{Part::Kind::After, best.column + 1, part.last, index};
      m_parts[static_cast<std::size_t>(index)].liveChildren = 2;
      m_parts.push_back(after);
      pending.push_back(static_cast<std::int32_t>(m_parts.size()) - 1);
      m_parts.push_back(before);
      pending.push_back(static_cast<std::int32_t>(m_parts.size()) - 1);
    }
    std::sort(kept.begin(), kept.end(), [](const RegionSearchResult& a, const RegionSearchResult& b) {
      return a.region.start < b.region.start;
    });
    return kept;
  }

 private:
  // Checks the memory that the whole sweep takes before obtaining any.
  static BandSetUp SetUp(const WorkSequence& sequence, const ScoringScheme& scoring, const RunLimits& limits,
                         const EngineOptions& engine) {
    const std::size_t n = sequence.size();
    const auto width = static_cast<std::size_t>(RowWidth(n, scoring));
    RequireInt32BufferBytes(BufferCount(2, width), limits);
    const std::size_t checkpoints = n / (4 * width) + 1;
    return SetUpBands(sequence, scoring, engine, [&](const BandInput& shape, int threads) {
      return TotalBytes({RowWindows::Bytes(2 * static_cast<std::size_t>(threads), shape, true),
                         BufferCount(BufferCount(3, n), sizeof(std::int32_t)),
                         BufferCount(BufferCount(2 * checkpoints, width), sizeof(std::int32_t))});
    });
  }

  // The whole table: its column bests and a row every m_checkpointRows rows,
  // in chunks of rows on threads of their own. A chunk but the first starts
  // from a guess, a fresh table, and keeps the bests of its first rows, its
  // warm-up, apart; once the chunk above is done, the warm-up is swept again
  // from that chunk's true last row. Where the two agree on the warm-up's
  // last row, the rest of the chunk stands; elsewhere, which takes a path
  // longer than the warm-up across the chunks' border, the chunk is swept
  // again whole.
  void SweepWhole(ProgressMeter& progress) {
    const std::int32_t lastRow = m_in.n - 2;
    const std::int32_t height = m_in.height;
    const std::int32_t warmUp = ((std::max(4 * m_width, 2048) + height - 1) / height) * height;
    const std::int32_t rows = std::max(lastRow, 0);
    const int chunks = std::max(1, std::min(m_threads, rows / (4 * warmUp)));
    std::vector<std::int32_t> firstRows;
    for (int k = 0; k <= chunks; ++k)
      firstRows.push_back(k == chunks ? lastRow + 1 : 1 + ((rows / chunks) * k / height) * height);

    std::vector<Chunk> results(static_cast<std::size_t>(chunks));
    std::atomic<std::int64_t> rowsDone{0};
    // A single chunk runs on this thread and reports each band; the threads
    // of several are looked at every so often instead.
    TaskGroup group(chunks > 1 ? chunks : 0, [&](std::size_t k, int) {
      SweepChunk(firstRows[k], firstRows[k + 1], k > 0 ? warmUp : 0, results[k], rowsDone, [&] {
        if (chunks == 1) group.Wake();
      });
    });
    group.Offer(static_cast<std::size_t>(chunks));
    group.Await(
        static_cast<std::size_t>(chunks),
        [&] { progress.Report(RowPercent(std::min<std::int64_t>(rowsDone.load(), m_in.n - 1), 100, m_in.n)); },
        std::chrono::milliseconds{100});
    for (int k = 1; k < chunks; ++k)
      RepairChunk(firstRows[static_cast<std::size_t>(k)], firstRows[static_cast<std::size_t>(k) + 1], warmUp,
                  results[static_cast<std::size_t>(k) - 1].lastRow, results[static_cast<std::size_t>(k)]);
  }

  // What a chunk of rows leaves for its repair.
  struct Chunk {
    DistanceRow warmUpLastRow;
    DistanceRow lastRow;
  };

  // Rows firstRow to endRow - 1 from a fresh table; the first warmUp rows'
  // column bests go to the chunk, the others' to the whole table's.
  void SweepChunk(std::int32_t firstRow, std::int32_t endRow, std::int32_t warmUp, Chunk& chunk,
                  std::atomic<std::int64_t>& rowsDone, const std::function<void()>& bandDone) {
    const std::int32_t height = m_in.height;
    LocalSweep sweep(m_in, m_kernels.region,
                     firstRow == 1 ? m_checkpoints[0] : FirstTableRow(firstRow - 1, m_width, m_scoring, true));
    ColumnBests whole = m_whole.View(m_in.n - 1);
    ColumnBestArrays warmUpBests(firstRow + 1, m_floor);
    ColumnBests warmUpView = warmUpBests.View(std::min(m_in.n - 1, firstRow + warmUp - 1 + m_width));
    while (sweep.NextRow() < endRow) {
      const bool inWarmUp = sweep.NextRow() < firstRow + warmUp;
      sweep.RunBand(inWarmUp ? &warmUpView : &whole, m_floor);
      const std::int32_t bandLastRow = sweep.NextRow() - 1;
      if (!inWarmUp) KeepCheckpoint(sweep, bandLastRow);
      if (warmUp > 0 && bandLastRow == firstRow + warmUp - 1) chunk.warmUpLastRow = sweep.LastRow(m_width);
      rowsDone += height;
      bandDone();
    }
    chunk.lastRow = sweep.LastRow(m_width);
  }

  // Sweeps a chunk's warm-up again from the true row above it, and the whole
  // chunk where the warm-up's last row turns out otherwise.
  void RepairChunk(std::int32_t firstRow, std::int32_t endRow, std::int32_t warmUp, const DistanceRow& rowAbove,
                   Chunk& chunk) {
    LocalSweep sweep(m_in, m_kernels.region, rowAbove);
    ColumnBestArrays bests(firstRow + 1, m_floor);
    ColumnBests view = bests.View(std::min(m_in.n - 1, firstRow + warmUp - 1 + m_width));
    while (sweep.NextRow() < firstRow + warmUp) {
      sweep.RunBand(&view, m_floor);
      KeepCheckpoint(sweep, sweep.NextRow() - 1);
    }
    for (std::int32_t c = bests.FirstColumn(); c <= bests.LastColumn(); ++c) MergeIntoWhole(bests.At(c));
    if (sweep.LastRow(m_width) == chunk.warmUpLastRow) return;

    // The guess had not been forgotten by the warm-up's end. The sweep goes
    // on, its column bests kept apart, until one of the rows that the chunk
    // kept agrees; the chunk's bests stand for the columns that rows from
    // there on alone reach, and the sweep's replace the others.
    const std::int32_t wrongFrom = firstRow + warmUp + 1;
    ColumnBestArrays repaired(wrongFrom, m_floor);
    std::int32_t agreed = -1;
    while (sweep.NextRow() < endRow) {
      ColumnBests repairedView = repaired.View(std::min(m_in.n - 1, sweep.NextRow() + m_in.height - 1 + m_width));
      if (agreed >= 0) repairedView.lastColumn = std::min(repairedView.lastColumn, agreed + m_width - 1);
      sweep.RunBand(&repairedView, m_floor);
      const std::int32_t row = sweep.NextRow() - 1;
      if (agreed >= 0) {
        if (row >= agreed + m_width - 1) break;
        continue;
      }
      if (row % m_checkpointRows == 0 && row < m_in.n && row < endRow - 1 &&
          sweep.LastRow(m_width) == m_checkpoints[static_cast<std::size_t>(row / m_checkpointRows)])
        agreed = row;
      KeepCheckpoint(sweep, row);
    }
    const std::int32_t wrongTo =
        std::min(m_in.n - 1, agreed >= 0 ? agreed + m_width - 1 : endRow - 1 + m_width - 1);
    // The warm-up's rows reach some of these columns too.
    m_whole.Clear(wrongFrom, wrongTo);
    for (std::int32_t c = wrongFrom; c <= std::min(wrongTo, bests.LastColumn()); ++c) MergeIntoWhole(bests.At(c));
    for (std::int32_t c = wrongFrom; c <= std::min(wrongTo, repaired.LastColumn()); ++c) MergeIntoWhole(repaired.At(c));
    if (agreed < 0) chunk.lastRow = sweep.LastRow(m_width);
  }

  void KeepCheckpoint(const LocalSweep& sweep, std::int32_t row) {
    if (row % m_checkpointRows == 0 && row < m_in.n)
      m_checkpoints[static_cast<std::size_t>(row / m_checkpointRows)] = sweep.LastRow(m_width);
  }

  void MergeIntoWhole(const Cell& cell) {
    if (!cell.Found()) return;
    const Cell kept = m_whole.At(cell.column);
    if (!kept.Found() || cell.Beats(kept)) m_whole.Set(cell);
  }

  // The best cell of a part's columns lo to hi.
  Cell Best(std::int32_t index, std::int32_t lo, std::int32_t hi) const {
    const Part& part = m_parts[static_cast<std::size_t>(index)];
    if (lo > hi) return Cell{};
    switch (part.kind) {
      case Part::Kind::Whole:
        return m_ranges->Best(lo, hi);
      case Part::Kind::Before:
        return Best(part.parent, lo, hi);
      case Part::Kind::After:
        break;
    }
    Cell best;
    for (std::int32_t c = lo; c <= std::min(hi, part.ownLastColumn); ++c) Keep(best, part.own.At(c));
    Keep(best, Best(part.parent, std::max(lo, part.ownLastColumn + 1), hi));
    return best;
  }

  // Row `row` of a part's table.
  DistanceRow RowAt(std::int32_t index, std::int32_t row) const {
    const Part& part = m_parts[static_cast<std::size_t>(index)];
    switch (part.kind) {
      case Part::Kind::Whole:
        return SweepTo(m_checkpoints[static_cast<std::size_t>(row / m_checkpointRows)], row);
      case Part::Kind::Before:
        return RowAt(part.parent, row);
      case Part::Kind::After:
        break;
    }
    if (part.agreedRow >= 0 && row >= part.agreedRow) return RowAt(part.parent, row);
    return SweepTo(FirstTableRow(part.first - 1, m_width, m_scoring, true), row);
  }

  DistanceRow SweepTo(const DistanceRow& from, std::int32_t row) const {
    if (from.row == row) return from;
    LocalSweep sweep(m_in, m_kernels.region, from);
    while (sweep.NextRow() + m_in.height - 1 < row) sweep.RunBand();
    if (sweep.NextRow() + m_in.height - 1 > row) return sweep.RowOfNextBand(row, m_width);
    sweep.RunBand();
    return sweep.LastRow(m_width);
  }

  // A part after a region: its own rows, beside its parent's until they
  // agree, and the rows after that whose cells reach columns that its
  // parent's column bests also cover in rows above the agreement.
  void SweepOwnRows(std::int32_t index) {
    Part& part = m_parts[static_cast<std::size_t>(index)];
    const std::int32_t first = part.first;
    const std::int32_t last = part.last;
    const std::int32_t initialRow = first - 1;
    part.own = ColumnBestArrays(first + 1, m_floor);
    LocalSweep own(m_in, m_kernels.region, FirstTableRow(initialRow, m_width, m_scoring, true));
    LocalSweep parents(m_in, m_kernels.region, RowAt(part.parent, initialRow));
    const std::int32_t height = m_in.height;
    const auto runOwnBand = [&](std::int32_t lastColumn) {
      // The band's cells reach no further than its last lane at the limit.
      const std::int64_t reach = std::int64_t{own.NextRow()} + height - 1 + m_in.maxDistance;
      ColumnBests view = part.own.View(static_cast<std::int32_t>(std::min<std::int64_t>(lastColumn, reach)));
      own.RunBand(&view, m_floor);
    };

    part.agreedRow = -1;
    part.ownLastColumn = last;
    while (own.NextRow() <= last - 1) {
      runOwnBand(last);
      parents.RunBand();
      const std::int32_t row = own.NextRow() - 1;
      if (row >= last - 1) break;
      const std::int32_t width = std::min(m_width, last - row + 1);
      if (own.LastRow(width) == parents.LastRow(width)) {
        part.agreedRow = row;
        part.ownLastColumn = std::min(row + m_in.maxDistance, last);
        break;
      }
    }
    while (part.agreedRow >= 0 && own.NextRow() <= part.ownLastColumn - 1) runOwnBand(part.ownLastColumn);
    part.own.View(part.ownLastColumn);
  }

  // A part whose search and children are all done gives back its memory.
  void Finish(std::int32_t index) {
    while (index >= 0) {
      Part& part = m_parts[static_cast<std::size_t>(index)];
      if (!part.searched || part.liveChildren > 0) return;
      part.own.Release();
      index = part.parent;
      if (index >= 0) --m_parts[static_cast<std::size_t>(index)].liveChildren;
    }
  }

  const ScoringScheme& m_scoring;
  BandSetUp m_setUp;
  BandKernels m_kernels;
  int m_threads;
  const BandInput& m_in;
  std::int32_t m_width;
  std::int32_t m_floor;
  std::int32_t m_checkpointRows;
  ColumnBestArrays m_whole;
  std::vector<DistanceRow> m_checkpoints;
  const ColumnRanges* m_ranges = nullptr;
  std::vector<Part> m_parts;
};

}  // namespace

std::vector<RegionSearchResult> FindAllRegionsInOnePass(const WorkSequence& sequence, const ScoringScheme& scoring,
                                                        std::int32_t minScore, const RunLimits& limits,
                                                        ProgressMeter& progress, const EngineOptions& engine) {
  OnePass pass(sequence, scoring, minScore, limits, engine);
  return pass.Run(minScore, progress);
}

}  // namespace mirel::fast
