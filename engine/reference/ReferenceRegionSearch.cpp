#include "ReferenceRegionSearch.h"

#include <utility>

#include "engine/AlignmentCommon.h"
#include "engine/Int32Wrap.h"

namespace mirel::reference {

RegionSearchRows ObtainRegionSearchRows(std::size_t n, std::int32_t granularity, const RunLimits& limits) {
  const std::size_t count = BufferCount(2, n);
  const std::size_t rowBytes = RequireInt32BufferBytes(count, limits);
  EnsureMemoryAvailable(TotalBytes({rowBytes, rowBytes}));
  RegionSearchRows rows{ObtainInt32Buffer(count, limits), ObtainInt32Buffer(count, limits)};
  // Row 0 holds column * G: a path may come out of it at any column.
  for (std::size_t j = 1; j < n; ++j) rows.score[j] = WrapMul(static_cast<std::int32_t>(j), granularity);
  rows.score[0] = kBarrierScore;
  for (std::size_t j = 0; j < n; ++j) rows.start[j] = 1;
  return rows;
}

RegionSearchResult FindRepeatRegion(std::string_view workSequence, const ScoringScheme& scoring,
                                    RegionSearchRows& rows, ProgressMeter& progress) {
  const char* const s = workSequence.data();
  const auto n = static_cast<std::int32_t>(workSequence.size());
  const std::int32_t g = scoring.granularity;
  const std::int32_t twoG = WrapMul(2, g);

  std::int32_t* prevScore = rows.score.get();
  std::int32_t* curScore = prevScore + n;
  std::int32_t* prevStart = rows.start.get();
  std::int32_t* curStart = prevStart + n;

  std::int32_t bestScore = 0;
  std::int32_t bestStart = 0;
  std::int32_t bestColumn = 0;

  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 100, n));
    curScore[i] = kBarrierScore;
    curStart[i] = i;

    const std::int32_t* pairRow = scoring.PairRow(s[i]);
    const std::int32_t upMinusG = WrapSub(scoring.GapUp(s[i]), g);
    for (std::int32_t j = i + 1; j < n; ++j) {
      const std::int32_t fresh = WrapMul(twoG, j - i);
      const std::int32_t diagonal = WrapAdd(prevScore[j - 1], pairRow[ResidueCode(s[j])]);
      const std::int32_t fromAbove = WrapAdd(prevScore[j], upMinusG);
      const std::int32_t fromLeft = WrapAdd(WrapAdd(curScore[j - 1], scoring.GapLeft(s[j])), g);

      // Strict comparisons: among equals the diagonal beats a fresh start,
      // either beats a move from above, and that beats a move from the left.
      std::int32_t score = diagonal;
      std::int32_t start = prevStart[j - 1];
      if (fresh > score) {
        score = fresh;
        start = i;
      }
      if (fromAbove > score) {
        score = fromAbove;
        start = prevStart[j];
      }
      if (fromLeft > score) {
        score = fromLeft;
        start = curStart[j - 1];
      }

      curScore[j] = score;
      curStart[j] = start;
      if (score > bestScore) {
        bestScore = score;
        bestStart = start;
        bestColumn = j;
      }
    }
    // Row i becomes the previous row; columns left of i are never read again.
    std::swap(prevScore, curScore);
    std::swap(prevStart, curStart);
  }
  return RegionSearchResult{RepeatRegion{bestStart, bestColumn}, bestScore};
}

}  // namespace mirel::reference
