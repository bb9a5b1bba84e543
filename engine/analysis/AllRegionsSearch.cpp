#include "AllRegionsSearch.h"

#include <algorithm>

#include "AnalysisStages.h"
#include "engine/fast/AllRegionsPass.h"

namespace mirel {
namespace {

// Work-sequence positions first to last, both inclusive.
struct Part {
  std::int32_t first;
  std::int32_t last;
};

}  // namespace

std::vector<RegionSearchResult> FindAllRegions(const WorkSequence& sequence, const ScoringScheme& scoring,
                                               std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                               const EngineOptions& engine) {
  if (engine.kind == EngineKind::Fast) {
    ProgressMeter progress(sink, engine.cancel);
    return fast::FindAllRegionsInOnePass(sequence, scoring, minScore, limits, progress, engine);
  }
  std::vector<RegionSearchResult> kept;
  // A stack rather than recursion: a long sequence may hold thousands of
  // regions in a row.
  std::vector<Part> pending{{1, static_cast<std::int32_t>(sequence.ResidueCount())}};
  while (!pending.empty()) {
    const Part part = pending.back();
    pending.pop_back();
    if (part.last - part.first < 1) continue;  // one residue holds no region

    ProgressMeter progress(sink, engine.cancel);
    const RegionSearchResult found =
        RunRegionSearch(ExtractRegion(sequence, {part.first - 1, part.last}), scoring, limits, progress, engine);
    if (found.region.start == found.region.end || found.score < minScore) continue;

    const std::int32_t shift = part.first - 1;
    const RepeatRegion region{found.region.start + shift, found.region.end + shift};
    kept.push_back({region, found.score});
    // The position just in front of the region belongs to the part before it.
    pending.push_back({region.end + 1, part.last});
    pending.push_back({part.first, region.start});
  }
  std::sort(kept.begin(), kept.end(), [](const RegionSearchResult& a, const RegionSearchResult& b) {
    return a.region.start < b.region.start;
  });
  return kept;
}

}  // namespace mirel
