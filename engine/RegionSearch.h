#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ProgressSink.h"
#include "ScoringScheme.h"
#include "WorkBuffers.h"

namespace mirel {

// The repeat region is positions start + 1 to end of the work sequence; it
// is empty when start == end (then both are 0).
struct RepeatRegion {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const RepeatRegion&, const RepeatRegion&) = default;
};

struct RegionSearchResult {
  RepeatRegion region;
  std::int32_t score = 0;  // of the best cell; 0 when no cell scored above 0
};

// Two table rows of n cells each, previous then current, for the scores and
// for the start values of the best paths into the cells.
struct RegionSearchRows {
  Int32Buffer score;
  Int32Buffer start;
};

// Obtains the rows for a work sequence of length n and writes their contents
// before row 1. Throws std::bad_alloc when they cannot be obtained.
RegionSearchRows ObtainRegionSearchRows(std::size_t n, std::int32_t granularity, const RunLimits& limits);

// Stage 1: the best local self-alignment above the main diagonal; its path's
// start value and column bound the region. Ties go to the first cell in
// row-major order.
RegionSearchResult FindRepeatRegion(std::string_view workSequence, const ScoringScheme& scoring, RegionSearchRows& rows,
                                    ProgressMeter& progress);

// "0" followed by positions start + 1 to end of the work sequence.
std::string ExtractRegion(std::string_view workSequence, RepeatRegion region);

}  // namespace mirel
