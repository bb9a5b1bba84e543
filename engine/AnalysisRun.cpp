#include "AnalysisRun.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "NormaliseInput.h"
#include "RegionSearch.h"
#include "ScoringScheme.h"
#include "UnitAlignment.h"
#include "UnitReport.h"

namespace mirel {
namespace {

// Stage 1 and the cut-out; its rows are released when this returns, before
// stage 2 obtains its tables.
std::string SearchRegion(const std::string& workSequence, const ScoringScheme& scoring, const RunLimits& limits,
                         ProgressMeter& progress, RepeatRegion& region) {
  RegionSearchRows rows = ObtainRegionSearchRows(workSequence.size(), scoring.granularity, limits);
  progress.SetStageText(kRegionSearchStage);
  progress.Restart();
  region = FindRepeatRegion(workSequence, scoring, rows, progress);
  return ExtractRegion(workSequence, region);
}

std::string DivideIntoUnits(const AnalysisSettings& settings, const ScoringScheme& scoring, RepeatRegion region,
                            const std::string& regionSequence, const RunLimits& limits, ProgressMeter& progress) {
  UnitAlignmentTables tables = ObtainUnitAlignmentTables(regionSequence.size(), scoring.granularity, limits);
  progress.Restart();
  progress.SetStageText(kUnitAlignmentStage);
  const TracePath& path = AlignUnits(regionSequence, scoring, tables, progress);
  std::string report;
  BuildUnitReport(settings, region, regionSequence, path, report);
  return report;
}

}  // namespace

RunOutcome AnalysisRun(std::string_view input, const AnalysisSettings& settings, std::string& output,
                       ProgressSink& sink, const RunLimits& limits) {
  try {
    Normalisation normalised = NormaliseInput(input, settings.m_strDataType);
    if (!normalised.IsValid()) {
      output.swap(normalised.invalidInputMessage);
      return RunOutcome::InvalidInput;
    }
    std::string workSequence = std::move(normalised.workSequence);
    if (workSequence.size() == 1) return RunOutcome::EmptySequence;
    // Positions are signed 32-bit; a longer sequence cannot be indexed.
    if (workSequence.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return RunOutcome::OutOfMemory;

    const ScoringScheme scoring = ResolveScoring(settings);
    ProgressMeter progress(sink);
    RepeatRegion region;
    workSequence = SearchRegion(workSequence, scoring, limits, progress, region);
    std::string report = DivideIntoUnits(settings, scoring, region, workSequence, limits, progress);
    output.swap(report);
    return RunOutcome::Completed;
  } catch (const std::bad_alloc&) {
    return RunOutcome::OutOfMemory;
  }
}

}  // namespace mirel
