/*
 * Cuts a region out as a work sequence of its own, whose letters count from 1 again.
 */
#include "RegionSearch.h"

namespace mirel {

std::string ExtractRegion(std::string_view workSequence, RepeatRegion region) {
  std::string extracted(1, '0');
  // Region 2 to 5 of "0acgta" gives "0gta"; an empty region gives "0" alone.
  extracted.append(workSequence.substr(static_cast<std::size_t>(region.start) + 1,
                                       static_cast<std::size_t>(region.end - region.start)));
  return extracted;
}

}  // namespace mirel
