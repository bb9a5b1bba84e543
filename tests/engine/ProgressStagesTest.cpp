// Progress as stages and fractions: each stage begins by name (whose text
// still reaches the sinks that show texts), and its fraction starts at 0,
// never falls, stays within 0 to 1, and follows the percentages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirel/Analysis.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// One entry for each stage begun, with the values that arrived before the next stage began.
struct StageProgress {
  Stage stage;
  std::vector<double> fractions;
  std::vector<std::int32_t> percents;
};

class StageSink final : public ProgressSink {
 public:
  void StageBegun(Stage stage) override {
    // The override replaces the base handler, so that one is called by hand: it hands the stage's
    // text to SetStageText, and texts would miss it otherwise.
    ProgressSink::StageBegun(stage);
    stages.push_back({stage, {}, {}});
  }
  void SetStageText(const std::string& text) override { texts.push_back(text); }
  void SetPercent(std::int32_t value) override {
    // A value that comes before the first stage has no entry to go to and is dropped, since back()
    // needs a vector that isn't empty.
    if (!stages.empty()) stages.back().percents.push_back(value);
  }
  void SetFraction(double fraction) override {
    if (!stages.empty()) stages.back().fractions.push_back(fraction);
  }

  std::vector<StageProgress> stages;
  std::vector<std::string> texts;
};

struct EngineCase {
  const char* name;
  EngineKind kind;
  int threads;
};

class ProgressStages : public testing::TestWithParam<EngineCase> {};

TEST_P(ProgressStages, EachStageCountsItsFractionFromZeroToItsEnd) {
  // 40 copies of 9 letters, 360 residues, lie between two random stretches, so there is a repeat
  // to find with either setting of allRegions.
  const std::string text = test::RandomResidues(300, 5) + test::Repeated("acgtttgca", 40) + test::RandomResidues(300, 6);
  EngineOptions engine;
  engine.kind = GetParam().kind;
  engine.threads = GetParam().threads;
  for (const bool every : {false, true}) {
    RecordOptions options;
    options.allRegions = every;
    StageSink sink;
    const RecordAnalysis analysis = AnalyseRecord(text, AnalysisSettings{}, options, sink, {}, engine);
    ASSERT_EQ(analysis.outcome, RunOutcome::Completed);
    ASSERT_FALSE(sink.stages.empty());
    std::vector<std::string> expectedTexts;
    for (const StageProgress& stage : sink.stages) {
      expectedTexts.emplace_back(StageText(stage.stage));
      // This has to be an ASSERT, because front() and back() below need at least one fraction.
      ASSERT_FALSE(stage.fractions.empty());
      EXPECT_EQ(stage.fractions.front(), 0.0);
      for (std::size_t k = 1; k < stage.fractions.size(); ++k) {
        // The comparison is strict, so reporting the same fraction twice fails too. With 0.0 at
        // the front, rising values of at most 1.0 keep the whole list within 0 to 1.
        EXPECT_GT(stage.fractions[k], stage.fractions[k - 1]);
        EXPECT_LE(stage.fractions[k], 1.0);
      }
      // The stage's last fraction must have reached its highest percentage: after a percentage of
      // 99 it has to be 0.99 or more.
      for (const std::int32_t percent : stage.percents) EXPECT_GE(stage.fractions.back(), percent / 100.0);
    }
    // Comparing whole lists checks order and number as well, so each stage gives its text exactly
    // once.
    EXPECT_EQ(sink.texts, expectedTexts);
    EXPECT_EQ(sink.stages.front().stage, Stage::RegionSearch);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgressStages,
                         testing::Values(EngineCase{"Reference", EngineKind::Reference, 1},
                                         EngineCase{"Fast", EngineKind::Fast, 1},
                                         EngineCase{"FastTwoThreads", EngineKind::Fast, 2}),
                         [](const testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mirel
