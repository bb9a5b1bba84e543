#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace mirel {

// Steps first to last of a run of scores, and what they add up to.
struct ScorePiece {
  std::size_t first = 0;
  std::size_t last = 0;
  std::int64_t score = 0;
};

// The running sum of the steps' scores cut wherever it falls back to where
// the current piece began, or more than xDrop below the highest it has
// reached since: each piece runs from the step that first raises it to the
// step where it is highest. With no xDrop the highest-scoring piece is the
// highest-scoring run of steps.
std::vector<ScorePiece> ScorePieces(const std::vector<std::int64_t>& steps,
                                    std::int64_t xDrop = std::numeric_limits<std::int64_t>::max());

// The highest-scoring of the pieces, the first of equal ones; nothing (a
// score of 0) when no step raises the sum.
ScorePiece HighestPiece(const std::vector<ScorePiece>& pieces);

}  // namespace mirel
