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
      const Candidates candidates{
          WrapMul(twoG, j - i),                                          // fresh start
          WrapAdd(prevScore[j - 1], pairRow[ResidueCode(s[j])]),         // diagonal
          WrapAdd(prevScore[j], upMinusG),                               // from above
          WrapAdd(WrapAdd(curScore[j - 1], scoring.GapLeft(s[j])), g)};  // from the left
      const Candidates starts{i, prevStart[j - 1], prevStart[j], curStart[j - 1]};
      // A move from above beats a move from the left.
      const Move k = ChooseMove(candidates, kFromAbove, kFromLeft);
      const std::int32_t score = candidates[k];
      const std::int32_t start = starts[k];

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
