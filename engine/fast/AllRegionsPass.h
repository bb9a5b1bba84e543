#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel::fast {

// Every repeat, with the same regions and scores as searching the whole work
// sequence, then the part before and the part after each region kept, and so
// on, each part afresh (see FindAllRegions), but in one sweep of the whole
// table (fast/WholeTableSweep.h), which records each column's best cell
// beating the floor that keeping a region asks for and every so many rows a
// row of the table, and work local to each region (fast/StretchTables.h).
// Progress: the sweep of the whole table, as stage 1. Throws std::bad_alloc
// when the memory cannot be had.
std::vector<RegionSearchResult> FindAllRegionsInOnePass(const WorkSequence& sequence, const ScoringScheme& scoring,
                                                        std::int32_t minScore, const RunLimits& limits,
                                                        ProgressMeter& progress, const EngineOptions& engine);

}  // namespace mirel::fast
