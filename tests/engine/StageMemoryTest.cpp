#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>

#include "RecordingSink.h"
#include "engine/AnalysisStages.h"
#include "engine/AvailableMemory.h"
#include "engine/reference/ReferenceStages.h"

namespace mirel {
namespace {

TEST(StageMemory, TablesBeyondAvailableMemoryAreRefusedBeforeAnythingIsReported) {
  // On Linux such tables would be granted and the process killed once their
  // pages were touched; the stages must refuse them up front instead.
  const auto available = AvailableMemoryBytes();
  if (!available) GTEST_SKIP() << "this platform does not say how much memory is available";
  // The fast alignment keeps m x m / 8 bytes of moves, the straightforward
  // one 8 x m x m bytes of tables: a region this long is too much for both.
  const auto m = static_cast<std::size_t>(std::sqrt(8.0 * static_cast<double>(*available))) + 100000;
  std::string region(m, 'a');
  region[0] = '0';
  const ScoringScheme scoring = ResolveScoring(AnalysisSettings{});
  test::RecordingSink sink;
  ProgressMeter progress(sink);
  EXPECT_THROW(RunUnitAlignment(region, scoring, {}, progress), std::bad_alloc);
  EXPECT_THROW(reference::RunUnitAlignment(region, scoring, {}, progress), std::bad_alloc);
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace mirel
