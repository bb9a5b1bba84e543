#pragma once

#include <cstdint>
#include <vector>

#include "TailModel.h"
#include "mirel/Analysis.h"

namespace mirel {

// Random records to fit a tail on: so many of each length, letters drawn
// with the given frequencies from a generator seeded with seed.
struct FitPlan {
  std::vector<std::int32_t> lengths;
  std::int32_t recordsPerLength = 0;
  std::uint64_t seed = 1;
};

struct FittedTail {
  TailParameters tail;
  std::int64_t regions = 0;  // counted by the searches of the last fit
};

// λ and K of the scores of a search for every repeat (AnalyseRecord with
// allRegions), fitted by maximum likelihood on how many regions each random
// record keeps with its floor at the scores where E is 4, 2, 1, 0.3 and 0.1:
// a search's floor decides which parts it looks into, so the regions above
// a score are counted with the floor there, as --max-evalue searches. A
// guess places the first floors, each fit the next (three rounds). No tail
// (λ 0) when the records have too few regions to fit.
FittedTail FitTail(const AnalysisSettings& settings, std::int32_t maxPeriod, const FitPlan& plan,
                   const LetterFrequencies& letters, const EngineOptions& engine = {});

// One random record's residues, as FitTail draws them.
std::string RandomRecord(const LetterFrequencies& frequencies, std::int32_t length, std::uint64_t seed);

}  // namespace mirel
