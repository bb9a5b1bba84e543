/*
 * Settles the kernels and the thread count for a banded table first, because the memory estimate
 * needs the band height and the threads, and fills the band arrays only once that estimate has
 * been checked.
 */
#include "BandSetUp.h"

#include <algorithm>

#include "engine/core/WorkBuffers.h"
#include "engine/fast/KernelDispatch.h"
#include "engine/fast/Wavefront.h"

namespace mirel::fast {

BandSetUp SetUpBands(const WorkSequence& sequence, const ScoringScheme& scoring, const EngineOptions& options,
                     const TableWorkBytes& workBytes) {
  const std::size_t n = sequence.size();
  RequireBandedLength(n);
  const BandKernels kernels = KernelsFor(options.simd);
  const int threads = WavefrontThreads(options.threads, TableCells(n, scoring));
  BandInput shape;
  // Fits in 32 bits, since RequireBandedLength has thrown for longer sequences.
  shape.n = static_cast<std::int32_t>(n);
  shape.height = kernels.height;
  shape.maxDistance = std::min<std::int32_t>(scoring.maxDistance, shape.n);
  EnsureMemoryAvailable(TotalBytes({BandDataBytes(n, kernels.height), workBytes(shape, threads)}));
  BandData bands = PrepareBandData(sequence, scoring, kernels.height, threads);
  bands.input.cancel = options.cancel;
  return BandSetUp{kernels, threads, std::move(bands)};
}

double TableCells(std::size_t n, const ScoringScheme& scoring) {
  const auto length = static_cast<double>(n);
  // Without a tighter distance limit, half the square is counted: 500,000 cells for n = 1000, but
  // 100,000 with a limit of 100.
  return length * std::min(length / 2, static_cast<double>(scoring.maxDistance));
}

}  // namespace mirel::fast
