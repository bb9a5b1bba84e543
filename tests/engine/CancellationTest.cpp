// Cancelling a run from outside: both engines stop at their next row or band
// in each stage and in the search for every repeat, from the calling thread
// or another one, and a flag that stays clear changes nothing.
#include "mirel/Analysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include "RecordingSink.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// Sets the flag at the first percentage above 0 of one stage, from the
// engine's own calls, and counts the calls that still come after it.
class CancellingSink final : public ProgressSink {
 public:
  CancellingSink(std::atomic<bool>& flag, std::string stage) : m_flag(flag), m_stage(std::move(stage)) {}

  void SetStageText(const std::string& text) override {
    if (m_flag) ++callsAfterCancelling;
    m_inStage = text == m_stage;
  }
  void SetPercent(std::int32_t value) override {
    if (m_flag) {
      ++callsAfterCancelling;
    } else if (m_inStage && value > 0) {
      m_flag = true;
    }
  }

  int callsAfterCancelling = 0;

 private:
  std::atomic<bool>& m_flag;
  std::string m_stage;
  bool m_inStage = false;
};

struct CancelCase {
  const char* name;
  EngineKind kind;
  int threads;
  bool allRegions;
  const char* stage;
};

// A repeat of 40 copies of a 7-letter unit between random flanks: both
// stages have rows enough to report on.
const std::string& Sequence() {
  static const std::string residues = test::SeparatedRepeats({{7, 40}}, 1500, 11).residues;
  return residues;
}

EngineOptions Engine(EngineKind kind, int threads, const std::atomic<bool>* cancel) {
  EngineOptions engine;
  engine.kind = kind;
  engine.threads = threads;
  engine.cancel = cancel;
  return engine;
}

class CancelDuringAStage : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelDuringAStage, EndsCancelledWithNoRepeatAndNoFurtherProgress) {
  const CancelCase& c = GetParam();
  std::atomic<bool> cancel{false};
  CancellingSink sink(cancel, c.stage);
  RecordOptions options;
  options.allRegions = c.allRegions;

  const RecordAnalysis analysis = AnalyseRecord(Sequence(), {}, options, sink, {}, Engine(c.kind, c.threads, &cancel));

  ASSERT_TRUE(cancel) << "the stage never reported";
  EXPECT_EQ(analysis.outcome, RunOutcome::Cancelled);
  EXPECT_TRUE(analysis.repeats.empty());
  EXPECT_EQ(sink.callsAfterCancelling, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CancelDuringAStage,
    testing::Values(CancelCase{"ReferenceRegionSearch", EngineKind::Reference, 1, false, kRegionSearchStage},
                    CancelCase{"ReferenceUnitAlignment", EngineKind::Reference, 1, false, kUnitAlignmentStage},
                    CancelCase{"ReferenceEveryRepeat", EngineKind::Reference, 1, true, kRegionSearchStage},
                    CancelCase{"FastRegionSearch", EngineKind::Fast, 1, false, kRegionSearchStage},
                    CancelCase{"FastRegionSearchTwoThreads", EngineKind::Fast, 2, false, kRegionSearchStage},
                    CancelCase{"FastUnitAlignment", EngineKind::Fast, 1, false, kUnitAlignmentStage},
                    CancelCase{"FastUnitAlignmentTwoThreads", EngineKind::Fast, 2, false, kUnitAlignmentStage},
                    CancelCase{"FastEveryRepeat", EngineKind::Fast, 2, true, kRegionSearchStage}),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// The stages on their own give up with an exception.
TEST(Cancellation, StagesOnTheirOwnThrow) {
  for (const EngineKind kind : {EngineKind::Reference, EngineKind::Fast}) {
    const std::atomic<bool> cancel{true};
    test::RecordingSink sink;
    EXPECT_THROW(FindRepeatRegion(Sequence(), {}, sink, {}, Engine(kind, 1, &cancel)), RunCancelled);
    EXPECT_THROW(AlignUnits(Sequence().substr(0, 500), {}, sink, {}, Engine(kind, 1, &cancel)), RunCancelled);
  }
}

// A flag that is never set gives the run, progress included, that no flag gives.
TEST(Cancellation, ClearFlagChangesNothing) {
  for (const bool allRegions : {false, true}) {
    for (const EngineKind kind : {EngineKind::Reference, EngineKind::Fast}) {
      RecordOptions options;
      options.allRegions = allRegions;
      const std::atomic<bool> cancel{false};
      test::RecordingSink plainSink, flaggedSink;
      const RecordAnalysis plain = AnalyseRecord(Sequence(), {}, options, plainSink, {}, Engine(kind, 2, nullptr));
      const RecordAnalysis flagged = AnalyseRecord(Sequence(), {}, options, flaggedSink, {}, Engine(kind, 2, &cancel));
      EXPECT_EQ(flagged.outcome, RunOutcome::Completed);
      ASSERT_EQ(flagged.repeats.size(), plain.repeats.size());
      ASSERT_FALSE(plain.repeats.empty());
      for (std::size_t k = 0; k < plain.repeats.size(); ++k) {
        EXPECT_EQ(flagged.repeats[k].region, plain.repeats[k].region);
        EXPECT_EQ(flagged.repeats[k].score, plain.repeats[k].score);
        EXPECT_EQ(flagged.repeats[k].units, plain.repeats[k].units);
        EXPECT_EQ(flagged.repeats[k].path, plain.repeats[k].path);
      }
      EXPECT_EQ(flaggedSink.calls, plainSink.calls);
    }
  }
}

// Tells when the run has reported some progress of its first stage.
class StartedSink final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override {}
  void SetPercent(std::int32_t value) override {
    if (value > 0) started = true;
  }
  std::atomic<bool> started{false};
};

struct LongRunCase {
  const char* name;
  EngineKind kind;
  std::size_t residues;  // whole runs take many seconds, minutes under the sanitizers
};

class CancelFromAnotherThread : public testing::TestWithParam<LongRunCase> {};

// The flag is set by a thread that is not running the analysis, while the
// engine's threads are busy; the run ends within a few seconds, a small part
// of what it would take.
TEST_P(CancelFromAnotherThread, StopsPromptly) {
  const LongRunCase& c = GetParam();
  const std::string residues = test::RandomResidues(c.residues, 5);
  std::atomic<bool> cancel{false};
  StartedSink sink;
  auto run = std::async(std::launch::async, [&] {
    return AnalyseRecord(residues, {}, {}, sink, {}, Engine(c.kind, 0, &cancel));
  });
  while (!sink.started && run.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout) {
  }
  ASSERT_TRUE(sink.started) << "the run ended before it could be cancelled";
  cancel = true;
  const auto status = run.wait_for(std::chrono::seconds(3));
  EXPECT_EQ(status, std::future_status::ready) << "the run went on after the flag was set";
  EXPECT_EQ(run.get().outcome, RunOutcome::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Engines, CancelFromAnotherThread,
                         testing::Values(LongRunCase{"Reference", EngineKind::Reference, 60'000},
                                         LongRunCase{"Fast", EngineKind::Fast, 400'000}),
                         [](const testing::TestParamInfo<LongRunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirel
