#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel {

// Every repeat, not only the best: stage 1 over the whole work sequence, then
// over the part before and the part after each region kept, and so on. A
// region is kept when it is not empty and its score reaches minScore; a part
// whose best region is not kept is searched no further. The regions come in
// work-sequence positions, sorted and never overlapping. The reference engine
// runs each search as a run's stage 1 does, with its own progress from 0;
// the fast engine finds the same regions in one sweep of the whole table
// (see fast/AllRegionsPass.h), whose progress is stage 1's.
// Throws std::bad_alloc when the memory of a search cannot be obtained.
std::vector<RegionSearchResult> FindAllRegions(const WorkSequence& sequence, const ScoringScheme& scoring,
                                               std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                               const EngineOptions& engine);

}  // namespace mirel
