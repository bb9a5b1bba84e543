#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ProgressSink.h"
#include "RegionSearch.h"
#include "ScoringScheme.h"
#include "WorkBuffers.h"
#include "fast/EngineOptions.h"

namespace mirel {

// A repeat region with the stage-1 score of the best cell that bounded it.
struct ScoredRegion {
  RepeatRegion region;
  std::int32_t score = 0;
  friend bool operator==(const ScoredRegion&, const ScoredRegion&) = default;
};

// Every repeat, not only the best: stage 1 over the whole work sequence, then
// over the part before and the part after each region kept, and so on. A
// region is kept when it is not empty and its score reaches minScore; a part
// whose best region is not kept is searched no further. The regions come in
// work-sequence positions, sorted and never overlapping. Each search runs as
// a run's stage 1 does, with its own progress from 0 to the sink.
// Throws std::bad_alloc when the rows of a search cannot be obtained.
std::vector<ScoredRegion> FindAllRegions(std::string_view workSequence, const ScoringScheme& scoring,
                                         std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                         const fast::EngineOptions& engine = {});

}  // namespace mirel
