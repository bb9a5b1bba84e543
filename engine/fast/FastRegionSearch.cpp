#include "FastRegionSearch.h"

#include "engine/fast/KernelDispatch.h"
#include "engine/fast/Wavefront.h"

namespace mirel::fast {

RegionSearchWork ObtainRegionSearchWork(const WorkSequence& sequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options) {
  const std::size_t n = sequence.size();
  // The straightforward layout's two arrays of 2n integers each.
  RequireInt32BufferBytes(BufferCount(2, n), limits);

  RequireBandedLength(n);
  const BandKernels kernels = KernelsFor(options.simd);
  const auto bands = static_cast<std::size_t>(BandCount(static_cast<std::int32_t>(n), kernels.height));
  EnsureMemoryAvailable(TotalBytes({BandDataBytes(n, kernels.height), TableRowBytes(n, kernels.height, true),
                                    BufferCount(bands, sizeof(BandBest))}));
  const double cells = static_cast<double>(n) * static_cast<double>(n) / 2;
  return RegionSearchWork{kernels, WavefrontThreads(options.threads, cells),
                          PrepareBandData(sequence, scoring, kernels.height),
                          PrepareTableRow(n, kernels.height, scoring.granularity, true),
                          std::vector<BandBest>(bands)};
}

RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  RegionSearchResult best;
  SweepBands(
      in, work.threads, work.bandBest, best.score, 100, progress,
      [&](std::int32_t band, std::int32_t floor, BandSync& sync, BandBest& found) {
        work.kernels.region(in, BandFirstRow(band, in.height), work.row.row, floor, sync, found);
      },
      [&](std::int32_t, const BandBest& found) {
        for (std::int32_t r = 0; r < in.height; ++r) {
          if (found.score[r] > best.score) best = RegionSearchResult{{found.start[r], found.column[r]}, found.score[r]};
        }
      });
  return best;
}

}  // namespace mirel::fast
