#pragma once

#include <vector>

#include "mirel/Analysis.h"

namespace mirel {

// Walks the path through the rows of the region: each unit ends where the
// path reaches the unit's last row, and the columns the path has covered by
// then make the next unit. The units come in region positions, contiguous,
// from the path's first row + 1 to its last column; a path that starts on
// the diagonal gives one empty unit.
std::vector<PeriodicUnit> WalkUnits(const TracePath& path);

}  // namespace mirel
