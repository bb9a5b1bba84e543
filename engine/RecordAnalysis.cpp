/*
 * Analyses one record from text to units: the text is cut into segments, stage 1 searches the
 * segments for regions, and stage 2 divides each region kept into units. The searches count
 * positions within a segment, so offsets are added to obtain record positions and subtracted again
 * before a region is cut out of its segment. All segments are searched before the first region is
 * divided. A std::bad_alloc from any of these steps ends the run with OutOfMemory.
 */
#include "RecordAnalysis.h"

#include <limits>
#include <new>

#include "AllRegionsSearch.h"
#include "AnalysisStages.h"

namespace mirel {
namespace {

std::vector<ScoredRegion> BestRegion(const std::vector<SequenceSegment>& segments, const ScoringScheme& scoring,
                                     const fast::EngineOptions& engine, const RunLimits& limits, ProgressSink& sink) {
  ScoredRegion best;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    ProgressMeter progress(sink);
    const RegionSearchResult found = RunRegionSearch(segments[k].workSequence, scoring, limits, progress, engine);
    const std::int32_t offset = segments[k].offset;
    // The first segment is taken even at score 0, so that an empty region still carries its
    // segment's offset: with offset 5 it becomes 5 to 5, which DivideIntoUnits turns back into 0
    // to 0. The strict comparison keeps the earlier segment on equal scores.
    if (k == 0 || found.score > best.score)
      best = {{found.region.start + offset, found.region.end + offset}, found.score};
  }
  return {best};
}

std::vector<ScoredRegion> AllRegions(const std::vector<SequenceSegment>& segments, const ScoringScheme& scoring,
                                     std::int32_t minScore, const fast::EngineOptions& engine, const RunLimits& limits,
                                     ProgressSink& sink) {
  std::vector<ScoredRegion> regions;
  for (const SequenceSegment& segment : segments) {
    for (ScoredRegion found : FindAllRegions(segment.workSequence, scoring, minScore, limits, sink, engine)) {
      // With offset 10, a region from 3 to 15 in the segment becomes 13 to 25 in the record.
      found.region.start += segment.offset;
      found.region.end += segment.offset;
      regions.push_back(found);
    }
  }
  return regions;
}

// Stage 2 and the walk, on the region as cut out of its segment.
FoundRepeat DivideIntoUnits(const SequenceSegment& segment, ScoredRegion found, const ScoringScheme& scoring,
                            const fast::EngineOptions& engine, const RunLimits& limits, ProgressSink& sink) {
  // Undoes the shift made by the search, since the segment's work sequence is indexed from its own
  // start.
  const RepeatRegion inSegment{found.region.start - segment.offset, found.region.end - segment.offset};
  FoundRepeat repeat{found.region, found.score, ExtractRegion(segment.workSequence, inSegment), {}, {}};
  ProgressMeter progress(sink);
  // The alignment sees only the extracted copy, so the path and the units walked from it count
  // from the region's first letter.
  repeat.path = RunUnitAlignment(repeat.regionSequence, scoring, limits, progress, engine);
  repeat.units = WalkUnits(repeat.path);
  return repeat;
}

// Finds the last segment whose offset is not beyond the region's start; this relies on offsets in
// ascending order and on at least one segment. With offsets 0 and 10, a start of 9 belongs to the
// first segment and a start of 10 to the second. The reference returned points into the vector.
const SequenceSegment& SegmentHolding(const std::vector<SequenceSegment>& segments, RepeatRegion region) {
  std::size_t k = 0;
  while (k + 1 < segments.size() && segments[k + 1].offset <= region.start) ++k;
  return segments[k];
}

}  // namespace

RecordAnalysis AnalyseRecord(std::string_view text, const AnalysisSettings& settings, const RecordOptions& options,
                             ProgressSink& sink, const RunLimits& limits, const fast::EngineOptions& engine) {
  RecordAnalysis analysis;
  try {
    RecordSegments record = SegmentRecord(text, settings.m_strDataType, options.unscorable);
    analysis.length = record.length;
    if (!record.IsValid()) {
      analysis.outcome = RunOutcome::InvalidInput;
      analysis.invalidInputMessage = std::move(record.invalidInputMessage);
      return analysis;
    }
    if (record.segments.empty()) {
      analysis.outcome = RunOutcome::EmptySequence;
      return analysis;
    }
    // Positions are signed 32-bit; a longer record cannot be indexed.
    if (record.length >= std::numeric_limits<std::int32_t>::max()) {
      analysis.outcome = RunOutcome::OutOfMemory;
      return analysis;
    }

    const ScoringScheme scoring = ResolveScoring(settings);
    const std::vector<ScoredRegion> regions =
        options.allRegions ? AllRegions(record.segments, scoring, options.minScore, engine, limits, sink)
                           : BestRegion(record.segments, scoring, engine, limits, sink);
    for (const ScoredRegion& found : regions) {
      const SequenceSegment& segment = SegmentHolding(record.segments, found.region);
      analysis.repeats.push_back(DivideIntoUnits(segment, found, scoring, engine, limits, sink));
    }
  } catch (const std::bad_alloc&) {
    analysis.outcome = RunOutcome::OutOfMemory;
    // Repeats divided before the failure are dropped, so this outcome never comes with a partial
    // list.
    analysis.repeats.clear();
  }
  return analysis;
}

}  // namespace mirel
