#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mirel {

// Score of cell (0, 0) and of every diagonal cell: low enough that no path
// runs through them, high enough that adding a few scores cannot wrap.
inline constexpr std::int32_t kBarrierScore = -5000000;

// The candidates of cell (i, j) in both alignment tables, numbered as the
// moves they stand for.
enum Move : std::int32_t { kFreshStart = 0, kDiagonal = 1, kFromAbove = 2, kFromLeft = 3 };

// The four candidate scores of a cell, indexed by Move.
struct Candidates {
  std::array<std::int32_t, 4> values;
  constexpr std::int32_t operator[](Move move) const { return values[static_cast<std::size_t>(move)]; }
};

// The winning move, by strict comparisons: the diagonal unless a fresh start
// is greater, then each gap move in the given order if it is greater still.
// So among equal candidates the diagonal wins, then a fresh start, then
// firstGap, then secondGap.
constexpr Move ChooseMove(const Candidates& c, Move firstGap, Move secondGap) {
  Move k = c[kFreshStart] > c[kDiagonal] ? kFreshStart : kDiagonal;
  if (c[firstGap] > c[k]) k = firstGap;
  if (c[secondGap] > c[k]) k = secondGap;
  return k;
}

}  // namespace mirel
