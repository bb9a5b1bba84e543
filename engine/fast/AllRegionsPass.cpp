/*
 * Sets up the bands, sweeps the table once, and then lets a tree of sequence parts be searched
 * from what that sweep recorded. The order is fixed: the sweep's result builds the stretch tables,
 * and the tree search calls back into those tables to search a node or release an index. Sweep and
 * tables share one input, kernel and floor, so both judge cells by the same threshold.
 */
#include "AllRegionsPass.h"

#include <algorithm>

#include "engine/core/RegionTree.h"
#include "engine/core/WorkBuffers.h"
#include "engine/fast/BandSetUp.h"
#include "engine/fast/StretchTables.h"
#include "engine/fast/WholeTableSweep.h"

namespace mirel::fast {
namespace {

// Checks the memory that the whole sweep takes before obtaining any.
BandSetUp SetUpOnePass(const WorkSequence& sequence, const ScoringScheme& scoring, const RunLimits& limits,
                       const EngineOptions& engine) {
  const auto width = static_cast<std::size_t>(RowWidth(sequence.size(), scoring));
  RequireInt32BufferBytes(BufferCount(2, width), limits);
  return SetUpBands(sequence, scoring, engine, [&](const BandInput& shape, int threads) {
    return WholeTableSweepBytes(shape, threads, width);
  });
}

}  // namespace

std::vector<RegionSearchResult> FindAllRegionsInOnePass(const WorkSequence& sequence, const ScoringScheme& scoring,
                                                        std::int32_t minScore, const RunLimits& limits,
                                                        ProgressMeter& progress, const EngineOptions& engine) {
  const BandSetUp setUp = SetUpOnePass(sequence, scoring, limits, engine);
  const BandInput& in = setUp.bands.input;
  const BandKernel kernel = setUp.kernels.region;
  // Keeping a region asks for a score of at least minScore, and of at least 1.
  const std::int32_t floor = std::max(minScore, 1) - 1;
  // The kernel keeps only scores strictly above the floor: minScore 5 gives floor 4, so 5 is the
  // lowest score recorded, while minScore 0 or −3 gives floor 0.
  WholeTableSweep sweep(in, kernel, scoring, floor);

  AnnounceRegionSearch(progress);
  StretchTables parts(in, kernel, scoring, floor, sweep.Run(setUp.threads, progress));
  return SearchRegionTree(
      in.n - 1, minScore,
      [&](const RegionTreeNode& node) {
        const Cell best = parts.Search(node);
        // A part with no cell found yields a default result instead of a region built from an
        // unset cell.
        return best.Found() ? RegionSearchResult{{best.start, best.column}, best.score} : RegionSearchResult{};
      },
      [&](std::int32_t index) { parts.Release(index); }, setUp.threads);
}

}  // namespace mirel::fast
