#pragma once

#include <cstdint>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkBuffers.h"
#include "engine/core/WorkSequence.h"
#include "engine/fast/BandData.h"
#include "engine/fast/TableSweep.h"

// The region search in vectorised bands on several threads, with the same
// results and progress as the straightforward one.
namespace mirel::fast {

struct RegionSearchWork {
  BandKernels kernels;
  int threads;
  BandData bands;
  DistanceRow firstRow;
  SweepStorage storage;
};

// Obtains what the search of a work sequence needs. Throws std::bad_alloc
// when the straightforward search's rows would exceed the limits or when the
// memory cannot be had.
RegionSearchWork ObtainRegionSearchWork(const WorkSequence& sequence, const ScoringScheme& scoring,
                                        const RunLimits& limits, const EngineOptions& options);

// Rows are reported once all their cells are done, on the calling thread.
RegionSearchResult FindRepeatRegion(RegionSearchWork& work, ProgressMeter& progress);

}  // namespace mirel::fast
