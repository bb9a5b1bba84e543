/*
 * Finds the best path with two rolling rows instead of a full table. Each cell inherits, beside
 * its score, the start value of the path that won it, so the region is known without tracing back.
 * Rows must be freshly obtained for each search, because row 2 overwrites the contents of row 0.
 */
#include "ReferenceRegionSearch.h"

#include <utility>

#include "ReferenceCell.h"

namespace mirel::reference {

RegionSearchRows ObtainRegionSearchRows(std::size_t n, const ScoringScheme& scoring, const RunLimits& limits) {
  const std::int32_t width = RowWidth(n, scoring);
  const std::size_t count = BufferCount(2, static_cast<std::size_t>(width));
  const std::size_t rowBytes = RequireInt32BufferBytes(count, limits);
  // Both buffers are counted together before either is obtained.
  EnsureMemoryAvailable(TotalBytes({rowBytes, rowBytes}));
  RegionSearchRows rows{width, ObtainInt32Buffer(count, limits), ObtainInt32Buffer(count, limits)};
  rows.score[0] = kBarrierScore;
  for (std::int32_t d = 1; d < width; ++d) rows.score[static_cast<std::size_t>(d)] = RowZeroScore(d, scoring.granularity);
  for (std::int32_t d = 0; d < width; ++d) rows.start[static_cast<std::size_t>(d)] = kRowZeroStart;
  return rows;
}

RegionSearchResult FindRepeatRegion(const WorkSequence& sequence, const ScoringScheme& scoring,
                                    RegionSearchRows& rows, ProgressMeter& progress) {
  const auto n = static_cast<std::int32_t>(sequence.size());
  const std::int32_t width = rows.width;

  std::int32_t* prevScore = rows.score.get();
  std::int32_t* curScore = prevScore + width;
  std::int32_t* prevStart = rows.start.get();
  std::int32_t* curStart = prevStart + width;

  RegionSearchResult best;
  for (std::int32_t i = 1; i < n; ++i) {
    progress.Report(RowPercent(i, 100, n));
    curScore[0] = kBarrierScore;
    curStart[0] = i;
    // Row i ends at distance n - 1 - i and reads at most one further in the row above, which that
    // row has filled: with n = 5, row 2 ends at d = 2 and reads up to d = 3, the last cell of row
    // 1.
    for (std::int32_t d = 1; d < width && i + d < n; ++d) {
      const auto choice = ChooseCell<Stage::RegionSearch>(sequence, scoring, i, d, prevScore, curScore);
      curScore[d] = choice.score;
      // The cell above the row's last cell lies beyond the limit: its move
      // never wins.
      const std::int32_t startAbove = d + 1 < width ? prevStart[d + 1] : 0;
      curStart[d] = ByWinningMove<ScalarOps, Stage::RegionSearch>(choice, i, prevStart[d], startAbove, curStart[d - 1]);
      if (choice.score > best.score) best = RegionSearchResult{{curStart[d], i + d}, choice.score};
    }
    // Row i becomes the previous row.
    std::swap(prevScore, curScore);
    std::swap(prevStart, curStart);
  }
  return best;
}

}  // namespace mirel::reference
