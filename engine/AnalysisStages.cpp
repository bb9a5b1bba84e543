/*
 * Runs both stages in the same three steps: obtain the work with its buffers, announce the stage,
 * then compute. The forms without engine options forward to those with them, using the default
 * ones.
 */
#include "AnalysisStages.h"

#include "fast/FastRegionSearch.h"
#include "fast/FastUnitAlignment.h"

namespace mirel {

RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress,
                                   const fast::EngineOptions& options) {
  // The buffers come first: if obtaining them throws, the stage has not been announced.
  fast::RegionSearchWork work = fast::ObtainRegionSearchWork(workSequence, scoring, limits, options);
  AnnounceRegionSearch(progress);
  return fast::FindRepeatRegion(work, progress);
}

TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress, const fast::EngineOptions& options) {
  // Takes the region's own sequence, not the whole one, so its buffers are obtained for that
  // alone.
  fast::UnitAlignmentWork work = fast::ObtainUnitAlignmentWork(regionSequence, scoring, limits, options);
  AnnounceUnitAlignment(progress);
  return fast::AlignUnits(work, progress);
}

RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress) {
  // The explicit options choose the overload with five parameters; without them this function
  // would call itself.
  return RunRegionSearch(workSequence, scoring, limits, progress, fast::EngineOptions{});
}

TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress) {
  return RunUnitAlignment(regionSequence, scoring, limits, progress, fast::EngineOptions{});
}

}  // namespace mirel
