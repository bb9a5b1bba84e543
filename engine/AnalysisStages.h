#pragma once

#include <string_view>

#include "ProgressSink.h"
#include "RegionSearch.h"
#include "ScoringScheme.h"
#include "UnitAlignment.h"
#include "WorkBuffers.h"
#include "fast/EngineOptions.h"

namespace mirel {

// Stage 1 as a run performs it: obtains its memory (std::bad_alloc when it
// cannot be had, before anything is reported), announces the stage and
// searches the whole work sequence. The memory is released on return.
RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress);

// Stage 2 as a run performs it, on the region's work sequence: obtains its
// memory (std::bad_alloc when it cannot be had), announces the stage, aligns
// and traces the path back. The memory is released on return.
TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress);

// The same, with a choice of instruction set and threads; the results do not
// depend on it.
RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress, const fast::EngineOptions& options);
TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress, const fast::EngineOptions& options);

}  // namespace mirel
