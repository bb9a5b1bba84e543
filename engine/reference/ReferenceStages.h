#pragma once

#include <string_view>

#include "engine/ProgressSink.h"
#include "engine/RegionSearch.h"
#include "engine/ScoringScheme.h"
#include "engine/UnitAlignment.h"
#include "engine/WorkBuffers.h"

// Both stages as a run performs them, on the straightforward engine: the
// counterparts of RunRegionSearch and RunUnitAlignment, for comparison.
namespace mirel::reference {

RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress);

TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress);

}  // namespace mirel::reference
