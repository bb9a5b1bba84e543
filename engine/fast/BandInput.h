#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The fast engine computes the alignment table in bands of consecutive rows.
// A band is as many rows as its kernel has vector lanes; the kernel sweeps it
// from left to right along anti-diagonals, lane r holding row firstRow + r and
// column step - r, so that every cell of a step is independent of the others.
namespace mirel::fast {

// The most rows that any kernel puts in a band.
inline constexpr int kMaxBandHeight = 32;

// The longest work sequence whose steps and padded indices fit in 32 bits.
inline constexpr std::size_t kMaxBandedLength = 0x7FFFFFFF - 8 * kMaxBandHeight;

// What every band of one table reads: the sequence and the scores, laid out
// for whole-vector loads.
struct BandInput {
  std::int32_t n = 0;       // the work sequence's size: one more than its residues
  std::int32_t height = 0;  // rows per band
  // Cells further than this from the diagonal do not exist; n - 1 or more
  // for a table without a limit.
  std::int32_t maxDistance = 0;
  std::int32_t freshStartFactor = 0;
  // Pair scores that depend only on whether the residues are equal, and a
  // left gap score the same for every residue (always so for nucleotides),
  // are chosen by comparison instead of a table look-up.
  bool equalityScores = false;
  std::int32_t match = 0;
  std::int32_t mismatch = 0;
  std::int32_t left = 0;
  const std::int32_t* pair = nullptr;  // 27 x 27, [code(a) * 27 + code(b)]
  // Columns in reverse, so that the columns of one step's lanes are adjacent:
  // entry ColumnIndex(j) is about column j, for j from -height to
  // n + height - 1; columns outside 1 to n - 1 hold 0.
  const std::int32_t* columnCode = nullptr;
  const std::int32_t* columnLeft = nullptr;  // the folded left gap score; none with equalityScores
  // The work sequence, whose residues stand for the rows; and the folded gap
  // score from above, by residue code.
  const char* sequence = nullptr;
  const std::int32_t* fromAbove = nullptr;
  // The caller's request to stop (EngineOptions::cancel), which every band
  // looks at before it starts.
  const std::atomic<bool>* cancel = nullptr;

  std::int32_t ColumnIndex(std::int32_t j) const { return n + height - 1 - j; }

  // A band's steps run from firstRow + 1 until its last lane has passed its
  // row's last cell: the distance limit or the table's last column.
  std::int32_t LastStep(std::int32_t firstRow) const {
    const std::int64_t atLimit = std::int64_t{firstRow} + maxDistance + 2 * height - 2;
    return static_cast<std::int32_t>(std::min<std::int64_t>(atLimit, n + height - 2));
  }
  std::int32_t Steps(std::int32_t firstRow) const { return LastStep(firstRow) - firstRow; }
};

// Bands that cover rows firstRow to lastRow, height rows each; the last may
// reach beyond lastRow.
constexpr std::int32_t BandCount(std::int32_t firstRow, std::int32_t lastRow, std::int32_t height) {
  return lastRow >= firstRow ? (lastRow - firstRow) / height + 1 : 0;
}

// A table row as it passes from one band to the next, by column: cell
// (row, c) at [c - firstColumn]. A band reads the row above its first row in
// one window and writes its last row into another, column by column behind
// its reads.
struct RowWindow {
  std::int32_t* score = nullptr;
  std::int32_t* start = nullptr;  // the region search's start values only
  std::int32_t firstColumn = 0;
};

// The columns that a band at firstRow reads in the window above it, and
// writes in the window below it, lie in [firstRow - 2 x height, firstRow +
// WindowColumns - 2 x height).
constexpr std::int32_t WindowColumns(std::int32_t n, std::int32_t height, std::int32_t maxDistance) {
  return std::min(maxDistance, n) + 6 * height;
}

// Each column's best cell among those that beat a floor: the highest score
// less the floor (0 for none, so that the arrays need no filling: untouched
// memory reads as 0), the first row that reached it and that cell's start
// value; columns from firstColumn to lastColumn, at [c - firstColumn].
struct ColumnBests {
  std::int32_t* score = nullptr;
  std::int32_t* row = nullptr;
  std::int32_t* start = nullptr;
  std::int32_t firstColumn = 0;
  std::int32_t lastColumn = -1;
};

// Every lane's cells at every step of a band: step t, lane r at
// [(t - firstRow - 1) x height + r].
struct BandCapture {
  std::int32_t* score = nullptr;
  std::int32_t* start = nullptr;
};

// One band's work.
struct BandTask {
  std::int32_t firstRow = 1;
  RowWindow above;  // row firstRow - 1
  RowWindow below;  // receives row firstRow + height - 1
  // Best cells are tracked only where they beat it.
  std::int32_t floor = 0;
  // The unit alignment's moves: each step stores 2 x height bits at
  // moves + (t - firstRow - 1) x height / 4; bit r is the low bit of lane r's
  // move, bit height + r its high bit.
  std::uint8_t* moves = nullptr;
  // The region search: each column's best cell, instead of each row's.
  ColumnBests* columnBests = nullptr;
  BandCapture* capture = nullptr;
};

// What a band found, row by row: the highest score of each row that beat the
// band's floor, the first column that reached it and that cell's start
// value. Rows where nothing beat the floor keep the floor as their score.
struct BandBest {
  std::int32_t score[kMaxBandHeight];
  std::int32_t column[kMaxBandHeight];
  std::int32_t start[kMaxBandHeight];
};

// How a band keeps behind the band above it when bands run on several
// threads. Steps are counted as in the kernel: step t of a band computes
// column t - r in lane r.
class BandSync {
 public:
  // Waits until the band above has finished every step before `step`;
  // false when the run is being abandoned and the band must stop.
  virtual bool AwaitAbove(std::int32_t step) = 0;
  // This band has finished every step before `step`.
  virtual void Publish(std::int32_t step) = 0;

 protected:
  ~BandSync() = default;
};

// One band of the region search (start values, the stage-1 choice) or of the
// unit alignment (moves, the stage-2 choice).
using BandKernel = void (*)(const BandInput& input, const BandTask& task, BandSync& sync, BandBest& best);

struct BandKernels {
  std::int32_t height;
  BandKernel region;
  BandKernel unit;
};

}  // namespace mirel::fast
