/*
 * Finds a sequence's repeats by one of two routes: the fast engine gets the whole sequence in one
 * call, while any other kind has SearchRegionTree ask, part by part, for the best region of a part
 * cut out and searched as a sequence of its own.
 */
#include "AllRegionsSearch.h"

#include "AnalysisStages.h"
#include "engine/core/RegionTree.h"
#include "engine/fast/AllRegionsPass.h"

namespace mirel {

std::vector<RegionSearchResult> FindAllRegions(const WorkSequence& sequence, const ScoringScheme& scoring,
                                               std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                               const EngineOptions& engine) {
  if (engine.kind == EngineKind::Fast) {
    ProgressMeter progress(sink, engine.cancel);
    return fast::FindAllRegionsInOnePass(sequence, scoring, minScore, limits, progress, engine);
  }
  const auto residues = static_cast<std::int32_t>(sequence.ResidueCount());
  return SearchRegionTree(residues, minScore, [&](const RegionTreeNode& node) {
    const Stretch part = node.part;
    ProgressMeter progress(sink, engine.cancel);
    const RegionSearchResult found =
        RunRegionSearch(ExtractRegion(sequence, {part.first - 1, part.last}), scoring, limits, progress, engine);
    // A part that begins at letter 101 has shift 100, so {4, 20} found in the cut becomes {104,
    // 120}.
    const std::int32_t shift = part.first - 1;
    return RegionSearchResult{{found.region.start + shift, found.region.end + shift}, found.score};
  });
}

}  // namespace mirel
