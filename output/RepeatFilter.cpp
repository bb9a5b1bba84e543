/*
 * Drops the repeats of an analysis that miss one of the filter's limits, and writes the limits in
 * force back as option text.
 */
#include "RepeatFilter.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace mirel {

bool RepeatFilter::Keeps(const FoundRepeat& repeat) const {
  // The limits are inclusive, so an infinite E-value still passes the default.
  return repeat.period >= minPeriod && repeat.Copies() >= minCopies && repeat.identity >= minIdentity &&
         repeat.evalue <= maxEValue;
}

std::vector<std::string> RepeatFilter::AsOptions() const {
  // These conditions must match those of Asks, because ReportFormat::NoRegion lists the options
  // when Asks holds.
  std::vector<std::string> options;
  if (minPeriod > 0) options.push_back("--min-period " + std::to_string(minPeriod));
  if (minCopies > 0) options.push_back("--min-copies " + ShortestDecimal(minCopies));
  if (minIdentity > 0) options.push_back("--min-identity " + ShortestDecimal(minIdentity));
  if (maxEValue < kNoLargest) options.push_back("--max-evalue " + ShortestDecimal(maxEValue));
  return options;
}

RecordAnalysis Filtered(const RecordAnalysis& analysis, const RepeatFilter& filter) {
  // Copied whole and then emptied of repeats, so that the outcome, length and other results stay
  // as they were.
  RecordAnalysis kept = analysis;
  kept.repeats.clear();
  std::copy_if(analysis.repeats.begin(), analysis.repeats.end(), std::back_inserter(kept.repeats),
               [&](const FoundRepeat& repeat) { return filter.Keeps(repeat); });
  return kept;
}

std::string ShortestDecimal(double value) {
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

}  // namespace mirel
