#pragma once

#include <cstdint>
#include <string>

#include "mirel/Analysis.h"

namespace mirel::cli {

// Figures of a found repeat that several formats print, in record positions
// (1-based, inclusive) as the report prints them.
inline std::int32_t FirstPosition(const FoundRepeat& repeat) { return repeat.region.start + 1; }
inline std::int32_t LastPosition(const FoundRepeat& repeat) { return repeat.region.end; }

// The letters that the units cover, shared out equally among them.
double MeanUnitLength(const FoundRepeat& repeat);

// A non-negative number written with that many decimals, whatever the locale.
std::string Decimals(double value, int places);

}  // namespace mirel::cli
