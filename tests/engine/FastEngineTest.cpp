// The fast engine against the straightforward one: the same region, the same
// path and the same progress calls for random sequences and settings, on
// every instruction set that this processor has and on one or more threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

#include "RecordingSink.h"
#include "mirel/Analysis.h"
#include "tests/common/CaseCount.h"

namespace mirel {
namespace {

using test::CaseCount;
using test::RecordingSink;

class RandomCases {
 public:
  explicit RandomCases(unsigned seed) : m_random(seed) {}

  std::int32_t Between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(m_random);
  }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // Within the parameters dialog's ranges, small enough for many ties, high
  // enough for paths out of the diagonal's barrier, or anywhere in 32 bits
  // (wrap-around).
  std::int32_t Score(std::int32_t low, std::int32_t high) {
    switch (Between(0, 4)) {
      case 0: return Between(-3, 3);
      case 1: return Between(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      case 2: return Between(-2000000, 2000000);
      case 3: return Between(4000000, 20000000);
      default: return Between(low, high);
    }
  }

  AnalysisSettings Settings() {
    static const char* const kTypes[] = {"DNA", "RNA", "Protein"};
    static const char* const kMatrices[] = {"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"};
    AnalysisSettings s;
    s.m_strDataType = kTypes[Between(0, 2)];
    s.m_nGranularity = Score(-100, -1);
    s.m_nMatch = Score(1, 100);
    s.m_nMismatch = Score(-100, -1);
    // The dialog wants the indel score below the granularity.
    const std::int32_t indelHigh = std::clamp(s.m_nGranularity, -99, 0) - 1;
    s.m_nIndel = s.m_nIndelUp = Score(-100, indelHigh);
    if (OneIn(8)) s.m_nIndelUp = Score(-100, -1);
    if (OneIn(3)) {
      s.m_nMatrix = *FindBuiltinMatrix(kMatrices[Between(0, 5)]);
    } else {
      // A matrix of the user's own: any entries, gaps included.
      const std::int32_t spread = OneIn(2) ? 3 : 1000;
      for (std::int32_t& entry : s.m_nMatrix) entry = OneIn(20) ? Score(-1, 1) : Between(-spread, spread);
    }
    return s;
  }

  // Random residues of the data type, with a few tandem copies of a random
  // unit carrying some changes, so that real regions and paths occur.
  std::string Residues(const std::string& dataType, std::int32_t length) {
    const std::string alphabet = dataType == "DNA"   ? "acgt"
                                 : dataType == "RNA" ? "acgu"
                                                     : "ARNDCQEGHILKMFPSTWYVBZX";
    const auto letters = static_cast<std::int32_t>(OneIn(4) ? 2 : alphabet.size());
    const auto letter = [&] { return alphabet[static_cast<std::size_t>(Between(0, letters - 1))]; };
    std::string residues;
    while (static_cast<std::int32_t>(residues.size()) < length) {
      if (OneIn(3)) {
        std::string unit;
        for (std::int32_t k = Between(1, 12); k > 0; --k) unit += letter();
        for (std::int32_t copies = Between(2, 6); copies > 0; --copies) {
          for (char c : unit) {
            if (OneIn(15)) continue;
            residues += OneIn(12) ? letter() : c;
          }
        }
      } else {
        residues += letter();
      }
    }
    residues.resize(static_cast<std::size_t>(length));
    return residues;
  }

 private:
  std::mt19937 m_random;
};

struct StageRun {
  RegionSearchResult region;
  TracePath path;
  std::vector<std::string> calls;
};

// Both stages on the residues: the whole sequence as the region too, for
// paths longer than a region's.
StageRun RunStages(const std::string& residues, const AnalysisSettings& settings, const EngineOptions& engine,
                   std::int32_t maxPeriod) {
  StageRun run;
  RecordingSink sink;
  run.region = FindRepeatRegion(residues, settings, sink, {}, engine, maxPeriod);
  run.path = AlignUnits(residues, settings, sink, {}, engine, maxPeriod);
  run.calls = sink.calls;
  return run;
}

std::string Describe(const AnalysisSettings& s, const std::string& sequence) {
  return s.m_strDataType + " G=" + std::to_string(s.m_nGranularity) + " match=" + std::to_string(s.m_nMatch) +
         " mismatch=" + std::to_string(s.m_nMismatch) + " indel=" + std::to_string(s.m_nIndel) + "/" +
         std::to_string(s.m_nIndelUp) + " sequence=" + sequence;
}

void ExpectSameAsReference(const std::string& sequence, const AnalysisSettings& settings, int threads,
                           std::int32_t maxPeriod = 0) {
  const StageRun expected = RunStages(sequence, settings, {EngineKind::Reference}, maxPeriod);
  for (SimdLevel simd : SupportedSimdLevels()) {
    const StageRun actual = RunStages(sequence, settings, {EngineKind::Fast, simd, threads}, maxPeriod);
    const std::string where = std::string(SimdLevelName(simd)) + ", " + std::to_string(threads) +
                              " threads, max period " + std::to_string(maxPeriod) + ": " +
                              Describe(settings, sequence);
    ASSERT_EQ(actual.region, expected.region) << where;
    ASSERT_EQ(actual.path, expected.path) << where;
    ASSERT_EQ(actual.calls, expected.calls) << where;
  }
}

TEST(FastEngine, SameAsReferenceOnShortSequences) {
  RandomCases random(20240611);
  for (int c = CaseCount(400); c > 0; --c) {
    const AnalysisSettings settings = random.Settings();
    const std::string sequence = random.Residues(settings.m_strDataType, random.Between(0, 120));
    ExpectSameAsReference(sequence, settings, random.Between(1, 3));
    if (HasFatalFailure()) return;
  }
}

// Long enough for many bands, several synchronisation points per band and
// more than a hundred rows per percentage.
TEST(FastEngine, SameAsReferenceOnLongSequences) {
  RandomCases random(7);
  for (int c = CaseCount(6); c > 0; --c) {
    AnalysisSettings settings = random.Settings();
    if (c % 2 == 0) settings = AnalysisSettings{};
    const std::string sequence = random.Residues(settings.m_strDataType, random.Between(1200, 2500));
    ExpectSameAsReference(sequence, settings, 2);
    if (HasFatalFailure()) return;
  }
}

// Limits below, around and above the band heights, in tables longer than
// them, so that rows end at the limit inside every kind of step.
TEST(FastEngine, SameAsReferenceUnderADistanceLimit) {
  RandomCases random(512);
  for (int c = CaseCount(300); c > 0; --c) {
    const AnalysisSettings settings = random.Settings();
    const std::int32_t maxPeriod = random.OneIn(4) ? random.Between(1, 3) : random.Between(1, 80);
    const std::string sequence = random.Residues(settings.m_strDataType, random.Between(0, c % 10 == 0 ? 900 : 200));
    ExpectSameAsReference(sequence, settings, random.Between(1, 3), maxPeriod);
    if (HasFatalFailure()) return;
  }
}

// A limit at or beyond the table's edge is no limit at all.
TEST(FastEngine, LimitBeyondTheTableChangesNothing) {
  RandomCases random(21);
  for (int c = CaseCount(60); c > 0; --c) {
    const AnalysisSettings settings = random.Settings();
    const std::string sequence = random.Residues(settings.m_strDataType, random.Between(1, 150));
    const auto n = static_cast<std::int32_t>(sequence.size());
    const StageRun unlimited = RunStages(sequence, settings, {}, 0);
    for (std::int32_t maxPeriod : {n, n + 1, 1000000}) {
      const StageRun limited = RunStages(sequence, settings, {EngineKind::Reference}, maxPeriod);
      ASSERT_EQ(limited.region, unlimited.region) << maxPeriod << " " << Describe(settings, sequence);
      ASSERT_EQ(limited.path, unlimited.path);
      ASSERT_EQ(limited.calls, unlimited.calls);
    }
  }
}

TEST(FastEngine, SameAsReferenceAtBandEdges) {
  // Lengths around the band heights (8, 16, 32 rows) and their multiples.
  RandomCases random(99);
  for (std::int32_t length : {0, 1, 2, 3, 7, 8, 9, 10, 15, 16, 17, 18, 31, 32, 33, 34, 63, 64, 65, 66, 97}) {
    for (int threads : {1, 2}) {
      const AnalysisSettings settings = random.Settings();
      ExpectSameAsReference(random.Residues(settings.m_strDataType, length), settings, threads);
      if (HasFatalFailure()) return;
    }
  }
}

void ExpectSameRepeats(const RecordAnalysis& actual, const RecordAnalysis& expected, const std::string& where) {
  ASSERT_EQ(actual.outcome, expected.outcome) << where;
  ASSERT_EQ(actual.repeats.size(), expected.repeats.size()) << where;
  for (std::size_t k = 0; k < expected.repeats.size(); ++k) {
    const FoundRepeat& a = actual.repeats[k];
    const FoundRepeat& e = expected.repeats[k];
    ASSERT_EQ(a.region, e.region) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.score, e.score) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.path, e.path) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.units, e.units) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.consensus, e.consensus) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.period, e.period) << "repeat " << k << ", " << where;
    ASSERT_EQ(a.identity, e.identity) << "repeat " << k << ", " << where;
  }
}

// Every array of a record, its edges, units and description included, as
// the straightforward engine's searches of every part find them.
TEST(FastEngine, EveryArraySameAsReference) {
  RandomCases random(2026);
  for (int c = CaseCount(150); c > 0; --c) {
    const AnalysisSettings settings = random.Settings();
    RecordOptions options;
    options.allRegions = true;
    options.minScore = random.OneIn(2) ? kDefaultMinScore : random.Between(1, 60);
    options.maxPeriod = random.OneIn(3) ? 0 : random.Between(1, 80);
    const std::string record = random.Residues(settings.m_strDataType, random.Between(0, 700));
    RecordingSink sink;
    const RecordAnalysis expected = AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Reference});
    for (SimdLevel simd : SupportedSimdLevels()) {
      const int threads = random.Between(1, 3);
      const RecordAnalysis actual = AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Fast, simd, threads});
      ExpectSameRepeats(actual, expected,
                        std::string(SimdLevelName(simd)) + ", " + std::to_string(threads) + " threads, min score " +
                            std::to_string(options.minScore) + ", max period " + std::to_string(options.maxPeriod) +
                            ": " + Describe(settings, record));
      if (HasFatalFailure()) return;
    }
  }
}

// Regions are described side by side, and again in order where an array
// before reaches into their window; whatever the threads, the same arrays.
// Records of many mutated arrays with short flanks between them, so that
// arrays reach past their regions into their neighbours' windows.
TEST(FastEngine, EveryArrayTheSameOnAnyNumberOfThreads) {
  RandomCases random(2027);
  for (int c = CaseCount(12); c > 0; --c) {
    std::string record;
    for (int array = random.Between(4, 14); array > 0; --array) {
      record += random.Residues("DNA", random.Between(0, 40));
      const std::string unit = random.Residues("DNA", random.Between(1, 60));
      const int changeOneIn = random.Between(5, 40);
      for (int copies = random.Between(3, 12); copies > 0; --copies)
        for (const char letter : unit) {
          if (random.OneIn(changeOneIn)) {
            if (random.OneIn(3)) continue;
            record += "acgt"[random.Between(0, 3)];
            if (random.OneIn(2)) continue;
          }
          record += letter;
        }
    }
    RecordOptions options;
    options.allRegions = true;
    options.minScore = random.OneIn(2) ? kDefaultMinScore : random.Between(20, 60);
    RecordingSink sink;
    const AnalysisSettings settings;
    const RecordAnalysis expected = AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Fast, BestSimdLevel(), 1});
    for (const int threads : {2, 3, 8}) {
      const RecordAnalysis actual =
          AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Fast, BestSimdLevel(), threads});
      ExpectSameRepeats(actual, expected, std::to_string(threads) + " threads: " + record);
      if (HasFatalFailure()) return;
    }
  }
}

// Each stage either refuses its memory before reporting anything or runs;
// the calls that were made are kept either way.
struct LimitedRun {
  bool regionRefused = false;
  bool alignmentRefused = false;
  std::vector<std::string> calls;
  friend bool operator==(const LimitedRun&, const LimitedRun&) = default;
};

LimitedRun RunLimited(const std::string& sequence, const RunLimits& limits, const EngineOptions& engine) {
  LimitedRun run;
  RecordingSink sink;
  try {
    FindRepeatRegion(sequence, AnalysisSettings{}, sink, limits, engine);
  } catch (const std::bad_alloc&) {
    run.regionRefused = true;
  }
  try {
    AlignUnits(sequence, AnalysisSettings{}, sink, limits, engine);
  } catch (const std::bad_alloc&) {
    run.alignmentRefused = true;
  }
  run.calls = sink.calls;
  return run;
}

TEST(FastEngine, RefusesTheSameRunsAsReferenceUnderALimit) {
  // The limit bounds the buffers as the reference lays them out: rows of
  // 8n bytes, tables of 4n x n bytes, lists of 16n bytes.
  for (std::size_t residues : {0u, 1u, 5u, 40u}) {
    const std::string sequence(residues, 'a');
    const std::size_t n = residues + 1;
    for (std::size_t limit : {8 * n - 1, 8 * n, 16 * n - 1, 16 * n, 4 * n * n - 1, 4 * n * n}) {
      const LimitedRun expected = RunLimited(sequence, RunLimits{limit}, {EngineKind::Reference});
      const LimitedRun actual = RunLimited(sequence, RunLimits{limit}, {EngineKind::Fast});
      EXPECT_EQ(actual, expected) << residues << " residues, limit " << limit;
    }
  }
}

class ThrowingSink final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override {}
  void SetPercent(std::int32_t value) override {
    if (value >= 10) throw std::runtime_error("window gone");
  }
};

TEST(FastEngine, FailingSinkStopsTheWorkers) {
  // The sink is called on the calling thread while the workers compute; its
  // exception must reach the caller with every worker stopped and joined.
  RandomCases random(3);
  const std::string sequence = random.Residues("DNA", 6000);
  for (SimdLevel simd : SupportedSimdLevels()) {
    ThrowingSink sink;
    const EngineOptions engine{EngineKind::Fast, simd, 2};
    EXPECT_THROW(FindRepeatRegion(sequence, AnalysisSettings{}, sink, {}, engine), std::runtime_error);
    EXPECT_THROW(AlignUnits(sequence, AnalysisSettings{}, sink, {}, engine), std::runtime_error);
  }
}

}  // namespace
}  // namespace mirel
