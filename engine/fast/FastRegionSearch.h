#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ProgressSink.h"
#include "engine/RegionSearch.h"
#include "engine/ScoringScheme.h"
#include "engine/WorkBuffers.h"
#include "engine/fast/BandData.h"
#include "engine/fast/EngineOptions.h"

// The region search in vectorised bands on several threads, with the same
// results and progress as the straightforward one.
namespace mirel::fast {

struct RegionSearchWork {
  BandKernels kernels;
  int threads;
  BandData bands;
  TableRowData row;
  std::vector<BandBest> bandBest;
};

// Obtains what the search of a work sequence needs. Throws std::bad_alloc
// when the straightforward search's rows would exceed the limits or when the
// memory cannot be had.
RegionSearchWork ObtainRegionSearchWork(std::string_view workSequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options);

// Rows are reported once all their cells are done, on the calling thread.
RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress);

}  // namespace mirel::fast
