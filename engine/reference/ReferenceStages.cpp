/*
 * Performs each stage in the same order: obtain its working memory, announce the stage, then
 * compute. The working memory belongs to the call and is released when it returns.
 */
#include "ReferenceStages.h"

#include "ReferenceRegionSearch.h"
#include "ReferenceUnitAlignment.h"

namespace mirel::reference {

RegionSearchResult RunRegionSearch(std::string_view workSequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress) {
  RegionSearchRows rows = ObtainRegionSearchRows(workSequence.size(), scoring.granularity, limits);
  // Comes after the rows are held, so a failed allocation throws before the stage is announced.
  AnnounceRegionSearch(progress);
  return FindRepeatRegion(workSequence, scoring, rows, progress);
}

TracePath RunUnitAlignment(std::string_view regionSequence, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress) {
  UnitAlignmentTables tables = ObtainUnitAlignmentTables(regionSequence.size(), scoring.granularity, limits);
  AnnounceUnitAlignment(progress);
  return AlignUnits(regionSequence, scoring, tables, progress);
}

}  // namespace mirel::reference
