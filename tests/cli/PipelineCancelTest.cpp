// Cancelling the records of a file from another thread, as the Python
// module's scan does: the record running ends Cancelled, promptly, and no
// record after it starts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "FileProgress.h"
#include "LongSearchNotice.h"
#include "RecordPipeline.h"
#include "ScratchDir.h"
#include "SequenceReader.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

struct Delivered {
  std::string name;
  RunOutcome outcome;
};

std::vector<Delivered> AnalyseCancelling(const std::string& path, unsigned threads, std::atomic<bool>& cancel) {
  cli::SequenceReader reader(path);
  cli::FileProgress progress(nullptr, false, 0);
  const AnalysisSettings settings;
  const RecordOptions options;
  const RunLimits limits;
  cli::LongSearchNotice notice(settings, options, progress);
  std::vector<Delivered> delivered;
  cli::AnalyseRecords(reader, {settings, options, limits, threads, notice, &cancel}, progress,
                      [&](const SequenceRecord& record, std::size_t, const RecordAnalysis& analysis) {
                        delivered.push_back({record.name, analysis.outcome});
                      });
  return delivered;
}

TEST(PipelineCancel, TheRunningRecordEndsCancelledAndNoLaterOneStarts) {
  test::ScratchDir scratch;
  // Without a distance limit the long record's search takes minutes.
  scratch.Write("records.fa", ">short\nacgtacgtacgtacgt\n>long\n" + test::RandomResidues(200000, 3) +
                                  "\n>after\nacgtacgt\n>last\nacgtacgt\n");
  const std::string path = (scratch.Path() / "records.fa").string();
  for (const unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    std::atomic<bool> cancel{false};
    std::jthread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      cancel = true;
    });
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Delivered> delivered = AnalyseCancelling(path, threads, cancel);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    ASSERT_GE(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].name, "short");
    EXPECT_EQ(delivered[0].outcome, RunOutcome::Completed);
    EXPECT_EQ(delivered[1].name, "long");
    EXPECT_EQ(delivered[1].outcome, RunOutcome::Cancelled);
    // With two threads "after" may have started beside "long" and is then
    // delivered; "last" never starts.
    for (std::size_t k = 2; k < delivered.size(); ++k) EXPECT_EQ(delivered[k].name, "after");
  }
}

TEST(PipelineCancel, AFlagSetBeforehandReadsNoRecord) {
  test::ScratchDir scratch;
  scratch.Write("records.fa", ">one\nacgtacgtacgt\n>two\nacgtacgt\n");
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(AnalyseCancelling((scratch.Path() / "records.fa").string(), 2, cancel).empty());
}

}  // namespace
}  // namespace mirel
