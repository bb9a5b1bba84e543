#include "BandData.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Recurrence.h"
#include "engine/core/WorkBuffers.h"
#include "mirel/TaskGroup.h"

namespace mirel::fast {
namespace {

constexpr std::size_t kColumnArrays = 2;

// A thread of its own fills no fewer columns than this: a few megabytes.
constexpr std::int64_t kLeastColumnsPerThread = std::int64_t{1} << 20;

std::size_t ColumnEntries(std::size_t n, std::int32_t height) {
  return TotalBytes({n, 2 * static_cast<std::size_t>(height)});
}

// A residue that scores a mismatch even against itself (a nucleotide
// ambiguity code) takes, as a column, a code that no row has.
constexpr std::int32_t kCodeOfNoRow = -1;

bool MismatchesItself(const ScoringScheme& scoring, int a) {
  return MatrixEntry(scoring.pair, a, a) != MatrixEntry(scoring.pair, 0, 0);
}

// Pair scores that depend only on whether the two residues are the same, but
// for residues that mismatch even themselves, and one left gap score for all.
bool ScoresByEquality(const ScoringScheme& scoring) {
  const std::int32_t match = MatrixEntry(scoring.pair, 0, 0);
  const std::int32_t mismatch = MatrixEntry(scoring.pair, 0, 1);
  for (int a = 0; a < 26; ++a) {
    if (scoring.fromLeft[static_cast<std::size_t>(a)] != scoring.fromLeft[0]) return false;
    for (int b = 0; b < 26; ++b) {
      const bool equal = a == b && !MismatchesItself(scoring, a);
      if (MatrixEntry(scoring.pair, a, b) != (equal ? match : mismatch)) return false;
    }
  }
  return true;
}

}  // namespace

void RequireBandedLength(std::size_t n) {
  if (n > kMaxBandedLength) throw std::bad_alloc();
}

std::size_t BandDataBytes(std::size_t n, std::int32_t height) {
  const std::size_t entries =
      TotalBytes({BufferCount(kColumnArrays, ColumnEntries(n, height)), kSymbolCount * kSymbolCount + kSymbolCount});
  return RequireInt32BufferBytes(entries, {});
}

BandData PrepareBandData(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t height,
                         int threads) {
  const auto n = static_cast<std::int32_t>(sequence.size());
  BandData data;
  data.pair.assign(scoring.pair.begin(), scoring.pair.end());
  // The columns beyond the sequence's ends stay zero.
  data.columnCode.resize(ColumnEntries(sequence.size(), height));
  const bool equality = ScoresByEquality(scoring);
  if (!equality) data.columnLeft.resize(data.columnCode.size());
  data.fromAbove.assign(scoring.fromAbove.begin(), scoring.fromAbove.end());

  BandInput& in = data.input;
  in.n = n;
  in.height = height;
  in.maxDistance = scoring.maxDistance < n ? scoring.maxDistance : n;
  in.freshStartFactor = scoring.freshStartFactor;
  in.equalityScores = equality;
  in.left = scoring.fromLeft[0];
  in.match = MatrixEntry(scoring.pair, 0, 0);
  in.mismatch = MatrixEntry(scoring.pair, 0, 1);
  // Each letter's column code and left gap score, worked out once rather
  // than for each of a genome's columns, by code + 1 (letters have codes 0
  // to 25).
  std::array<std::int32_t, 32> codeOf{};
  std::array<std::int32_t, 32> leftOf{};
  for (int code = 0; code < 26; ++code) {
    const auto letter = static_cast<std::size_t>(code + 1);
    codeOf[letter] = equality && MismatchesItself(scoring, code) ? kCodeOfNoRow : code;
    leftOf[letter] = scoring.fromLeft[static_cast<std::size_t>(code)];
  }
  // A genome's columns are many megabytes of fresh memory: each thread
  // writes a share.
  const std::int64_t pieces = std::clamp<std::int64_t>(n / kLeastColumnsPerThread, 1, std::max(threads, 1));
  const auto bound = [&](std::int64_t piece) { return static_cast<std::int32_t>(1 + (n - 1) * piece / pieces); };
  RunTasks(static_cast<std::size_t>(pieces), static_cast<int>(pieces), [&](std::size_t task) {
    const auto piece = static_cast<std::int64_t>(task);
    for (std::int32_t j = bound(piece); j < bound(piece + 1); ++j) {
      const auto letter = static_cast<std::size_t>(ResidueCode(sequence[static_cast<std::size_t>(j)]) + 1);
      const auto column = static_cast<std::size_t>(in.ColumnIndex(j));
      data.columnCode[column] = codeOf[letter];
      if (!equality) data.columnLeft[column] = leftOf[letter];
    }
  });
  in.pair = data.pair.data();
  in.columnCode = data.columnCode.data();
  in.columnLeft = data.columnLeft.data();
  in.sequence = sequence.data();
  in.fromAbove = data.fromAbove.data();
  return data;
}

}  // namespace mirel::fast
