/*
 * Aligns a stretch of the sequence around the core with copies of the consensus, and widens the
 * stretch until the array found in it ends inside it or at the window's bound. ArrayIn cuts one
 * alignment's step scores into pieces, picks one, trims it and turns its steps back into sequence
 * positions.
 */
#include "ArrayExtent.h"

#include <algorithm>
#include <vector>

#include "ScorePieces.h"
#include "WrapAlignment.h"

namespace mirel {
namespace {

// The highest-scoring piece of the alignment that overlaps the core, in
// sequence positions, drawn in to where its letters agree best.
Span ArrayIn(const CopyAlignment& alignment, std::int32_t from, Span core, std::int64_t xDrop) {
  std::vector<std::int64_t> scores;
  scores.reserve(alignment.steps.size());
  for (const CopyAlignment::Step& step : alignment.steps) scores.push_back(step.score);
  // Each step is one letter, since skipped consensus letters are counted with a letter's step.
  // With from 101 and alignment.first 4, step 0 is position 105.
  const auto position = [&](std::size_t step) {
    return from + static_cast<std::int32_t>(alignment.first + step);
  };
  ScorePiece best;
  for (const ScorePiece& piece : ScorePieces(scores, xDrop))
    if (position(piece.last) >= core.first && position(piece.first) <= core.last && piece.score > best.score)
      best = piece;
  if (best.score == 0) return {};

  std::vector<std::int64_t> agreement;
  for (std::size_t k = best.first; k <= best.last; ++k) {
    const CopyAlignment::Step& step = alignment.steps[k];
    // A matched letter after one skipped consensus letter gives 2 - 5 = -3, so skips weigh on the
    // ends too.
    agreement.push_back((step.matched ? kEdgeMatch : kEdgeEdit) + step.deletions * kEdgeEdit);
  }
  const ScorePiece drawnIn = HighestPiece(ScorePieces(agreement));
  if (drawnIn.score == 0) return {};
  // The trimmed piece counts its steps from best.first, which has to be added back.
  return {position(best.first + drawnIn.first), position(best.first + drawnIn.last)};
}

}  // namespace

Span ArrayExtent(std::string_view residues, Span window, Span core, std::string_view consensus,
                 const ScoringScheme& scoring, std::int64_t xDrop) {
  // A consensus of 20 letters tries margins of 30, 120, 480 and so on. The loop ends at the latest
  // when the stretch fills the window, as neither test of reachesMargin can hold then.
  for (std::int64_t margin = static_cast<std::int64_t>(consensus.size()) + 10;; margin *= 4) {
    const auto from = static_cast<std::int32_t>(std::max<std::int64_t>(window.first, core.first - margin));
    const auto to = static_cast<std::int32_t>(std::min<std::int64_t>(window.last, core.last + margin));
    const CopyAlignment alignment =
        AlignLocally(residues.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)),
                     consensus, scoring);
    const Span array = ArrayIn(alignment, from, core, xDrop);
    const bool reachesMargin = (array.first == from && from > window.first) || (array.last == to && to < window.last);
    if (array.IsEmpty() || !reachesMargin) return array;
  }
}

}  // namespace mirel
