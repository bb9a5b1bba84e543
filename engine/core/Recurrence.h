#pragma once

// The alignment recurrence of both stages, stated once. Both engines build
// their tables from these definitions: the reference engine one cell at a
// time (Ops = ScalarOps), the fast engine a vector of cells at a time (Ops =
// an instruction set's vector operations).
//
// Over a work sequence S, whose position 0 is a placeholder, cell (i, j) with
// 0 < j − i ≤ P (the distance limit, if any) has four candidates, numbered as
// the moves they stand for:
//   0 fresh start    2·G·(j − i)
//   1 diagonal       cell (i−1, j−1) + PairScore(S[i], S[j])
//   2 from above     cell (i−1, j)   + GapScoreUp(S[i])   − G
//   3 from the left  cell (i, j−1)   + GapScoreLeft(S[j]) + G
// and takes the highest; strict comparisons in a stage's order of precedence
// decide which of equal candidates it records. A candidate that would read a
// cell further than P from the diagonal is left out: only the move from
// above, into a cell at distance P. Row 0 holds j·G for j ≤ P; cell (0, 0)
// and every diagonal cell hold the barrier. Scores wrap as two's complement.
//
// The region search also carries the start value of each cell's path: a fresh
// start in row i, and a move out of the diagonal cell of row i, carry i; a
// path out of row 0 carries 1; the other moves carry their source cell's.

#include <cstdint>
#include <limits>

#include "engine/core/Int32Wrap.h"
#include "mirel/Analysis.h"

namespace mirel {

enum Move : std::int32_t { kFreshStart = 0, kDiagonal = 1, kFromAbove = 2, kFromLeft = 3 };

// Score of cell (0, 0) and of every diagonal cell: low enough that no path
// runs through them, high enough that adding a few scores cannot wrap.
inline constexpr std::int32_t kBarrierScore = -5000000;

constexpr std::int32_t RowZeroScore(std::int32_t column, std::int32_t g) { return WrapMul(column, g); }
inline constexpr std::int32_t kRowZeroStart = 1;

// The granularity folded into the gap scores, once per run.
constexpr std::int32_t FoldFromAbove(std::int32_t gapScoreUp, std::int32_t g) { return WrapSub(gapScoreUp, g); }
constexpr std::int32_t FoldFromLeft(std::int32_t gapScoreLeft, std::int32_t g) { return WrapAdd(gapScoreLeft, g); }

// A fresh start at distance d = j − i scores d times this factor. Being
// linear in d, it grows by the factor from each column to the next, which is
// how the fast kernel steps it along a row.
constexpr std::int32_t FreshStartFactor(std::int32_t g) { return WrapMul(2, g); }

template <class Ops>
[[gnu::always_inline]] inline typename Ops::Vec FreshStart(typename Ops::Vec distance, typename Ops::Vec factor) {
  return Ops::Mul(distance, factor);
}

template <class Ops>
struct Candidates {
  using Vec = typename Ops::Vec;
  Vec fresh, diagonal, fromAbove, fromLeft;
};

// foldedUp and foldedLeft are the gap scores with the granularity folded in.
template <class Ops, class Vec = typename Ops::Vec>
[[gnu::always_inline]] inline Candidates<Ops> CellCandidates(Vec fresh, Vec diagonalCell, Vec pairScore, Vec cellAbove,
                                                             Vec foldedUp, Vec cellLeft, Vec foldedLeft) {
  return {fresh, Ops::Add(diagonalCell, pairScore), Ops::Add(cellAbove, foldedUp), Ops::Add(cellLeft, foldedLeft)};
}

// A candidate that would read a cell beyond the distance limit is left out
// of the choice: made the lowest score, it can beat no other candidate.
template <class Ops>
[[gnu::always_inline]] inline typename Ops::Vec BeyondTheLimit(typename Ops::Mask beyond,
                                                                typename Ops::Vec candidate) {
  return Ops::Select(beyond, Ops::Broadcast(std::numeric_limits<std::int32_t>::min()), candidate);
}

// The stages' orders of precedence among equal candidates: the diagonal, then
// a fresh start, then the stage's first gap move, then its second. In the
// region search (Stage::RegionSearch) a move from above beats a move from the
// left; in the unit alignment the move from the left beats the one from above.

// The highest candidate, and which candidates won the strict comparisons in
// turn: a fresh start against the diagonal, then each gap move against the
// best so far.
template <class Ops>
struct Choice {
  typename Ops::Vec score;
  typename Ops::Mask freshWins, aboveWins, leftWins;
};

template <class Ops>
[[gnu::always_inline]] inline void Challenge(typename Ops::Mask& wins, typename Ops::Vec& best,
                                             typename Ops::Vec candidate) {
  wins = Ops::Greater(candidate, best);
  best = Ops::Max(best, candidate);
}

template <class Ops, Stage kStage>
[[gnu::always_inline]] inline Choice<Ops> Choose(const Candidates<Ops>& c) {
  Choice<Ops> choice;
  choice.freshWins = Ops::Greater(c.fresh, c.diagonal);
  choice.score = Ops::Max(c.fresh, c.diagonal);
  if constexpr (kStage == Stage::RegionSearch) {
    Challenge<Ops>(choice.aboveWins, choice.score, c.fromAbove);
    Challenge<Ops>(choice.leftWins, choice.score, c.fromLeft);
  } else {
    Challenge<Ops>(choice.leftWins, choice.score, c.fromLeft);
    Challenge<Ops>(choice.aboveWins, choice.score, c.fromAbove);
  }
  return choice;
}

// The value that goes with the winning move, given one value per move.
template <class Ops, Stage kStage>
[[gnu::always_inline]] inline typename Ops::Vec ByWinningMove(const Choice<Ops>& choice, typename Ops::Vec fresh,
                                                               typename Ops::Vec diagonal, typename Ops::Vec fromAbove,
                                                               typename Ops::Vec fromLeft) {
  typename Ops::Vec value = Ops::Select(choice.freshWins, fresh, diagonal);
  if constexpr (kStage == Stage::RegionSearch) {
    value = Ops::Select(choice.aboveWins, fromAbove, value);
    return Ops::Select(choice.leftWins, fromLeft, value);
  } else {
    value = Ops::Select(choice.leftWins, fromLeft, value);
    return Ops::Select(choice.aboveWins, fromAbove, value);
  }
}

// One cell at a time.
struct ScalarOps {
  using Vec = std::int32_t;
  using Mask = bool;
  static Vec Broadcast(std::int32_t x) { return x; }
  static Vec Add(Vec a, Vec b) { return WrapAdd(a, b); }
  static Vec Mul(Vec a, Vec b) { return WrapMul(a, b); }
  static Vec Max(Vec a, Vec b) { return a > b ? a : b; }
  static Mask Greater(Vec a, Vec b) { return a > b; }
  static Vec Select(Mask m, Vec ifSet, Vec ifClear) { return m ? ifSet : ifClear; }
};

}  // namespace mirel
