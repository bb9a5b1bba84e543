/*
 * Turns a region and its alignment path into a repeat that holds its letters, path and units, and
 * lets a unit's letters be read back.
 */
#include "FoundRepeat.h"

#include <utility>

#include "UnitWalk.h"

namespace mirel {

FoundRepeat DivideIntoUnits(const RegionSearchResult& found, WorkSequence region, TracePath path) {
  FoundRepeat repeat;
  repeat.region = found.region;
  repeat.score = found.score;
  repeat.letters = std::move(region).TakeResidues();
  repeat.path = std::move(path);
  repeat.units = WalkUnits(repeat.path);
  for (PeriodicUnit& unit : repeat.units) {
    unit.start += found.region.start;
    unit.end += found.region.start;
  }
  return repeat;
}

std::string_view FoundRepeat::UnitLetters(const PeriodicUnit& unit) const {
  if (unit.Length() <= 0) return {};
  // With region.start 100, a unit starting at 101 reads from offset 0. The view borrows letters,
  // so it is valid only while this repeat keeps them.
  return std::string_view(letters).substr(static_cast<std::size_t>(unit.start - region.start - 1),
                                          static_cast<std::size_t>(unit.Length()));
}

}  // namespace mirel
