#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// A first consensus of the letters first..last of a region (region
// positions, from 1), laid out along the unit alignment's path as copies of
// one period, whatever the units, on a cycle of columns: a letter that the
// path pairs with an earlier one goes under it. Any other letter goes into
// the column that follows its predecessor's on the cycle, unless that column
// is its predecessor's own or the one where the next paired letter goes (an
// insertion), and into a new column right after its predecessor's then. A
// column that holds at least half as many letters as the fullest gives its
// most common letter. (The path may keep a multiple of the period for a
// while, so that one unit spans several copies; laid out by units, such a
// repeat spreads over as many columns as its units have letters and no
// column holds half of them.)
std::string LaidOutConsensus(std::string_view letters, const TracePath& path, std::int32_t first, std::int32_t last);

}  // namespace mirel
