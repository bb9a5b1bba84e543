/*
 * Routes the two stages, region search and unit alignment, to the reference or the fast engine.
 * Either way the memory comes first, the announcement on the caller's meter second and the
 * computation last. FindRepeatRegion and AlignUnits build the sequence, scoring and meter from
 * plain residues and settings, then go through the same two functions that a run uses.
 */
#include "AnalysisStages.h"

#include "engine/fast/FastRegionSearch.h"
#include "engine/fast/FastUnitAlignment.h"
#include "engine/reference/ReferenceRegionSearch.h"
#include "engine/reference/ReferenceUnitAlignment.h"

namespace mirel {

const char* StageText(Stage stage) {
  return stage == Stage::RegionSearch ? kRegionSearchStage : kUnitAlignmentStage;
}

RegionSearchResult RunRegionSearch(const WorkSequence& sequence, const ScoringScheme& scoring,
                                   const RunLimits& limits, ProgressMeter& progress, const EngineOptions& engine) {
  // Every kind but Reference takes the fast route here, whereas FindAllRegions tests for Fast, so
  // a further kind would walk the region tree yet run the fast search.
  if (engine.kind == EngineKind::Reference) {
    reference::RegionSearchRows rows = reference::ObtainRegionSearchRows(sequence.size(), scoring, limits);
    AnnounceRegionSearch(progress);
    return reference::FindRepeatRegion(sequence, scoring, rows, progress);
  }
  fast::RegionSearchWork work = fast::ObtainRegionSearchWork(sequence, scoring, limits, engine);
  AnnounceRegionSearch(progress);
  return fast::FindRepeatRegion(work, progress);
}

TracePath RunUnitAlignment(const WorkSequence& region, const ScoringScheme& scoring, const RunLimits& limits,
                           ProgressMeter& progress, const EngineOptions& engine) {
  if (engine.kind == EngineKind::Reference) {
    reference::UnitAlignmentTables tables =
        reference::ObtainUnitAlignmentTables(region.size(), scoring, limits);
    AnnounceUnitAlignment(progress);
    return reference::AlignUnits(region, scoring, tables, progress);
  }
  // The work is built from the region and the scoring, so the alignment needs only it and the
  // meter; the reference tables depend on the region's size alone, which is why that route passes
  // the region again.
  fast::UnitAlignmentWork work = fast::ObtainUnitAlignmentWork(region, scoring, limits, engine);
  AnnounceUnitAlignment(progress);
  return fast::AlignUnits(work, progress);
}

// The stages on their own, for measuring and comparing engines.

RegionSearchResult FindRepeatRegion(std::string_view residues, const AnalysisSettings& settings, ProgressSink& sink,
                                    const RunLimits& limits, const EngineOptions& engine, std::int32_t maxPeriod) {
  ProgressMeter progress(sink, engine.cancel);
  // The temporaries last until the call returns, so the references that the stage receives stay
  // valid throughout.
  return RunRegionSearch(WorkSequence(residues), ResolveScoring(settings, maxPeriod), limits, progress, engine);
}

TracePath AlignUnits(std::string_view residues, const AnalysisSettings& settings, ProgressSink& sink,
                     const RunLimits& limits, const EngineOptions& engine, std::int32_t maxPeriod) {
  ProgressMeter progress(sink, engine.cancel);
  return RunUnitAlignment(WorkSequence(residues), ResolveScoring(settings, maxPeriod), limits, progress, engine);
}

}  // namespace mirel
