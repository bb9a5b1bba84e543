/*
 * Turns a text into the repeats of a record: the text is split into segments, each searched apart,
 * and what is found is shifted by its segment's offset into record positions. With allRegions, the
 * arrays of each segment come back already divided into units, with E-values when asked for.
 * Otherwise only the best region over the segments is kept, cut out, aligned, divided and
 * described. Refused input, an empty or overlong record, lack of memory and cancellation are
 * reported through the result's outcome.
 */
#include <limits>
#include <new>
#include <utility>

#include "AnalysisStages.h"
#include "ArraySearch.h"
#include "FoundRepeat.h"
#include "RecordAnalysis.h"
#include "RecordSegments.h"
#include "engine/core/WorkBuffers.h"
#include "engine/description/RepeatDescription.h"
#include "engine/significance/RecordSignificance.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

// Searches the segments one after another, each with a meter of its own, and keeps the highest
// score. Returns one region or, when that score is below minScore, none.
std::vector<RegionSearchResult> BestRegion(const std::vector<SequenceSegment>& segments, const ScoringScheme& scoring,
                                           std::int32_t minScore, const EngineOptions& engine,
                                           const RunLimits& limits, ProgressSink& sink) {
  RegionSearchResult best;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    ProgressMeter progress(sink, engine.cancel);
    const RegionSearchResult found = RunRegionSearch(segments[k].workSequence, scoring, limits, progress, engine);
    const std::int32_t offset = segments[k].offset;
    // The first segment is taken whatever its score; after that only a higher score replaces the
    // best, so the earliest segment wins a tie.
    if (k == 0 || found.score > best.score)
      best = {{found.region.start + offset, found.region.end + offset}, found.score};
  }
  if (best.score < minScore) return {};
  return {best};
}

// Every array of every segment, in record positions.
std::vector<FoundRepeat> AllArrays(const std::vector<SequenceSegment>& segments, const ScoringScheme& scoring,
                                   std::int32_t minScore, const EngineOptions& engine, const RunLimits& limits,
                                   ProgressSink& sink) {
  std::vector<FoundRepeat> arrays;
  for (const SequenceSegment& segment : segments) {
    for (FoundRepeat& array : FindArrays(segment.workSequence, scoring, minScore, limits, sink, engine)) {
      array.region.start += segment.offset;
      array.region.end += segment.offset;
      // Units must move with their region: UnitLetters subtracts one start from the other, so
      // shifting only the region by 500 would put its offset 500 letters off.
      for (PeriodicUnit& unit : array.units) {
        unit.start += segment.offset;
        unit.end += segment.offset;
      }
      arrays.push_back(std::move(array));
    }
  }
  return arrays;
}

// Each region as a work sequence of its own, cut out of its segment.
std::vector<WorkSequence> CutOutRegions(const std::vector<SequenceSegment>& segments,
                                        const std::vector<RegionSearchResult>& regions) {
  std::vector<WorkSequence> cut;
  cut.reserve(regions.size());
  // This index only moves forward, so the regions must come sorted by start. With offsets 0 and
  // 500, a region {620, 700} moves it to 1 and is cut at {120, 200}; one that starts at exactly
  // 500 also belongs to the second segment, as a start counts the letters before it.
  std::size_t k = 0;
  for (const RegionSearchResult& found : regions) {
    while (k + 1 < segments.size() && segments[k + 1].offset <= found.region.start) ++k;
    const std::int32_t offset = segments[k].offset;
    cut.push_back(ExtractRegion(segments[k].workSequence, {found.region.start - offset, found.region.end - offset}));
  }
  return cut;
}

RecordTail TailOfSegments(const AnalysisSettings& settings, std::int32_t maxPeriod,
                          const std::vector<SequenceSegment>& segments) {
  std::vector<std::string_view> pieces;
  for (const SequenceSegment& segment : segments) pieces.push_back(segment.workSequence.Residues());
  return TailOfRecord(settings, maxPeriod, pieces);
}

}  // namespace

RecordAnalysis AnalyseRecord(std::string_view text, const AnalysisSettings& settings, const RecordOptions& options,
                             ProgressSink& sink, const RunLimits& limits, const EngineOptions& engine) {
  return AnalyseRecordScores(text, settings, options, sink, limits, engine, true);
}

// Passing withEValues as false turns off the E-value branch even if the options ask for it; arrays
// are then kept by minScore, and floorEValue has no say.
RecordAnalysis AnalyseRecordScores(std::string_view text, const AnalysisSettings& settings,
                                   const RecordOptions& options, ProgressSink& sink, const RunLimits& limits,
                                   const EngineOptions& engine, bool withEValues) {
  RecordAnalysis analysis;
  try {
    RecordSegments record = SegmentRecord(text, settings.Type(), options.unscorable);
    analysis.length = record.length;
    analysis.foreignCharacters = record.foreignCharacters;
    if (!record.IsValid()) {
      analysis.outcome = RunOutcome::InvalidInput;
      analysis.invalidInputMessage = std::move(record.invalidInputMessage);
      analysis.invalidCharacter = record.refusedCharacter;
      analysis.invalidPosition = record.refusedPosition;
      return analysis;
    }
    // Tested before the length, so a record without segments is reported as empty however long it
    // is.
    if (record.segments.empty()) {
      analysis.outcome = RunOutcome::EmptySequence;
      return analysis;
    }
    // Positions are signed 32-bit; a longer record cannot be indexed.
    if (record.length >= std::numeric_limits<std::int32_t>::max()) {
      analysis.outcome = RunOutcome::OutOfMemory;
      return analysis;
    }

    const ScoringScheme scoring = ResolveScoring(settings, options.maxPeriod);
    if (options.allRegions && options.evalues && withEValues) {
      const RecordTail tail = TailOfSegments(settings, options.maxPeriod, record.segments);
      // A positive floorEValue replaces minScore with the score worked out for it from the
      // record's tail and cells; zero or below leaves minScore in force.
      const std::int32_t floor = options.floorEValue > 0 ? ScoreForEValue(tail.tail, tail.cells, options.floorEValue)
                                                         : options.minScore;
      analysis.repeats = AllArrays(record.segments, scoring, floor, engine, limits, sink);
      for (FoundRepeat& repeat : analysis.repeats) repeat.evalue = EValue(tail.tail, tail.cells, repeat.score);
      return analysis;
    }
    if (options.allRegions) {
      analysis.repeats = AllArrays(record.segments, scoring, options.minScore, engine, limits, sink);
      return analysis;
    }
    const std::vector<RegionSearchResult> regions =
        BestRegion(record.segments, scoring, options.minBestScore, engine, limits, sink);
    // The cuts must be made before the segments are released below, since stage 2 works on them
    // alone.
    std::vector<WorkSequence> regionSequences = CutOutRegions(record.segments, regions);
    // The whole sequence goes before stage 2 obtains its tables.
    std::vector<SequenceSegment>().swap(record.segments);
    for (std::size_t k = 0; k < regions.size(); ++k) {
      ProgressMeter progress(sink, engine.cancel);
      TracePath path = RunUnitAlignment(regionSequences[k], scoring, limits, progress, engine);
      analysis.repeats.push_back(DivideIntoUnits(regions[k], std::move(regionSequences[k]), std::move(path)));
      DescribeRepeat(analysis.repeats.back());
    }
  } catch (const BufferLimitExceeded& refused) {
    // The length and foreign character count set earlier remain, but the repeats are dropped so
    // that no half-finished list comes with a failure.
    analysis.outcome = RunOutcome::OutOfMemory;
    analysis.bufferBytesNeeded = refused.neededBytes;
    analysis.bufferLimitBytes = refused.limitBytes;
    analysis.repeats.clear();
  } catch (const std::bad_alloc&) {
    analysis.outcome = RunOutcome::OutOfMemory;
    analysis.repeats.clear();
  } catch (const RunCancelled&) {
    analysis.outcome = RunOutcome::Cancelled;
    analysis.repeats.clear();
  }
  return analysis;
}

}  // namespace mirel
