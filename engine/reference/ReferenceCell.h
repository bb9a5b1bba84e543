#pragma once

#include <cstdint>

#include "engine/core/Recurrence.h"
#include "engine/core/ScoringScheme.h"
#include "engine/core/WorkSequence.h"

namespace mirel::reference {

// Cell (i, j) of a stage's table, one cell at a time: above holds row i − 1,
// row holds row i up to column j − 1.
template <Stage kStage>
Choice<ScalarOps> ChooseCell(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t i,
                             std::int32_t j, const std::int32_t* above, const std::int32_t* row) {
  const auto candidates = CellCandidates<ScalarOps>(
      FreshStart<ScalarOps>(j - i, scoring.freshStartFactor), above[j - 1],
      scoring.PairRow(sequence[static_cast<std::size_t>(i)])[ResidueCode(sequence[static_cast<std::size_t>(j)])],
      above[j], scoring.FromAbove(sequence[static_cast<std::size_t>(i)]), row[j - 1],
      scoring.FromLeft(sequence[static_cast<std::size_t>(j)]));
  return Choose<ScalarOps, kStage>(candidates);
}

}  // namespace mirel::reference
