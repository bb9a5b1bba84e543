/*
 * Follows the running sum in one pass, with base as the sum at the last cut and peak as the
 * highest since.
 */
#include "ScorePieces.h"

namespace mirel {

std::vector<ScorePiece> ScorePieces(const std::vector<std::int64_t>& steps, std::int64_t xDrop) {
  std::vector<ScorePiece> pieces;
  std::int64_t sum = 0;
  std::int64_t base = 0;  // the sum just before the piece's first step
  std::int64_t peak = 0;
  ScorePiece piece;
  bool open = false;
  const auto close = [&] {
    if (open) pieces.push_back({piece.first, piece.last, peak - base});
    open = false;
  };
  for (std::size_t k = 0; k < steps.size(); ++k) {
    sum += steps[k];
    if (sum > peak) {
      if (!open) piece.first = k;
      open = true;
      peak = sum;
      piece.last = k;
    } else if (sum <= base || peak - sum > xDrop) {
      close();
      // Restarting both here lets the next rise open a new piece. Steps 2, 2, -5, 2 without an
      // xDrop give steps 0 to 1 with score 4, a cut at sum -1, then step 3 with score 2.
      base = peak = sum;
    }
  }
  close();
  return pieces;
}

ScorePiece HighestPiece(const std::vector<ScorePiece>& pieces) {
  ScorePiece best;
  for (const ScorePiece& piece : pieces)
    if (piece.score > best.score) best = piece;
  return best;
}

}  // namespace mirel
