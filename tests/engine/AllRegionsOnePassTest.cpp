// The fast engine's search for every repeat, in one sweep and work local to
// each region, against the plain search of every part afresh by the
// reference engine: the same regions, scores, paths and units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "RecordingSink.h"
#include "mirel/Analysis.h"
#include "tests/common/CaseCount.h"

namespace mirel {
namespace {

using test::CaseCount;

class RecordMaker {
 public:
  explicit RecordMaker(unsigned seed) : m_random(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // Flanks and tandem repeats, some touching, some inside another's unit,
  // some a few residues apart, with substitutions and indels; now and then
  // a stretch of N to split at.
  std::string Record(const std::string& alphabet, int length) {
    const auto letter = [&] { return alphabet[static_cast<std::size_t>(Between(0, static_cast<int>(alphabet.size()) - 1))]; };
    std::string record;
    while (static_cast<int>(record.size()) < length) {
      switch (Between(0, 5)) {
        case 0:
        case 1:
          for (int k = Between(0, 40); k > 0; --k) record += letter();
          break;
        case 2:
          if (OneIn(6)) record += std::string(static_cast<std::size_t>(Between(1, 4)), 'N');
          break;
        default: {
          std::string unit;
          for (int k = Between(1, 30); k > 0; --k) unit += OneIn(5) && unit.size() > 2 ? unit.substr(0, 2) : std::string(1, letter());
          for (int copies = Between(2, 8); copies > 0; --copies) {
            for (char c : unit) {
              if (OneIn(25)) continue;
              record += OneIn(12) ? letter() : c;
              if (OneIn(40)) record += letter();
            }
          }
        }
      }
    }
    record.resize(static_cast<std::size_t>(length));
    return record;
  }

 private:
  std::mt19937 m_random;
};

std::string Describe(const RecordAnalysis& analysis) {
  std::string text = std::to_string(analysis.repeats.size()) + " repeats:";
  for (const FoundRepeat& repeat : analysis.repeats)
    text.append(" ")
        .append(std::to_string(repeat.region.start))
        .append("-")
        .append(std::to_string(repeat.region.end))
        .append("/")
        .append(std::to_string(repeat.score));
  return text;
}

void ExpectSameRepeats(const std::string& record, const AnalysisSettings& settings, const RecordOptions& options,
                       int threads) {
  test::RecordingSink sink;
  const RecordAnalysis expected = AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Reference});
  for (SimdLevel simd : SupportedSimdLevels()) {
    const RecordAnalysis actual = AnalyseRecord(record, settings, options, sink, {}, {EngineKind::Fast, simd, threads});
    const std::string where = std::string(SimdLevelName(simd)) + ", max period " + std::to_string(options.maxPeriod) +
                              ", min score " + std::to_string(options.minScore) + ", " + settings.m_strDataType +
                              ": " + record + "\nexpected " + Describe(expected) + "\nactual   " + Describe(actual);
    ASSERT_EQ(actual.outcome, expected.outcome) << where;
    ASSERT_EQ(actual.repeats.size(), expected.repeats.size()) << where;
    for (std::size_t k = 0; k < expected.repeats.size(); ++k) {
      ASSERT_EQ(actual.repeats[k].region, expected.repeats[k].region) << where;
      ASSERT_EQ(actual.repeats[k].score, expected.repeats[k].score) << where;
      ASSERT_EQ(actual.repeats[k].path, expected.repeats[k].path) << where;
      ASSERT_EQ(actual.repeats[k].units, expected.repeats[k].units) << where;
    }
  }
}

TEST(AllRegionsOnePass, SameAsSearchingEveryPartAfresh) {
  RecordMaker maker(2026);
  for (int c = CaseCount(1500); c > 0; --c) {
    AnalysisSettings settings;
    if (maker.OneIn(4)) {
      settings.m_strDataType = "Protein";
      settings.m_nMatrix = *FindBuiltinMatrix(maker.OneIn(2) ? "BLOSUM62" : "PAM40");
    } else if (maker.OneIn(3)) {
      settings.m_nGranularity = -maker.Between(1, 3);
      settings.m_nMatch = maker.Between(1, 8);
      settings.m_nIndel = settings.m_nIndelUp = settings.m_nGranularity - maker.Between(1, 12);
    }
    RecordOptions options;
    options.allRegions = true;
    options.unscorable = UnscorableTreatment::Split;
    options.minScore = maker.OneIn(5) ? maker.Between(-5, 5) : maker.Between(10, 90);
    options.maxPeriod = maker.OneIn(10) ? 0 : maker.OneIn(3) ? maker.Between(1, 4) : maker.Between(5, 70);
    const std::string alphabet = settings.m_strDataType == "Protein" ? "ACDEFGHIKLMNPQRSTVWY" : maker.OneIn(3) ? "ac" : "acgt";
    const std::string record = maker.Record(alphabet, maker.Between(0, c % 20 == 0 ? 1500 : 300));
    ExpectSameRepeats(record, settings, options, maker.Between(1, 2));
    if (HasFatalFailure()) return;
  }
}

// Copies of a random unit, 50 to about `longest` residues, now and then with
// a g inserted.
std::string MutatedRepeat(RecordMaker& maker, int longest) {
  std::string unit;
  for (int k = maker.Between(1, 40); k > 0; --k) unit += "acgt"[maker.Between(0, 3)];
  std::string repeat;
  const int length = maker.Between(50, longest);
  while (static_cast<int>(repeat.size()) < length) {
    if (maker.OneIn(30)) repeat += 'g';
    else repeat += unit;
  }
  return repeat;
}

// Flanks and repeats as Record makes them, without the stretches of N,
// which would split the record into short ones.
std::string UnbrokenRecord(RecordMaker& maker, int length) {
  std::string record = maker.Record("acgt", length);
  std::erase(record, 'N');
  return record;
}

RecordOptions ChunkedSearchOptions(RecordMaker& maker) {
  RecordOptions options;
  options.allRegions = true;
  options.minScore = maker.Between(30, 120);
  options.maxPeriod = maker.Between(8, 60);
  return options;
}

// Records long enough for the sweep of the whole table to run in chunks on
// two threads: chunks meet in random sequence, in a short repeat, and in
// repeats longer than a chunk's warm-up, whose paths the guess cannot forget
// before the warm-up's end. With these settings, the first chunk of 20,000
// rows ends at row 8,192: four warm-ups.
TEST(AllRegionsOnePass, SameWhenTheTableIsSweptInChunks) {
  RecordMaker maker(77);
  for (int c = 0; c < 8; ++c) {
    std::string record = UnbrokenRecord(maker, 20000);
    const std::string repeat = c % 4 == 0 ? std::string() : MutatedRepeat(maker, 9000);
    const int middle = maker.Between(7800, 8600);
    record.replace(static_cast<std::size_t>(std::max(0, middle - static_cast<int>(repeat.size()) / 2)), repeat.size(),
                   repeat);
    ExpectSameRepeats(record, AnalysisSettings{}, ChunkedSearchOptions(maker), 2);
    if (HasFatalFailure()) return;
  }
}

// Longer records, in three or four chunks for two threads: each thread
// takes the next chunk as it comes free, and repeats lie across any of the
// chunks' borders.
TEST(AllRegionsOnePass, SameWhenThreadsTakeMoreChunksThanThereAreThreads) {
  RecordMaker maker(78);
  for (int c = 0; c < 4; ++c) {
    std::string record = UnbrokenRecord(maker, maker.Between(30000, 45000));
    for (int k = maker.Between(2, 6); k > 0; --k) {
      const std::string repeat = MutatedRepeat(maker, 6000);
      const int at = maker.Between(0, static_cast<int>(record.size() - repeat.size()));
      record.replace(static_cast<std::size_t>(at), repeat.size(), repeat);
    }
    ExpectSameRepeats(record, AnalysisSettings{}, ChunkedSearchOptions(maker), 2);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace mirel
