#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Recurrence.h"
#include "mirel/Analysis.h"

namespace mirel {

// Follows the recorded moves back from the best cell to the cell where the
// path began (move 0) and returns the path in forward order. moveAt(row,
// column) gives a cell's move; traceback and path are the run's lists, with
// room reserved for 2n cells.
template <class MoveAt>
TracePath TraceBack(TraceCell best, const MoveAt& moveAt, std::vector<TraceCell>& traceback, TracePath& path) {
  TraceCell cell = best;
  traceback.assign(1, cell);
  for (;;) {
    const std::int32_t move = moveAt(cell.row, cell.column);
    if (move == kDiagonal) cell = TraceCell{cell.row - 1, cell.column - 1};
    else if (move == kFromAbove) cell = TraceCell{cell.row - 1, cell.column};
    else if (move == kFromLeft) cell = TraceCell{cell.row, cell.column - 1};
    else break;
    traceback.push_back(cell);
  }
  path.assign(traceback.rbegin(), traceback.rend());
  return std::move(path);
}

}  // namespace mirel
