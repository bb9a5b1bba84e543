#pragma once

#include <cstdint>

#include "engine/core/Recurrence.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"

namespace mirel::reference {

// Cell (i, i + d) of a stage's table, one cell at a time, from rows that
// hold their cells by distance: above holds row i − 1, row holds row i up to
// distance d − 1.
template <Stage kStage>
Choice<ScalarOps> ChooseCell(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t i,
                             std::int32_t d, const std::int32_t* above, const std::int32_t* row) {
  const bool atLimit = d == scoring.maxDistance;
  const char rowResidue = sequence[static_cast<std::size_t>(i)];
  const char columnResidue = sequence[static_cast<std::size_t>(i + d)];
  Candidates<ScalarOps> candidates = CellCandidates<ScalarOps>(
      FreshStart<ScalarOps>(d, scoring.freshStartFactor), above[d], scoring.PairRow(rowResidue)[ResidueCode(columnResidue)],
      atLimit ? 0 : above[d + 1], scoring.FromAbove(rowResidue), row[d - 1], scoring.FromLeft(columnResidue));
  candidates.fromAbove = BeyondTheLimit<ScalarOps>(atLimit, candidates.fromAbove);
  return Choose<ScalarOps, kStage>(candidates);
}

}  // namespace mirel::reference
