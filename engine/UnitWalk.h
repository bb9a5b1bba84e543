#pragma once

#include <cstdint>
#include <vector>

#include "UnitAlignment.h"

namespace mirel {

// A periodic unit: region positions start to end, both inclusive. Its length
// end - start + 1 may be 0 (then end = start - 1), never less.
struct PeriodicUnit {
  std::int32_t start;
  std::int32_t end;
  friend bool operator==(const PeriodicUnit&, const PeriodicUnit&) = default;
};

// Walks the path through the rows of the region: each unit ends where the
// path reaches the unit's last row, and the columns the path has covered by
// then make the next unit. The units are contiguous, from the path's first
// row + 1 to its last column; a path that starts on the diagonal gives one
// empty unit.
std::vector<PeriodicUnit> WalkUnits(const TracePath& path);

}  // namespace mirel
