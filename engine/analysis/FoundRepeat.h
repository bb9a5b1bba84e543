#pragma once

#include "engine/core/WorkSequence.h"
#include "mirel/Analysis.h"

namespace mirel {

// The repeat that a region and its unit alignment's path make: the units
// walked along the path, in the region's positions; not yet described.
FoundRepeat DivideIntoUnits(const RegionSearchResult& found, WorkSequence region, TracePath path);

}  // namespace mirel
