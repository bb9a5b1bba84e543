#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AnalysisRun.h"
#include "AnalysisSettings.h"
#include "ProgressSink.h"
#include "RecordSegments.h"
#include "RegionSearch.h"
#include "UnitAlignment.h"
#include "UnitWalk.h"
#include "WorkBuffers.h"
#include "fast/EngineOptions.h"

namespace mirel {

// Stage-1 score that a region must reach to be kept by a search for every
// repeat. With the default scores that takes about 17 matching residue pairs
// along the path (a 10-letter unit three times over, or a dinucleotide ten
// times); random DNA of 20,000 residues reaches about 80, random protein
// under 30.
inline constexpr std::int32_t kDefaultMinScore = 100;

struct RecordOptions {
  bool allRegions = false;  // every repeat instead of the best one
  std::int32_t minScore = kDefaultMinScore;
  UnscorableTreatment unscorable = UnscorableTreatment::Refuse;
};

// One repeat of a record, divided into units.
struct FoundRepeat {
  RepeatRegion region;  // record positions start + 1 to end
  std::int32_t score = 0;
  std::string regionSequence;  // "0" followed by the region's letters
  TracePath path;              // of the unit alignment, in region positions
  std::vector<PeriodicUnit> units;  // region positions; add region.start for record positions
};

struct RecordAnalysis {
  RunOutcome outcome = RunOutcome::Completed;
  std::string invalidInputMessage;  // with InvalidInput
  std::int64_t length = 0;          // record positions
  std::vector<FoundRepeat> repeats;  // sorted by position
};

// The analysis of one record's sequence text. Without allRegions a completed
// record has exactly one repeat: the best region over its segments (the first
// on equal scores), which may be empty; for a record that holds no
// unscorable character it is what AnalysisRun finds in the same text, so
// BuildUnitReport gives the same report. With allRegions each segment is
// searched for every region reaching minScore, and a record may have none.
// Outcomes as for AnalysisRun; OutOfMemory also when a record is longer than
// signed 32-bit positions can count. engine chooses the instruction set and
// threads of each stage; the results do not depend on it.
RecordAnalysis AnalyseRecord(std::string_view text, const AnalysisSettings& settings, const RecordOptions& options,
                             ProgressSink& sink, const RunLimits& limits = {},
                             const fast::EngineOptions& engine = {});

}  // namespace mirel
