/*
 * Finds the best-scoring repeat region by sweeping the table in bands. ObtainRegionSearchWork does
 * the limit check and the set-up, and FindRepeatRegion then runs the region kernel over that work
 * and folds the rows' best cells into one result.
 */
#include "FastRegionSearch.h"

#include "engine/fast/BandSetUp.h"

namespace mirel::fast {

RegionSearchWork ObtainRegionSearchWork(const WorkSequence& sequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options) {
  // The straightforward layout's two arrays of two rows each.
  RequireInt32BufferBytes(BufferCount(2, static_cast<std::size_t>(RowWidth(sequence.size(), scoring))), limits);

  BandSetUp setUp = SetUpBands(sequence, scoring, options, [](const BandInput& shape, int threads) {
    return SweepStorage::Bytes(shape, threads, true);
  });
  DistanceRow firstRow = FirstTableRow(0, TableWidth(setUp.bands.input), scoring, true);
  SweepStorage storage(setUp.bands.input, setUp.threads, true);
  // The first row and the storage are built from setUp.bands.input before this move. The bands
  // must be moved and not copied, because input points into their arrays and a copy would still
  // point at the originals.
  return RegionSearchWork{setUp.kernels, setUp.threads, std::move(setUp.bands), std::move(firstRow),
                          std::move(storage)};
}

RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  RegionSearchResult best;
  SweepTable(TableSweep{in, work.storage, work.kernels.region, work.threads, work.firstRow, best.score, true, 100, {},
                        [&](std::int32_t, const BandBest& found) {
                          for (std::int32_t r = 0; r < in.height; ++r) {
                            // Strictly greater, so on equal scores the cell handled first stays.
                            if (found.score[r] > best.score)
                              best = RegionSearchResult{{found.start[r], found.column[r]}, found.score[r]};
                          }
                        }},
             progress);
  return best;
}

}  // namespace mirel::fast
