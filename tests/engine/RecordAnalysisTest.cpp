/*
 * Runs whole records through AnalyseRecord and checks the repeats, their positions in the record,
 * the outcomes and the details of a refusal. Analyse fills in defaults and a throwaway sink, so a
 * test names just what it varies, while Report and Period reduce a found repeat to a text or a
 * single number. Several tests compare two runs instead of fixed values: a record with a single
 * run, a split record with a clean one, and one engine with the other.
 */
#include "mirel/Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RecordingSink.h"
#include "engine/analysis/FoundRepeat.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// Takes no engine, so the default one runs. The test that compares engines calls AnalyseRecord
// directly.
RecordAnalysis Analyse(const std::string& text, const RecordOptions& options = {},
                       const AnalysisSettings& settings = {}, const RunLimits& limits = {}) {
  test::RecordingSink sink;
  return AnalyseRecord(text, settings, options, sink, limits);
}

std::string Report(const FoundRepeat& repeat, const AnalysisSettings& settings = {}) {
  std::string report;
  BuildUnitReport(settings, repeat, report);
  return report;
}

// The unit length that most units have.
std::int32_t Period(const FoundRepeat& repeat) {
  std::map<std::int32_t, int> counts;
  // Both ends belong to the unit, so positions 7 to 10 make a length of 4.
  for (const PeriodicUnit& u : repeat.units) ++counts[u.end - u.start + 1];
  // The map runs from short to long and max_element keeps the first of equal counts, so a tie goes
  // to the shorter length: two units of 3 and two of 5 give 3. The repeat must have at least one
  // unit, or the end iterator would be dereferenced.
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

AnalysisSettings Protein() {
  AnalysisSettings s;
  s.m_strDataType = "Protein";
  return s;
}

TEST(AnalyseRecord, BestRegionGivesTheReportOfASingleRun) {
  const std::vector<std::pair<std::string, AnalysisSettings>> cases{
      {"ccgatcgatcgatcgtcgatcgatcc", {}},
      {"GATTACA acaacaacaacagt\n12", {}},
      {test::SeparatedRepeats({{7, 8}, {13, 6}}, 80, 4).residues, {}},
      {"a", {}},
      {"ac", {}},
      {"aa", {}},
      {"MKVLA WTPMKVLAW\nTPMKVLAWT", Protein()}};
  for (const auto& [text, settings] : cases) {
    std::string expected;
    test::RecordingSink sink;
    ASSERT_EQ(AnalysisRun(text, settings, expected, sink), RunOutcome::Completed) << text;
    const RecordAnalysis record = Analyse(text, {}, settings);
    ASSERT_EQ(record.outcome, RunOutcome::Completed) << text;
    // Even "a", too short to hold a repeat, gives one entry, because the default options don't
    // drop a best region for its low score.
    ASSERT_EQ(record.repeats.size(), 1u) << text;
    EXPECT_EQ(Report(record.repeats[0], settings), expected) << text;
  }
}

TEST(AnalyseRecord, SplitRecordKeepsItsOwnPositions) {
  const RecordOptions split{false, kDefaultMinScore, UnscorableTreatment::Split};
  const RecordAnalysis clean = Analyse("ccgatcgatcgatcgtcgatcgatcc");
  const RecordAnalysis shifted = Analyse("NNnN-ccgatcgatcgatcgtcgatcgatccNN", split);
  ASSERT_EQ(shifted.outcome, RunOutcome::Completed);
  ASSERT_EQ(shifted.repeats.size(), 1u);
  const FoundRepeat& a = clean.repeats[0];
  const FoundRepeat& b = shifted.repeats[0];
  // Five characters, NNnN and the dash, stand before the first letter, so start and end both move
  // by 5.
  EXPECT_EQ(b.region, (RepeatRegion{a.region.start + 5, a.region.end + 5}));
  // Letters and path don't depend on where the region lies in the record, so the shift must leave
  // them alone.
  EXPECT_EQ(b.letters, a.letters);
  EXPECT_EQ(b.path, a.path);
  // The loop below indexes both lists by the same k, so unequal sizes must stop the test here.
  ASSERT_EQ(b.units.size(), a.units.size());
  for (std::size_t k = 0; k < a.units.size(); ++k)
    EXPECT_EQ(b.units[k], (PeriodicUnit{a.units[k].start + 5, a.units[k].end + 5})) << k;
  // 5 characters in front, 26 residues and 2 Ns behind make 33: characters split at count towards
  // the length.
  EXPECT_EQ(shifted.length, 33);
  // The report shows record positions too: 7 to 10 here are positions 2 to 5 of the clean record,
  // cgat.
  EXPECT_NE(Report(b).find("Unit 1     Position: 7--10     Length: 4\ncgat"), std::string::npos) << Report(b);
}

TEST(AnalyseRecord, BestRegionIsTakenOverAllSegments) {
  const RecordOptions split{false, kDefaultMinScore, UnscorableTreatment::Split};
  const std::string weak = "acgacgac";
  const std::string strong = test::Repeated("acgtt", 6);
  const RecordAnalysis record = Analyse(weak + "NN" + strong + "N" + weak, split);
  ASSERT_EQ(record.repeats.size(), 1u);
  // 8 letters and 2 Ns come first, so the 30 letters of the strong repeat fill positions 11 to 40.
  // A region holds the positions after its start.
  EXPECT_GT(record.repeats[0].region.start, 10);
  EXPECT_LE(record.repeats[0].region.end, 40);
  EXPECT_EQ(Period(record.repeats[0]), 5);
  // Equal scores: the first segment's region.
  const RecordAnalysis tie = Analyse(strong + "N" + strong, split);
  // The first copy fills positions 1 to 30 and the second begins at 32, so an end of at most 30
  // can only be the first.
  EXPECT_LE(tie.repeats[0].region.end, 30);
}

TEST(AnalyseRecord, EveryRepeatWithItsTruePeriodInRecordPositions) {
  const test::SyntheticSequence sequence = test::SeparatedRepeats({{7, 8}, {13, 6}, {23, 5}}, 300, 11);
  const RecordOptions all{true, kDefaultMinScore, UnscorableTreatment::Split};
  // The ten Ns move each position by 10, which the checks below add to the planted ones. The line
  // break adds nothing.
  const RecordAnalysis record = Analyse("NNNNNNNNNN\n" + sequence.residues, all);
  ASSERT_EQ(record.outcome, RunOutcome::Completed);
  ASSERT_EQ(record.repeats.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const FoundRepeat& found = record.repeats[k];
    // Found and planted repeats are paired by index, so the order of the repeats is checked along
    // with their number.
    const test::PlantedRepeat& planted = sequence.repeats[k];
    EXPECT_EQ(Period(found), planted.period) << k;
    EXPECT_GE(found.region.end, planted.last + 10 - 1) << k;
    // start + 1 is the region's first position. It may lie up to one period after the planted
    // start, and the end above may fall one position short.
    EXPECT_LE(found.region.start + 1, planted.first + 10 + planted.period) << k;
    // Each unit's letters are the region's own.
    EXPECT_EQ(found.letters.size(), static_cast<std::size_t>(found.region.end - found.region.start));
  }
}

TEST(AnalyseRecord, BestRegionBelowTheMinimumIsNone) {
  // The worked example's region scores 86.
  for (const std::int32_t minimum : {86, 87}) {
    RecordOptions options;
    options.minBestScore = minimum;
    const RecordAnalysis record = Analyse("ccgatcgatcgatcgtcgatcgatcc", options);
    EXPECT_EQ(record.outcome, RunOutcome::Completed) << minimum;
    // The minimum is inclusive: 86 keeps the region and 87 drops it. A dropped region is no
    // failure, so the run still completes.
    EXPECT_EQ(record.repeats.size(), minimum <= 86 ? 1u : 0u) << minimum;
  }
}

// Asking for all regions can give an empty list, whereas the best region alone came back as one
// entry even for a lone "a".
TEST(AnalyseRecord, AllRegionsOfARecordWithoutRepeatIsNoneAtAll) {
  const RecordAnalysis record = Analyse(test::RandomResidues(500, 8), {true, kDefaultMinScore, {}});
  EXPECT_EQ(record.outcome, RunOutcome::Completed);
  EXPECT_TRUE(record.repeats.empty());
}

TEST(AnalyseRecord, OutcomesThatReportNothing) {
  const RecordOptions split{false, kDefaultMinScore, UnscorableTreatment::Split};
  struct OutcomeCase {
    const char* why;
    std::string text;
    RecordOptions options;
    RunLimits limits;
    RunOutcome expected;
  };
  // The two memory rows share the same 120 letters. A limit of 256 bytes already stops stage 1,
  // while 2048 lets it pass and stops stage 2.
  for (const OutcomeCase& c :
       {OutcomeCase{"N refused", "acgtNacgt", {}, {}, RunOutcome::InvalidInput},
        OutcomeCase{"damage refused even when splitting", "acgt%acgt", split, {}, RunOutcome::InvalidInput},
        OutcomeCase{"no residue", "\n123\n", {}, {}, RunOutcome::EmptySequence},
        OutcomeCase{"Ns alone", "NNNN", split, {}, RunOutcome::EmptySequence},
        OutcomeCase{"stage 1 short of memory", test::Repeated("acgt", 30), {}, RunLimits{256}, RunOutcome::OutOfMemory},
        OutcomeCase{"stage 2 short of memory", test::Repeated("acgt", 30), {true, 50, {}}, RunLimits{2048},
                    RunOutcome::OutOfMemory}}) {
    const RecordAnalysis record = Analyse(c.text, c.options, {}, c.limits);
    EXPECT_EQ(record.outcome, c.expected) << c.why;
    EXPECT_TRUE(record.repeats.empty()) << c.why;
    // Both sides must agree, so the message is present for InvalidInput and empty for the other
    // outcomes.
    EXPECT_EQ(record.invalidInputMessage.empty(), c.expected != RunOutcome::InvalidInput) << c.why;
  }
}

TEST(AnalyseRecord, RefusalsTellWhereAndWhich) {
  const RecordAnalysis invalid = Analyse(">x\nacgt\n12 acRt");
  ASSERT_EQ(invalid.outcome, RunOutcome::InvalidInput);
  EXPECT_EQ(invalid.invalidCharacter, '>');
  EXPECT_EQ(invalid.invalidPosition, 1);
  const RecordAnalysis iupac = Analyse("acgt\n12 acRt");
  EXPECT_EQ(iupac.invalidCharacter, 'R');
  // acgt takes positions 1 to 4, the line break, digits and space take none, and ac takes 5 and 6,
  // which puts R at 7.
  EXPECT_EQ(iupac.invalidPosition, 7);

  // Both engines refuse the same buffer, the first that a stage asks for:
  // stage 1's rows, then stage 2's tables before its lists.
  struct LimitCase {
    const char* why;
    std::string record;
    RecordOptions options;
    std::size_t limit;
  };
  const std::string period4 = test::Repeated("acgt", 30);
  const std::string period1(120, 'a');
  // In the third row neither tables nor lists fit, so it shows which of them is asked for first.
  // In the fourth the tables fit and the lists don't.
  for (const LimitCase& c : {LimitCase{"stage 1", period4, {}, 256},
                             LimitCase{"stage 2 tables", period4, {true, 50, {}}, 2048},
                             LimitCase{"stage 2 tables and lists", period4, {true, 50, {}}, 1500},
                             LimitCase{"stage 2 lists", period1, {true, 50, {}, 1}, 1500}}) {
    std::uint64_t needed = 0;
    for (EngineKind kind : {EngineKind::Reference, EngineKind::Fast}) {
      test::RecordingSink sink;
      const RecordAnalysis analysis = AnalyseRecord(c.record, {}, c.options, sink, RunLimits{c.limit}, {kind});
      ASSERT_EQ(analysis.outcome, RunOutcome::OutOfMemory) << c.why;
      EXPECT_EQ(analysis.bufferLimitBytes, c.limit) << c.why;
      EXPECT_GT(analysis.bufferBytesNeeded, c.limit) << c.why;
      // 0 means that no engine has run yet. It can't be a real figure, since the check above wants
      // more than the limit.
      if (needed != 0) {
        EXPECT_EQ(analysis.bufferBytesNeeded, needed) << c.why;
      }
      needed = analysis.bufferBytesNeeded;
    }
  }
}

}  // namespace
}  // namespace mirel
