#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>

#include "RecordingSink.h"
#include "engine/core/AvailableMemory.h"
#include "mirel/Analysis.h"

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
  const std::string region(m - 1, 'a');
  test::RecordingSink sink;
  EXPECT_THROW(AlignUnits(region, AnalysisSettings{}, sink, {}, {EngineKind::Fast}), std::bad_alloc);
  EXPECT_THROW(AlignUnits(region, AnalysisSettings{}, sink, {}, {EngineKind::Reference}), std::bad_alloc);
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace mirel
