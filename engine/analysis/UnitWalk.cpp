#include "UnitWalk.h"

namespace mirel {

std::vector<PeriodicUnit> WalkUnits(const TracePath& path) {
  std::vector<PeriodicUnit> units;
  const std::size_t last = path.size() - 1;
  PeriodicUnit unit{path[0].row + 1, path[0].column};
  std::size_t k = 0;

  // A unit that starts past its end (a path from a diagonal cell) cannot
  // move the walk on, so it becomes the last unit.
  while (k < last && unit.start <= unit.end) {
    std::int32_t row = unit.start;       // next row whose letter the unit takes
    std::int32_t column = unit.end + 1;  // one past the column the path has reached
    while (row <= unit.end && k < last) {
      if (path[k + 1].row != path[k].row) ++row;
      if (path[k + 1].column != path[k].column) ++column;
      ++k;
    }
    units.push_back(unit);
    unit = PeriodicUnit{unit.end + 1, column - 1};
  }
  units.push_back(unit);
  return units;
}

}  // namespace mirel
