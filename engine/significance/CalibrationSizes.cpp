/*
 * Picks tail parameters for a table size by interpolating between fitted sizes, which must be in
 * ascending order of cells; sizes outside the range take the nearest end's values.
 */
#include <algorithm>
#include <cmath>

#include "CalibrationTable.h"

namespace mirel {

std::span<const TailAtSize> CalibratedScoring::FittedSizes() const {
  // The first entry without a positive cell count ends the fitted ones.
  const auto fitted = std::find_if(sizes.begin(), sizes.end(), [](const TailAtSize& size) { return size.cells <= 0; });
  return {sizes.begin(), fitted};
}

TailParameters TailForCells(std::span<const TailAtSize> sizes, double cells) {
  if (sizes.empty()) return {};
  if (cells <= sizes.front().cells) return sizes.front().tail;
  if (cells >= sizes.back().cells) return sizes.back().tail;
  const auto above = std::upper_bound(sizes.begin(), sizes.end(), cells,
                                      [](double c, const TailAtSize& size) { return c < size.cells; });
  const TailAtSize& low = *(above - 1);
  const TailAtSize& high = *above;
  // Halfway is measured in logarithms: between 100 and 10000 cells, 1000 gives t = 0.5, and k
  // values of 0.001 and 0.1 then give 0.01.
  const double t = std::log(cells / low.cells) / std::log(high.cells / low.cells);
  return {low.tail.lambda + t * (high.tail.lambda - low.tail.lambda),
          std::exp(std::log(low.tail.k) + t * (std::log(high.tail.k) - std::log(low.tail.k)))};
}

}  // namespace mirel
