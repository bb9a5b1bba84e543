#pragma once

#include <cstdint>
#include <vector>

namespace mirel {

struct TraceCell {
  std::int32_t row;
  std::int32_t column;
  friend bool operator==(const TraceCell&, const TraceCell&) = default;
};

// The best path of the unit alignment in forward order: the first cell is
// where the path began, the last is the best cell. Never empty.
using TracePath = std::vector<TraceCell>;

}  // namespace mirel
