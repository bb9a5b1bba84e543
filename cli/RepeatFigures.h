#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/RecordAnalysis.h"

namespace mirel::cli {

// Figures of a found repeat that several formats print, in record positions
// (1-based, inclusive) as the report prints them.
inline std::int32_t FirstPosition(const FoundRepeat& repeat) { return repeat.region.start + 1; }
inline std::int32_t LastPosition(const FoundRepeat& repeat) { return repeat.region.end; }
inline bool IsEmptyRegion(const FoundRepeat& repeat) { return repeat.region.start == repeat.region.end; }

inline std::int32_t UnitLength(const PeriodicUnit& unit) { return unit.end - unit.start + 1; }

inline std::string_view UnitLetters(const FoundRepeat& repeat, const PeriodicUnit& unit) {
  if (UnitLength(unit) <= 0) return {};
  return std::string_view(repeat.regionSequence)
      .substr(static_cast<std::size_t>(unit.start), static_cast<std::size_t>(UnitLength(unit)));
}

// The letters that the units cover, shared out equally among them.
double MeanUnitLength(const FoundRepeat& repeat);

// A length written with two decimals, whatever the locale.
std::string TwoDecimals(double value);

}  // namespace mirel::cli
