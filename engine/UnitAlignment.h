#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ProgressSink.h"
#include "ScoringScheme.h"
#include "WorkBuffers.h"

namespace mirel {

struct TraceCell {
  std::int32_t row;
  std::int32_t column;
  friend bool operator==(const TraceCell&, const TraceCell&) = default;
};

// The best path of the unit alignment in forward order: the first cell is
// where the path began, the last is the best cell. Never empty.
using TracePath = std::vector<TraceCell>;

// Full score and move tables of n by n cells (row-major), and room for the
// traceback and its reversal (2n cells each).
struct UnitAlignmentTables {
  std::size_t n = 0;
  Int32Buffer score;
  Int32Buffer move;
  std::vector<TraceCell> traceback;
  TracePath path;  // the traceback reversed
};

// Obtains the tables for a region work sequence of length n and writes row 0
// and the diagonal. Throws std::bad_alloc when they cannot be obtained.
UnitAlignmentTables ObtainUnitAlignmentTables(std::size_t n, std::int32_t granularity, const RunLimits& limits);

// Stage 2: fills the tables, finds the first cell in row-major order with the
// highest score (negative scores included) and traces the path back from it.
TracePath AlignUnits(std::string_view regionSequence, const ScoringScheme& scoring,
                     UnitAlignmentTables& tables, ProgressMeter& progress);

}  // namespace mirel
