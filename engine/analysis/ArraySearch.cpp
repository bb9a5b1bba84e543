#include "ArraySearch.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include "AllRegionsSearch.h"
#include "AnalysisStages.h"
#include "FoundRepeat.h"
#include "engine/core/Cancellation.h"
#include "engine/core/PathScore.h"
#include "mirel/TaskGroup.h"
#include "engine/description/ArrayExtent.h"
#include "engine/description/Consensus.h"
#include "engine/description/PeriodChoice.h"
#include "engine/description/ScorePieces.h"
#include "engine/description/RepeatDescription.h"

namespace mirel {
namespace {

// The consensus of an array that differs from its region is refined on the
// array's letters this many times.
constexpr int kArrayAlignments = 3;

// A region of this many letters or more is described with every thread the
// run has (its unit alignment is worth them), not beside other regions.
constexpr std::int32_t kOwnThreadsLetters = 30000;

struct Search {
  Span part;
  Span window;  // where the arrays of its regions may reach
};
struct Describe {
  Span region;
  Span window;
};

// The arrays that a search or a region leads to, worked out one task at a
// time: the search of a part gives regions to describe; the description of
// a region gives an array to keep and the parts it leaves to search.
class ArraySearch {
 public:
  using Task = std::variant<Search, Describe, FoundRepeat>;

  // claimed: where the arrays kept before this search end; none reach past it.
  ArraySearch(const WorkSequence& sequence, const ScoringScheme& scoring, std::int32_t minScore,
              const RunLimits& limits, ProgressSink& sink, const EngineOptions& engine, std::int32_t claimed = 0)
      : m_sequence(sequence), m_scoring(scoring), m_minScore(minScore), m_limits(limits), m_sink(sink),
        m_engine(engine), m_xDrop(std::max(minScore, kDefaultMinScore)), m_bestPair(BestPairScore(scoring)),
        m_claimed(claimed) {}

  // The arrays of the task and of those it leads to, in sequence order.
  std::vector<FoundRepeat> Run(Task first) {
    m_pending.push_back(std::move(first));
    // A stack rather than recursion: a region may hold many arrays.
    while (!m_pending.empty()) {
      // Describing an array is work of its own, between the stages' rows.
      StopIfCancelled(m_engine.cancel);
      Task task = std::move(m_pending.back());
      m_pending.pop_back();
      if (auto* search = std::get_if<Search>(&task)) SearchPart(*search);
      else if (auto* describe = std::get_if<Describe>(&task)) DescribeRegion(*describe);
      else Keep(std::move(std::get<FoundRepeat>(task)));
    }
    return std::move(m_arrays);
  }

  // The regions of a part in order, each with the window that reaches to
  // its neighbours.
  std::vector<Describe> RegionsIn(const Search& search) {
    if (!CanHoldRepeat(search.part)) return {};
    // The first search's part is the whole sequence, as long as a genome: it
    // is searched where it is rather than copied.
    std::optional<WorkSequence> cut;
    const bool whole =
        search.part.first == 1 && search.part.last == static_cast<std::int32_t>(m_sequence.ResidueCount());
    const std::vector<RegionSearchResult> regions = FindAllRegions(
        whole ? m_sequence : cut.emplace(Letters(search.part)), m_scoring, m_minScore, m_limits, m_sink, m_engine);
    const std::int32_t shift = search.part.first - 1;
    std::vector<Describe> described;
    for (std::size_t k = 0; k < regions.size(); ++k) {
      const Span region{regions[k].region.start + shift + 1, regions[k].region.end + shift};
      const std::int32_t before = k == 0 ? search.window.first : regions[k - 1].region.end + shift + 1;
      const std::int32_t after = k + 1 == regions.size() ? search.window.last : regions[k + 1].region.start + shift;
      described.push_back({region, {before, after}});
    }
    return described;
  }

 private:
  static std::int32_t BestPairScore(const ScoringScheme& scoring) {
    return *std::max_element(scoring.pair.begin(), scoring.pair.end());
  }

  // No path through fewer letters can reach the minimum score.
  bool CanHoldRepeat(Span part) const {
    return !part.IsEmpty() && std::int64_t{part.Length() - 1} * m_bestPair >= m_minScore;
  }

  WorkSequence Letters(Span span) const { return ExtractRegion(m_sequence, {span.first - 1, span.last}); }

  void SearchPart(const Search& search) {
    std::vector<Describe> regions = RegionsIn(search);
    for (auto region = regions.rbegin(); region != regions.rend(); ++region) m_pending.emplace_back(*region);
  }

  // The strongest stretch of a region's unit alignment path: where the path
  // runs through copies its score rises; through unrelated letters (between
  // two arrays that the region ran on across) it falls.
  static TracePath StrongestStretch(const TracePath& path, const WorkSequence& letters, const ScoringScheme& scoring,
                                    std::int64_t xDrop) {
    const ScorePiece best = HighestPiece(ScorePieces(MoveScores(path, letters, scoring), xDrop));
    if (best.score == 0) return {};
    return TracePath(path.begin() + static_cast<std::ptrdiff_t>(best.first),
                     path.begin() + static_cast<std::ptrdiff_t>(best.last) + 2);
  }

  void DescribeRegion(Describe describe) {
    const Span region = describe.region;
    // Arrays kept so far lie before this one.
    Span window{std::max(describe.window.first, m_claimed + 1), describe.window.last};
    WorkSequence letters = Letters(region);
    TracePath path = AlignUnits(letters);
    const TracePath stretch = StrongestStretch(path, letters, m_scoring, m_xDrop);
    if (stretch.empty()) return;
    std::string consensus = ChooseConsensus(letters.Residues(), stretch);
    if (consensus.empty()) return;
    const Span core{region.first + stretch.front().row, region.first - 1 + stretch.back().column};
    Span array = ArrayExtent(m_sequence.Residues(), window, core, consensus, m_scoring, m_xDrop);
    if (array.IsEmpty()) return;
    if (array != region) {
      letters = Letters(array);
      path = AlignUnits(letters);
    }
    const std::int32_t score = PathScore(path, letters, m_scoring);
    FoundRepeat repeat = DivideIntoUnits({{array.first - 1, array.last}, score}, std::move(letters), std::move(path));
    DescribeRepeat(repeat, std::move(consensus));

    // In order: what the array leaves before it, the array, what it leaves after it.
    if (array.last < region.last) m_pending.emplace_back(Search{{array.last + 1, region.last}, {array.last + 1, window.last}});
    if (score >= m_minScore) m_pending.emplace_back(std::move(repeat));
    if (array.first > region.first)
      m_pending.emplace_back(Search{{region.first, array.first - 1}, {window.first, array.first - 1}});
  }

  void Keep(FoundRepeat repeat) {
    m_claimed = repeat.region.end;
    m_arrays.push_back(std::move(repeat));
  }

  TracePath AlignUnits(const WorkSequence& letters) {
    ProgressMeter progress(m_sink, m_engine.cancel);
    return RunUnitAlignment(letters, m_scoring, m_limits, progress, m_engine);
  }

  const WorkSequence& m_sequence;
  const ScoringScheme& m_scoring;
  std::int32_t m_minScore;
  const RunLimits& m_limits;
  ProgressSink& m_sink;
  const EngineOptions& m_engine;
  std::int64_t m_xDrop;
  std::int32_t m_bestPair;
  std::vector<Task> m_pending;
  std::int32_t m_claimed;
  std::vector<FoundRepeat> m_arrays;
};

int DescriptionThreads(const EngineOptions& engine) {
  return engine.threads > 0 ? engine.threads : static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

// The regions of the first search are described side by side. What a
// region's description finds depends on what came before it only through
// where the arrays before it end, and only when they reach past the region
// before it (its window begins there): each region is first described as if
// they did not, then, in order, again where they did.
std::vector<FoundRepeat> FindArrays(const WorkSequence& sequence, const ScoringScheme& scoring,
                                    std::int32_t minScore, const RunLimits& limits, ProgressSink& sink,
                                    const EngineOptions& engine) {
  const Span whole{1, static_cast<std::int32_t>(sequence.ResidueCount())};
  ArraySearch search(sequence, scoring, minScore, limits, sink, engine);
  const int threads = DescriptionThreads(engine);
  if (threads <= 1) return search.Run(Search{whole, whole});

  const std::vector<Describe> regions = search.RegionsIn({whole, whole});
  std::vector<std::optional<std::vector<FoundRepeat>>> found(regions.size());
  SilentProgress unwatched;
  EngineOptions oneThread = engine;
  oneThread.threads = 1;
  RunTasks(regions.size(), threads, [&](std::size_t k) {
    if (regions[k].region.Length() >= kOwnThreadsLetters) return;
    found[k] = ArraySearch(sequence, scoring, minScore, limits, unwatched, oneThread, regions[k].window.first - 1)
                   .Run(regions[k]);
  });

  std::vector<FoundRepeat> arrays;
  std::int32_t claimed = 0;
  for (std::size_t k = 0; k < regions.size(); ++k) {
    if (!found[k] || claimed >= regions[k].window.first)
      found[k] = ArraySearch(sequence, scoring, minScore, limits, sink, engine, claimed).Run(regions[k]);
    for (FoundRepeat& array : *found[k]) arrays.push_back(std::move(array));
    if (!arrays.empty()) claimed = arrays.back().region.end;
  }
  return arrays;
}

}  // namespace mirel
