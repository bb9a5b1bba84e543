#include "ReferenceRegionSearch.h"

#include <utility>

#include "ReferenceCell.h"

namespace mirel::reference {

RegionSearchRows ObtainRegionSearchRows(std::size_t n, std::int32_t granularity, const RunLimits& limits) {
  const std::size_t count = BufferCount(2, n);
  const std::size_t rowBytes = RequireInt32BufferBytes(count, limits);
  EnsureMemoryAvailable(TotalBytes({rowBytes, rowBytes}));
  RegionSearchRows rows{ObtainInt32Buffer(count, limits), ObtainInt32Buffer(count, limits)};
  for (std::size_t j = 1; j < n; ++j) rows.score[j] = RowZeroScore(static_cast<std::int32_t>(j), granularity);
  rows.score[0] = kBarrierScore;
  for (std::size_t j = 0; j < n; ++j) rows.start[j] = kRowZeroStart;
  return rows;
}

RegionSearchResult FindRepeatRegion(const WorkSequence& sequence, const ScoringScheme& scoring,
                                    RegionSearchRows& rows, ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(sequence.size());

  std::int32_t* prevScore = rows.score.get();
  std::int32_t* curScore = prevScore + n;
  std::int32_t* prevStart = rows.start.get();
  std::int32_t* curStart = prevStart + n;

  RegionSearchResult best;
  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 100, n));
    curScore[i] = kBarrierScore;
    curStart[i] = i;

    for (std::int32_t j = i + 1; j < n; ++j) {
      const auto choice = ChooseCell<Stage::RegionSearch>(sequence, scoring, i, j, prevScore, curScore);
      curScore[j] = choice.score;
      curStart[j] = ByWinningMove<ScalarOps, Stage::RegionSearch>(choice, i, prevStart[j - 1], prevStart[j],
                                                                   curStart[j - 1]);
      if (choice.score > best.score) best = RegionSearchResult{{curStart[j], j}, choice.score};
    }
    // Row i becomes the previous row; columns left of i are never read again.
    std::swap(prevScore, curScore);
    std::swap(prevStart, curStart);
  }
  return best;
}

}  // namespace mirel::reference
