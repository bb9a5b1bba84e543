#include <new>

#include "mirel/Analysis.h"

namespace mirel {

// The record analysis of the whole text, with its default options: the best
// region, and the record refused at the first character that the data type
// does not accept.
RunOutcome AnalysisRun(std::string_view input, const AnalysisSettings& settings, std::string& output,
                       ProgressSink& sink, const RunLimits& limits, const EngineOptions& engine) {
  RecordAnalysis analysis = AnalyseRecord(input, settings, RecordOptions{}, sink, limits, engine);
  try {
    if (analysis.outcome == RunOutcome::InvalidInput) output.swap(analysis.invalidInputMessage);
    if (analysis.outcome == RunOutcome::Completed) {
      std::string report;
      BuildUnitReport(settings, analysis.repeats.front(), report);
      output.swap(report);
    }
  } catch (const std::bad_alloc&) {
    return RunOutcome::OutOfMemory;
  }
  return analysis.outcome;
}

}  // namespace mirel
