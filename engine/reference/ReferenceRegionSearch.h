#pragma once

#include <cstdint>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkBuffers.h"
#include "engine/core/WorkSequence.h"

// The straightforward region search, one cell at a time in row-major order.
// It is the reference that the fast engine must match exactly.
namespace mirel::reference {

// Two table rows, previous then current, for the scores and for the start
// values of the best paths into the cells; a row holds its cells by their
// distance from the diagonal, up to the distance limit.
struct RegionSearchRows {
  std::int32_t width = 0;
  Int32Buffer score;
  Int32Buffer start;
};

// Obtains the rows for a work sequence of size n and writes their contents
// before row 1. Throws std::bad_alloc when they cannot be obtained.
RegionSearchRows ObtainRegionSearchRows(std::size_t n, const ScoringScheme& scoring, const RunLimits& limits);

// Stage 1: the best local self-alignment above the main diagonal; its path's
// start value and column bound the region. Ties go to the first cell in
// row-major order.
RegionSearchResult FindRepeatRegion(const WorkSequence& sequence, const ScoringScheme& scoring,
                                    RegionSearchRows& rows, ProgressMeter& progress);

}  // namespace mirel::reference
