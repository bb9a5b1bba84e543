#pragma once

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
inline constexpr std::size_t kMaxBandedLength = 0x7FFFFFFF - 4 * kMaxBandHeight;

// What every band of one stage reads: the sequence and the scores, laid out
// for whole-vector loads.
struct BandInput {
  std::int32_t n = 0;       // the work sequence's size: one more than its residues
  std::int32_t height = 0;  // rows per band
  std::int32_t freshStartFactor = 0;
  // Pair scores that depend only on whether the residues are equal (always so
  // for nucleotides) are chosen by comparison instead of a table look-up.
  bool equalityScores = false;
  std::int32_t match = 0;
  std::int32_t mismatch = 0;
  const std::int32_t* pair = nullptr;  // 27 x 27, [code(a) * 27 + code(b)]
  // Columns in reverse, so that the columns of one step's lanes are adjacent:
  // entry ColumnIndex(j) is about column j, for j from -height to
  // n + height - 1; columns outside 1 to n - 1 hold 0.
  const std::int32_t* columnCode = nullptr;
  const std::int32_t* columnLeft = nullptr;  // the folded left gap score
  // Rows in order, entry i about row i, for i up to n + height - 1; rows
  // outside 1 to n - 1 hold 0.
  const std::int32_t* rowCode = nullptr;
  const std::int32_t* rowPairBase = nullptr;  // code * 27
  const std::int32_t* rowUp = nullptr;        // the folded gap score from above

  std::int32_t ColumnIndex(std::int32_t j) const { return n + height - 1 - j; }
};

// Bands cover rows 1 to n - 2: row n - 1 has no cell above the diagonal.
constexpr std::int32_t BandCount(std::int32_t n, std::int32_t height) { return n >= 3 ? (n - 3) / height + 1 : 0; }

constexpr std::int32_t BandFirstRow(std::int32_t band, std::int32_t height) { return 1 + band * height; }

// A band's steps run from firstRow + 1 until its last lane has passed column
// n - 1.
constexpr std::int32_t BandSteps(std::int32_t n, std::int32_t height, std::int32_t firstRow) {
  return n + height - 2 - firstRow;
}

// The table row that passes from one band to the next: each band reads the
// row above its first row and overwrites it with its own last row, column by
// column behind its reads. Valid for columns from -2 x height to n + height.
struct TableRow {
  std::int32_t* score = nullptr;
  std::int32_t* start = nullptr;  // the region search's start values only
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

// One band of the region search: scores and start values, the stage-1
// choice among equal candidates. Cells that do not beat floor are not
// tracked as best cells.
using RegionBandKernel = void (*)(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor,
                                  BandSync& sync, BandBest& best);

// One band of the unit alignment: scores and moves, the stage-2 choice.
// Each step stores 2 x height bits at moves + (t - firstRow - 1) x height / 4:
// bit r is the low bit of lane r's move, bit height + r its high bit.
using UnitBandKernel = void (*)(const BandInput& input, std::int32_t firstRow, TableRow row, std::int32_t floor,
                                std::uint8_t* moves, BandSync& sync, BandBest& best);

struct BandKernels {
  std::int32_t height;
  RegionBandKernel region;
  UnitBandKernel unit;
};

}  // namespace mirel::fast
