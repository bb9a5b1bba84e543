#include "RepeatFigures.h"

#include <cmath>

namespace mirel::cli {

double MeanUnitLength(const FoundRepeat& repeat) {
  // The units are contiguous, so the letters they cover run from the first
  // unit's start to the last unit's end.
  const std::int32_t covered = repeat.units.back().end - repeat.units.front().start + 1;
  return static_cast<double>(covered) / static_cast<double>(repeat.units.size());
}

std::string TwoDecimals(double value) {
  const auto hundredths = static_cast<long long>(std::llround(value * 100));
  std::string text = std::to_string(hundredths / 100) + '.';
  const long long fraction = hundredths % 100;
  if (fraction < 10) text += '0';
  return text + std::to_string(fraction);
}

}  // namespace mirel::cli
