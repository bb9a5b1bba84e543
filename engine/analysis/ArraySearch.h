#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel {

// Every tandem array of a work sequence, each reported as one array with its
// own edges. The regions of the search for every repeat (see
// AllRegionsSearch.h) are taken in order, each aligned against itself into
// units and given a consensus (see engine/description/); then the letters
// around it are aligned locally with copies of the consensus, within the
// space between its neighbours, and where that alignment begins and ends
// are the array's edges (ArrayExtent.h), which may lie outside the region:
// its first residue included. An array that differs from its region is
// aligned into units again; its score is its own best self-alignment, and
// it is kept when that reaches minScore. What the array leaves of its region
// on either side (flank, or another array that the region ran on into) is
// searched like any other part, in the same way. Arrays come in the
// sequence's positions, sorted, never overlapping.
// Throws std::bad_alloc when the memory of a stage cannot be obtained.
std::vector<FoundRepeat> FindArrays(const WorkSequence& sequence, const ScoringScheme& scoring,
                                    std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                    const EngineOptions& engine);

}  // namespace mirel
