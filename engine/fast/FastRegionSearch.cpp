#include "FastRegionSearch.h"

#include <algorithm>

#include "engine/fast/Wavefront.h"

namespace mirel::fast {

RegionSearchWork ObtainRegionSearchWork(std::string_view workSequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options) {
  const std::size_t n = workSequence.size();
  // The straightforward layout's two arrays of 2n integers each.
  RequireInt32BufferBytes(BufferCount(2, n), limits);

  RequireBandedLength(n);
  const BandKernels kernels = KernelsFor(options.simd);
  const auto bands = static_cast<std::size_t>(BandCount(static_cast<std::int32_t>(n), kernels.height));
  EnsureMemoryAvailable(TotalBytes({BandDataBytes(n, kernels.height), TableRowBytes(n, kernels.height, true),
                                    BufferCount(bands, sizeof(BandBest))}));
  const double cells = static_cast<double>(n) * static_cast<double>(n) / 2;
  return RegionSearchWork{kernels, WavefrontThreads(options.threads, cells),
                          PrepareBandData(workSequence, scoring, kernels.height),
                          PrepareTableRow(n, kernels.height, scoring.granularity, true),
                          std::vector<BandBest>(bands)};
}

RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  const std::int32_t n = in.n;
  const std::int32_t height = in.height;
  const std::int32_t bandCount = BandCount(n, height);

  RegionSearchResult best;
  std::int32_t nextRow = 1;
  const auto reportRowsUpTo = [&](std::int32_t lastRow) {
    for (; nextRow <= lastRow; ++nextRow) progress.Report(RowPercent(nextRow, 100, n));
  };
  // A floor for each worker: the best score of the bands that it has done,
  // all of them above the band that it runs next.
  std::vector<std::int32_t> floors(static_cast<std::size_t>(work.threads), best.score);
  std::int32_t mergedBands = 0;

  RunWavefront(
      bandCount, work.threads,
      [&](std::int32_t band, int worker, BandSync& sync) {
        BandBest& found = work.bandBest[static_cast<std::size_t>(band)];
        std::int32_t& floor = floors[static_cast<std::size_t>(worker)];
        work.kernels.region(in, BandFirstRow(band, height), work.row.row, floor, sync, found);
        floor = std::max(floor, *std::max_element(found.score, found.score + height));
      },
      [&](std::int32_t finishedBands) {
        // Rows in order, so that the first of equal best cells wins.
        for (; mergedBands < finishedBands; ++mergedBands) {
          const BandBest& found = work.bandBest[static_cast<std::size_t>(mergedBands)];
          const std::int32_t firstRow = BandFirstRow(mergedBands, height);
          for (std::int32_t r = 0; r < height; ++r) {
            if (found.score[r] > best.score) best = RegionSearchResult{{found.start[r], found.column[r]}, found.score[r]};
          }
          reportRowsUpTo(std::min(firstRow + height - 1, n - 1));
        }
      });
  reportRowsUpTo(n - 1);
  return best;
}

}  // namespace mirel::fast
