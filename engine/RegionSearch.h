#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mirel {

// The repeat region is positions start + 1 to end of the work sequence; it
// is empty when start == end (then both are 0).
struct RepeatRegion {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const RepeatRegion&, const RepeatRegion&) = default;
};

struct RegionSearchResult {
  RepeatRegion region;
  std::int32_t score = 0;  // of the best cell; 0 when no cell scored above 0
  friend bool operator==(const RegionSearchResult&, const RegionSearchResult&) = default;
};

// "0" followed by positions start + 1 to end of the work sequence.
std::string ExtractRegion(std::string_view workSequence, RepeatRegion region);

}  // namespace mirel
