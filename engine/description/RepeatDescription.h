#pragma once

#include <string>

#include "mirel/Analysis.h"

namespace mirel {

// Fills a repeat's consensus, period, identity and indels from its letters, starting
// from the given consensus: refined by aligning the letters with its copies
// (see Consensus.h), turned to begin where the first copy begins, its length
// the period; the identity is the matched letters over the aligned columns
// of the last alignment, the indels its inserted letters and skipped
// consensus letters over them. An empty consensus leaves all of them 0.
void DescribeRepeat(FoundRepeat& repeat, std::string consensus);

// The same from the consensus that the letters and the unit alignment's path
// choose (see PeriodChoice.h).
void DescribeRepeat(FoundRepeat& repeat);

}  // namespace mirel
