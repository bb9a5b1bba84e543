#pragma once

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

// The two stages as a run performs them, on the engine that the options
// choose: each obtains its memory (std::bad_alloc when it cannot be had,
// before anything is reported), announces itself and runs. The memory is
// released on return.
namespace mirel {

RegionSearchResult RunRegionSearch(const WorkSequence& sequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress, const EngineOptions& engine);

TracePath RunUnitAlignment(const WorkSequence& region, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress, const EngineOptions& engine);

}  // namespace mirel
