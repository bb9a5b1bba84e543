#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ProgressMeter.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkBuffers.h"
#include "engine/core/WorkSequence.h"

// The straightforward unit alignment with full score and move tables. It is
// the reference that the fast engine must match exactly.
namespace mirel::reference {

// Score and move tables of n rows, each holding its cells by their distance
// from the diagonal up to the distance limit (n cells a row without one),
// and room for the traceback and its reversal (2n cells each).
struct UnitAlignmentTables {
  std::size_t n = 0;
  std::int32_t width = 0;
  Int32Buffer score;
  Int32Buffer move;
  std::vector<TraceCell> traceback;
  TracePath path;  // the traceback reversed

  std::size_t At(std::int32_t row, std::int32_t column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column - row);
  }
};

// Obtains the tables for a region work sequence of size n and writes row 0
// and the diagonal. Throws std::bad_alloc when they cannot be obtained.
UnitAlignmentTables ObtainUnitAlignmentTables(std::size_t n, const ScoringScheme& scoring, const RunLimits& limits);

// Stage 2: fills the tables, finds the first cell in row-major order with the
// highest score (negative scores included) and traces the path back from it.
TracePath AlignUnits(const WorkSequence& region, const ScoringScheme& scoring, UnitAlignmentTables& tables,
                     ProgressMeter& progress);

}  // namespace mirel::reference
