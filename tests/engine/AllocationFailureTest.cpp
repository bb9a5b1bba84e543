// Every allocation that a run makes is refused in turn: each time the run must
// end as out of memory, give back everything it obtained and leave the output
// text as it was; with no allocation refused it completes as usual.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "FailingAllocator.h"
#include "common/SyntheticSequence.h"
#include "mirel/Analysis.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

using test::AllocationCounts;
using test::ArmAllocationFailure;
using test::DisarmAllocationFailure;
using test::LiveAllocations;

const std::string kEarlierOutput = "the report of an earlier run, which must survive";

// Counts what it is told without obtaining memory of its own, so that every
// allocation refused is one of the engine's.
class CountingSink final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override { ++texts; }
  void SetPercent(std::int32_t) override { ++percents; }
  int texts = 0;
  int percents = 0;
};

std::string ReadData(const std::string& name) {
  std::ifstream file(std::string(MIREL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

AnalysisSettings Protein() {
  AnalysisSettings settings;
  settings.m_strDataType = "Protein";
  return settings;
}

struct RunCase {
  const char* name;
  std::string input;
  AnalysisSettings settings;
};

class RefusedAllocationInRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(RefusedAllocationInRunTest, EndsOutOfMemoryAndKeepsTheOutput) {
  const RunCase& c = GetParam();
  std::string expected;
  CountingSink unused;
  // The first run also settles what the program obtains once for good.
  ASSERT_EQ(AnalysisRun(c.input, c.settings, expected, unused), RunOutcome::Completed);

  for (std::uint64_t failAt = 1;; ++failAt) {
    std::string output = kEarlierOutput;
    CountingSink sink;
    const std::int64_t liveBefore = LiveAllocations();
    ArmAllocationFailure(failAt);
    const RunOutcome outcome = AnalysisRun(c.input, c.settings, output, sink);
    const AllocationCounts counts = DisarmAllocationFailure();
    if (!counts.failed) {
      EXPECT_EQ(outcome, RunOutcome::Completed);
      EXPECT_EQ(output, expected);
      EXPECT_GT(failAt, 3u) << "the run obtains its buffers, its work sequence and its report";
      break;
    }
    ASSERT_EQ(outcome, RunOutcome::OutOfMemory) << "allocation " << failAt << " refused";
    EXPECT_EQ(output, kEarlierOutput) << "allocation " << failAt << " refused";
    EXPECT_EQ(LiveAllocations(), liveBefore) << "allocation " << failAt << " refused";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedAllocationInRunTest,
    testing::Values(RunCase{"WorkedExample", ReadData("worked-example.txt"), {}},
                    RunCase{"ProteinWithNumbersAndLineEnds", "1 MKVLAWTPMK\r\n11 VLAWTPMKVLAWT\r\n", Protein()},
                    RunCase{"LongerDna", test::Repeated("acgttgcaatg", 40), {}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The record analysis of the command line: segments split at unscorable
// letters, every region searched for, each stage on two threads.
TEST(RefusedAllocationInRecordAnalysis, EndsOutOfMemoryWithNothingKept) {
  const std::string record = test::Repeated("acgtagcatt", 20) + "nnnn" + test::RandomResidues(200, 7) +
                             test::Repeated("ggcatc", 30);
  RecordOptions options;
  options.allRegions = true;
  options.minScore = 60;
  options.unscorable = UnscorableTreatment::Split;
  EngineOptions engine;
  engine.threads = 2;
  CountingSink unused;
  const RecordAnalysis expected = AnalyseRecord(record, {}, options, unused, {}, engine);
  ASSERT_EQ(expected.outcome, RunOutcome::Completed);
  ASSERT_EQ(expected.repeats.size(), 2u);

  std::vector<RepeatRegion> found;
  found.reserve(expected.repeats.size() + 1);  // filled below without obtaining memory
  for (std::uint64_t failAt = 1;; ++failAt) {
    found.clear();
    CountingSink sink;
    const std::int64_t liveBefore = LiveAllocations();
    ArmAllocationFailure(failAt);
    RunOutcome outcome;
    {
      const RecordAnalysis analysis = AnalyseRecord(record, {}, options, sink, {}, engine);
      outcome = analysis.outcome;
      for (std::size_t k = 0; k < analysis.repeats.size() && k < found.capacity(); ++k)
        found.push_back(analysis.repeats[k].region);
    }
    const AllocationCounts counts = DisarmAllocationFailure();
    if (!counts.failed) {
      EXPECT_EQ(outcome, RunOutcome::Completed);
      ASSERT_EQ(found.size(), expected.repeats.size());
      for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].start, expected.repeats[k].region.start);
        EXPECT_EQ(found[k].end, expected.repeats[k].region.end);
      }
      break;
    }
    ASSERT_EQ(outcome, RunOutcome::OutOfMemory) << "allocation " << failAt << " refused";
    EXPECT_TRUE(found.empty()) << "allocation " << failAt << " refused";
    EXPECT_EQ(LiveAllocations(), liveBefore) << "allocation " << failAt << " refused";
  }
}

}  // namespace
}  // namespace mirel
