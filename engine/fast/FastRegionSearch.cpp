#include "FastRegionSearch.h"

#include <algorithm>

#include "engine/fast/KernelDispatch.h"
#include "engine/fast/Wavefront.h"

namespace mirel::fast {

double TableCells(std::size_t n, const ScoringScheme& scoring) {
  const auto length = static_cast<double>(n);
  return length * std::min(length / 2, static_cast<double>(scoring.maxDistance));
}

RegionSearchWork ObtainRegionSearchWork(const WorkSequence& sequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options) {
  const std::size_t n = sequence.size();
  // The straightforward layout's two arrays of two rows each.
  RequireInt32BufferBytes(BufferCount(2, static_cast<std::size_t>(RowWidth(n, scoring))), limits);

  RequireBandedLength(n);
  const BandKernels kernels = KernelsFor(options.simd);
  const int threads = WavefrontThreads(options.threads, TableCells(n, scoring));
  BandInput shape;
  shape.n = static_cast<std::int32_t>(n);
  shape.height = kernels.height;
  shape.maxDistance = std::min<std::int32_t>(scoring.maxDistance, shape.n);
  EnsureMemoryAvailable(
      TotalBytes({BandDataBytes(n, kernels.height), SweepStorage::Bytes(shape, threads, true)}));
  BandData bands = PrepareBandData(sequence, scoring, kernels.height);
  bands.input.cancel = options.cancel;
  DistanceRow firstRow = FirstTableRow(0, TableWidth(bands.input), scoring, true);
  SweepStorage storage(bands.input, threads, true);
  return RegionSearchWork{kernels, threads, std::move(bands), std::move(firstRow), std::move(storage)};
}

RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress) {
  const BandInput& in = work.bands.input;
  RegionSearchResult best;
  SweepTable(TableSweep{in, work.storage, work.kernels.region, work.threads, work.firstRow, best.score, true, 100, {},
                        [&](std::int32_t, const BandBest& found) {
                          for (std::int32_t r = 0; r < in.height; ++r) {
                            if (found.score[r] > best.score)
                              best = RegionSearchResult{{found.start[r], found.column[r]}, found.score[r]};
                          }
                        }},
             progress);
  return best;
}

}  // namespace mirel::fast
