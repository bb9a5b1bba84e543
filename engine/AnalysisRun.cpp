/*
 * Takes the input text through the whole analysis in one pass: normalise, resolve the scores, find
 * the region, align its units and build the report. The later stages work on the extracted region
 * alone, and a failed allocation in any stage ends as an outcome rather than as an exception.
 */
#include "AnalysisRun.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "AnalysisStages.h"
#include "NormaliseInput.h"
#include "UnitReport.h"

namespace mirel {

RunOutcome AnalysisRun(std::string_view input, const AnalysisSettings& settings, std::string& output,
                       ProgressSink& sink, const RunLimits& limits) {
  try {
    Normalisation normalised = NormaliseInput(input, settings.m_strDataType);
    if (!normalised.IsValid()) {
      output.swap(normalised.invalidInputMessage);
      return RunOutcome::InvalidInput;
    }
    std::string workSequence = std::move(normalised.workSequence);
    // The work sequence holds one character besides the residues, so size 1 means there are none.
    if (workSequence.size() == 1) return RunOutcome::EmptySequence;
    // Positions are signed 32-bit; a longer sequence cannot be indexed.
    if (workSequence.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return RunOutcome::OutOfMemory;

    const ScoringScheme scoring = ResolveScoring(settings);
    ProgressMeter progress(sink);
    const RepeatRegion region = RunRegionSearch(workSequence, scoring, limits, progress).region;
    workSequence = ExtractRegion(workSequence, region);  // releases the whole sequence
    const TracePath path = RunUnitAlignment(workSequence, scoring, limits, progress);
    std::string report;
    BuildUnitReport(settings, region, workSequence, path, report);
    // Swapping cannot throw, so output changes only once the report is complete.
    output.swap(report);
    return RunOutcome::Completed;
  } catch (const std::bad_alloc&) {
    return RunOutcome::OutOfMemory;
  }
}

}  // namespace mirel
