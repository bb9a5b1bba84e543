#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "mirel/Analysis.h"

namespace mirel {

inline constexpr double kNoLargest = std::numeric_limits<double>::infinity();

// What a repeat needs beyond its score to be reported: a least period,
// number of copies and identity, and a largest E-value, each compared before
// any rounding. Zero (infinity for the E-value) asks nothing.
struct RepeatFilter {
  std::int32_t minPeriod = 0;
  double minCopies = 0;
  double minIdentity = 0;
  double maxEValue = kNoLargest;

  bool Asks() const { return minPeriod > 0 || minCopies > 0 || minIdentity > 0 || maxEValue < kNoLargest; }
  bool Keeps(const FoundRepeat& repeat) const;
  // The options that ask something, as typed on a command line: "--min-period 3" and so on.
  std::vector<std::string> AsOptions() const;
};

// The analysis with only the repeats that the filter keeps.
RecordAnalysis Filtered(const RecordAnalysis& analysis, const RepeatFilter& filter);

// The shortest decimal that reads back as the same number ("2", "2.5").
std::string ShortestDecimal(double value);

}  // namespace mirel
