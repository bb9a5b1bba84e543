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
// table and work local to each region:
//  - The sweep records each column's best cell beating the floor that
//    keeping a region asks for, and every so many rows a row of the table.
//  - A part is the cells of its table's rows and columns. The part before a
//    region is a prefix of its parent's table, so its best cell is the best
//    of its parent's column bests up to its last column.
//  - The part after a region has a table of its own from the region's end
//    on; it is swept beside its parent's until the two agree on a whole row,
//    scores and start values alike, and from that row on the two are the
//    same. Its own column bests cover the columns that its own rows reach;
//    beyond them it has its parent's.
// Progress: the sweep of the whole table, as stage 1. Throws std::bad_alloc
// when the memory cannot be had.
std::vector<RegionSearchResult> FindAllRegionsInOnePass(const WorkSequence& sequence, const ScoringScheme& scoring,
                                                        std::int32_t minScore, const RunLimits& limits,
                                                        ProgressMeter& progress, const EngineOptions& engine);

}  // namespace mirel::fast
