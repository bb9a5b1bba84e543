#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Recurrence.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel {

// What each move of a path of a table over the sequence adds to the score,
// as the recurrence computes it: entry k for the move into path[k + 1].
inline std::vector<std::int64_t> MoveScores(const TracePath& path, const WorkSequence& sequence,
                                            const ScoringScheme& scoring) {
  std::vector<std::int64_t> scores;
  scores.reserve(path.size());
  for (std::size_t k = 1; k < path.size(); ++k) {
    const TraceCell cell = path[k];
    const char a = sequence[static_cast<std::size_t>(cell.row)];
    const char b = sequence[static_cast<std::size_t>(cell.column)];
    if (cell.row != path[k - 1].row && cell.column != path[k - 1].column)
      scores.push_back(scoring.PairRow(a)[ResidueCode(b)]);
    else if (cell.row != path[k - 1].row)
      scores.push_back(scoring.FromAbove(a));
    else
      scores.push_back(scoring.FromLeft(b));
  }
  return scores;
}

// The score of a path's last cell: the first cell's own (a row-0 cell, a
// fresh start or the barrier) and what each move adds, wrapping as the
// tables do. For the best path of a table this is the table's best score.
inline std::int32_t PathScore(const TracePath& path, const WorkSequence& sequence, const ScoringScheme& scoring) {
  const TraceCell start = path.front();
  std::int32_t score = start.row == 0                ? RowZeroScore(start.column, scoring.granularity)
                       : start.row == start.column ? kBarrierScore
                                                   : WrapMul(start.column - start.row, scoring.freshStartFactor);
  for (const std::int64_t move : MoveScores(path, sequence, scoring))
    score = WrapAdd(score, static_cast<std::int32_t>(move));
  return score;
}

}  // namespace mirel
