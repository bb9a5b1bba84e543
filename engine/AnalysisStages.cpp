#include "AnalysisStages.h"

namespace mirel {

RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress) {
  RegionSearchRows rows = ObtainRegionSearchRows(workSequence.size(), scoring.granularity, limits);
  progress.SetStageText(kRegionSearchStage);
  progress.Restart();
  return FindRepeatRegion(workSequence, scoring, rows, progress);
}

TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress) {
  UnitAlignmentTables tables = ObtainUnitAlignmentTables(regionSequence.size(), scoring.granularity, limits);
  // Stage 2 resets the percentage before it names itself: the reverse of stage 1.
  progress.Restart();
  progress.SetStageText(kUnitAlignmentStage);
  return AlignUnits(regionSequence, scoring, tables, progress);
}

}  // namespace mirel
