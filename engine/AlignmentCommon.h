#pragma once

#include <cstdint>

namespace mirel {

// Score of cell (0, 0) and of every diagonal cell: low enough that no path
// runs through them, high enough that adding a few scores cannot wrap.
inline constexpr std::int32_t kBarrierScore = -5000000;

// The candidates of cell (i, j) in both alignment tables, numbered as the
// moves they stand for.
enum Move : std::int32_t { kFreshStart = 0, kDiagonal = 1, kFromAbove = 2, kFromLeft = 3 };

}  // namespace mirel
