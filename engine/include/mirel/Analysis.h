#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "mirel/Settings.h"

// The analysis: a record's text in, its repeats divided into units out, with
// progress on the way. Everything a front end calls is declared here.
namespace mirel {

// ---------------------------------------------------------------- progress

// The stages of a run: each region is bounded by a search, then divided into
// its units by an alignment.
enum class Stage { RegionSearch, UnitAlignment };

inline constexpr const char* kRegionSearchStage = "Search Local Alignment";
inline constexpr const char* kUnitAlignmentStage = "Search Partitions of Subsequence";
// The text that the desktop program shows for a stage: one of the two above.
const char* StageText(Stage stage);

// Where a run reports which stage is running and how much of it is done. A
// stage announces itself with StageBegun and counts from 0: in percentages
// (0 to 99; a run never sends 100) and as a fraction of its work, from 0 to
// 1, that never decreases within the stage.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // By default the stage's text goes to SetStageText, as the desktop program
  // shows it; a sink that tells stages apart overrides this instead.
  virtual void StageBegun(Stage stage) { SetStageText(StageText(stage)); }
  virtual void SetStageText(const std::string& /*text*/) {}
  virtual void SetPercent(std::int32_t value) = 0;
  // Finer than the percentages, for tables that take minutes: the cells of
  // the stage's table computed so far, of those in all, sent as its rows are
  // done (from the thread that sends the percentages). Ignored unless a sink
  // has a use for it.
  virtual void SetCellsDone(std::int64_t /*done*/, std::int64_t /*total*/) {}
  // The share of the stage done, the finer of the percentages and the cells;
  // sent with each of them that moves it forward.
  virtual void SetFraction(double /*fraction*/) {}
};

// A sink for work whose progress nobody watches.
class SilentProgress final : public ProgressSink {
 public:
  void SetPercent(std::int32_t) override {}
};

// ------------------------------------------------------- memory and engines

// The most bytes that any one working buffer of a run may take. Beyond the
// limit, or where the size cannot be represented, a buffer counts as not
// obtainable and the run ends out of memory. The limit bounds the buffers as
// the straightforward engine lays them out (two rows of 2n integers, two
// m x m tables, two lists of 2m cells), so that both engines refuse the same
// runs.
struct RunLimits {
  std::size_t maxBufferBytes = std::numeric_limits<std::size_t>::max();
};

// Instruction sets, from the plainest up; every level includes the ones below.
enum class SimdLevel { Portable, Sse41, Avx2, Avx512 };

const char* SimdLevelName(SimdLevel level);
// The highest level that this processor and operating system support.
SimdLevel BestSimdLevel();
// Every level that this processor can run, from Portable up.
std::vector<SimdLevel> SupportedSimdLevels();

enum class EngineKind {
  Fast,       // vectorised bands on several threads
  Reference,  // one cell at a time: the definition the fast engine must match
};

// How the stages run. The results, progress included, are the same whatever
// the choice, unless the run is cancelled.
struct EngineOptions {
  EngineKind kind = EngineKind::Fast;
  SimdLevel simd = BestSimdLevel();  // only levels this processor supports
  int threads = 0;                   // 0: as many as are worth it for a table's size; never more than the cores
  // A flag of the caller's, which any thread may set to stop the run: the
  // stages look at it before each row (the reference engine) or band of rows
  // (the fast engine), and the run ends Cancelled. Null: the run goes on to
  // its end.
  const std::atomic<bool>* cancel = nullptr;
};

// What the stages on their own throw once EngineOptions::cancel is set.
class RunCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the run was cancelled"; }
};

// ----------------------------------------------------------------- results

enum class RunOutcome { Completed, InvalidInput, EmptySequence, OutOfMemory, Cancelled };

// Positions start + 1 to end; empty when start == end.
struct RepeatRegion {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const RepeatRegion&, const RepeatRegion&) = default;
};

// A region and the score of the best cell of the search that bounded it; the
// score is 0 when no cell scored above 0 (the region is then empty).
struct RegionSearchResult {
  RepeatRegion region;
  std::int32_t score = 0;
  friend bool operator==(const RegionSearchResult&, const RegionSearchResult&) = default;
};

struct TraceCell {
  std::int32_t row;
  std::int32_t column;
  friend bool operator==(const TraceCell&, const TraceCell&) = default;
};

// The best path of the unit alignment in forward order: the first cell is
// where the path began, the last is the best cell. Never empty.
using TracePath = std::vector<TraceCell>;

// Positions start to end, both inclusive. A unit may be empty (end is then
// start - 1), never shorter.
struct PeriodicUnit {
  std::int32_t start;
  std::int32_t end;
  std::int32_t Length() const { return end - start + 1; }
  friend bool operator==(const PeriodicUnit&, const PeriodicUnit&) = default;
};

// One repeat of a record, divided into units.
struct FoundRepeat {
  RepeatRegion region;  // record positions start + 1 to end
  std::int32_t score = 0;
  std::string letters;              // the region's residues
  TracePath path;                   // of the unit alignment; 1 is the region's first letter, 0 the place before it
  std::vector<PeriodicUnit> units;  // record positions, contiguous
  // One copy of the repeat, beginning where its first copy begins, chosen
  // among candidates of several lengths by how well the letters align with
  // its copies laid end to end; empty when the path pairs no letters.
  std::string consensus;
  std::int32_t period = 0;  // the consensus's length
  // Percentage of the columns of the letters' alignment with copies of the
  // consensus (letters and skipped consensus letters) that match.
  double identity = 0;
  // Percentage of those columns that are insertions or deletions.
  double indels = 0;
  // With allRegions and RecordOptions::evalues: the number of regions
  // expected to score as high or higher in a random record of the record's length and letter frequencies,
  // under the same settings and distance limit (see docs/engine.md);
  // infinite where such letters score above 0 on average. Otherwise 0.
  double evalue = 0;

  bool IsEmpty() const { return region.start == region.end; }
  std::string_view UnitLetters(const PeriodicUnit& unit) const;
  // The region's length over the period.
  double Copies() const { return period > 0 ? static_cast<double>(letters.size()) / period : 0; }
};

// The units laid out column under column along the unit alignment's path,
// one unit a row, as the picture shows them: for each letter that the units
// cover (from the first unit's first letter to the last unit's last) its
// column, numbered from 0 in column order, and for each column its most
// common letter, or kNoConsensusLetter for a column that holds letters of
// fewer than half the units. Empty when the units cover no letter. (The
// consensus lays the same letters out as copies of one period instead, since
// a unit may span several.)
inline constexpr char kNoConsensusLetter = '-';
struct UnitColumns {
  std::vector<std::int32_t> ofLetter;
  std::string letters;
};
UnitColumns LayOutUnits(const FoundRepeat& repeat);

// ----------------------------------------------------------------- records

// Digits and white space (blank, tab, line feed, carriage return): skipped
// wherever sequence text is read, and no position.
bool IsSkippedCharacter(char c);
// The characters of a text that are not skipped: the positions it takes.
std::int64_t UnskippedCharacterCount(std::string_view text);

// Letters, gaps ("-", ".") and stops ("*"): characters that a record may hold
// where the data type does not accept them, which Split cuts the record at.
bool IsSplitCharacter(char c);

// What becomes of a character that a record may hold but the data type does
// not accept: an ambiguity code such as N, a gap "-" or ".", a stop "*".
enum class UnscorableTreatment {
  Refuse,  // the record is refused with the data type's invalid-input message
  Split,   // the record is cut there; the character keeps its position
  // Nucleotide ambiguity codes are residues that score a mismatch with
  // anything, runs of N shorter than kCutNRun included; a longer run of N
  // (a gap in an assembly) and any other such character cut as with Split.
  Score,
};

inline constexpr UnscorableTreatment kUnscorableTreatments[] = {
    UnscorableTreatment::Refuse, UnscorableTreatment::Split, UnscorableTreatment::Score};
// "refuse", "split", "score".
std::string_view UnscorableTreatmentName(UnscorableTreatment treatment);

// Runs of this many N or more are gaps in an assembly, cut even where
// ambiguity codes are scored.
inline constexpr std::int32_t kCutNRun = 10;

// Stage-1 score that a region must reach to be kept by a search for every
// repeat. With the default scores that takes about 17 matching residue pairs
// along the path (a 10-letter unit three times over, or a dinucleotide ten
// times); random DNA of 20,000 residues reaches about 80, random protein
// under 30.
inline constexpr std::int32_t kDefaultMinScore = 100;

// The distance limit that a search for every repeat takes unless told
// otherwise: the longest period that such tools commonly look for.
inline constexpr std::int32_t kDefaultMaxPeriod = 500;

struct RecordOptions {
  bool allRegions = false;  // every repeat instead of the best one
  std::int32_t minScore = kDefaultMinScore;
  UnscorableTreatment unscorable = UnscorableTreatment::Refuse;
  // Both stages consider only cells at most this far from the diagonal:
  // copies of a unit of period p pair at distance p. 0: no limit.
  std::int32_t maxPeriod = 0;
  // Without allRegions: the score that the best region must reach to be
  // kept; no minimum unless set.
  std::int32_t minBestScore = std::numeric_limits<std::int32_t>::min();
  // With allRegions: give each repeat its E-value. Scorings outside the
  // calibration table are fitted first, once per run (seconds).
  bool evalues = false;
  // With allRegions and evalues, above 0: instead of minScore, each record's
  // search keeps the regions whose E-value in that record is at most this.
  double floorEValue = 0;
};

struct RecordAnalysis {
  RunOutcome outcome = RunOutcome::Completed;
  // With InvalidInput: the data type's message, the first character refused
  // and the record position that it would have taken.
  std::string invalidInputMessage;
  char invalidCharacter = '\0';
  std::int64_t invalidPosition = 0;
  // With OutOfMemory when RunLimits refused a working buffer, rather than
  // the system: that buffer's size and the limit (0 otherwise).
  std::uint64_t bufferBytesNeeded = 0;
  std::uint64_t bufferLimitBytes = 0;
  std::int64_t length = 0;           // record positions
  // Characters the record was cut at that the data type does not know at
  // all: every one but the nucleotide ambiguity codes (a record that is
  // mostly of another data type has many).
  std::int64_t foreignCharacters = 0;
  std::vector<FoundRepeat> repeats;  // sorted by position
};

// The data type whose letters most of a sequence text's letters are: DNA or
// RNA when nearly all are nucleotides or their ambiguity codes (RNA when it
// holds U and no T), otherwise protein.
DataType LikelyDataType(std::string_view text);

// The analysis of one record's sequence text. Positions count residues (and,
// with Split and Score, the characters cut at) from 1; skipped characters count for
// nothing. Any other character that the data type does not accept (a control
// character, other punctuation, a byte above 127) refuses the record either
// way.
//  - Without allRegions a completed record has one repeat: the best region
//    over its pieces (the first on equal scores), which may be empty; none
//    when its score is below minBestScore.
//  - With allRegions: the best region of each piece, then of the part before
//    it and of the part after it, and so on; a region is kept when it is not
//    empty and its score reaches minScore, and a part whose best region is
//    not kept is searched no further. A record may then have none.
//    With evalues, each repeat has its E-value.
// Outcomes: InvalidInput with the data type's message and the place refused;
// EmptySequence when no residue is left; OutOfMemory when a working buffer
// cannot be had (with its size when RunLimits refused it) or the record is
// longer than signed 32-bit positions can count; Cancelled, with no repeat,
// when EngineOptions::cancel was set. Progress: each search and each unit
// alignment as a stage of its own.
RecordAnalysis AnalyseRecord(std::string_view text, const AnalysisSettings& settings, const RecordOptions& options,
                             ProgressSink& sink, const RunLimits& limits = {}, const EngineOptions& engine = {});

// ------------------------------------------------------------------ report

// Replaces output with the report of a repeat: the parameters, the region's
// positions and its periodic units. Lines end with a single line feed; none
// follows the last unit's letters. A distance limit (maxPeriod above 0) is
// named among the parameters.
void BuildUnitReport(const AnalysisSettings& settings, const FoundRepeat& repeat, std::string& output,
                     std::int32_t maxPeriod = 0);

// The report's two parts, appended to output, as BuildUnitReport joins them:
// the parameters (with the empty lines that follow them), and the region
// with its units.
void AppendReportParameters(const AnalysisSettings& settings, std::string& output, std::int32_t maxPeriod = 0);
void AppendReportRegion(const FoundRepeat& repeat, std::string& output);

// One whole analysis of an input text, as the desktop program's Start runs
// it: the best repeat of the text, refused at the first character that the
// data type does not accept, and its report.
//  - Completed: output holds the report.
//  - InvalidInput: output holds the invalid-input message; no progress sent.
//  - EmptySequence: no residue; output untouched, no progress sent.
//  - OutOfMemory: output untouched, every buffer released.
//  - Cancelled: output untouched.
// Progress: stage 1's text then percentages, then stage 2's percentage 0,
// its text and its percentages.
RunOutcome AnalysisRun(std::string_view input, const AnalysisSettings& settings, std::string& output,
                       ProgressSink& sink, const RunLimits& limits = {}, const EngineOptions& engine = {});

// ------------------------------------------------------ the stages on their own

// For measuring and comparing engines: each stage on a sequence of
// normalised residues, as a run performs it (it obtains its memory, names
// itself, reports its rows). Positions count from 1. Throw std::bad_alloc
// when the memory cannot be had, before anything is reported, and
// RunCancelled once EngineOptions::cancel is set.
// maxPeriod limits the distance from the diagonal as in RecordOptions.
RegionSearchResult FindRepeatRegion(std::string_view residues, const AnalysisSettings& settings, ProgressSink& sink,
                                    const RunLimits& limits = {}, const EngineOptions& engine = {},
                                    std::int32_t maxPeriod = 0);
TracePath AlignUnits(std::string_view residues, const AnalysisSettings& settings, ProgressSink& sink,
                     const RunLimits& limits = {}, const EngineOptions& engine = {}, std::int32_t maxPeriod = 0);

}  // namespace mirel
