#include "engine/core/WorkBuffers.h"

#include <gtest/gtest.h>

namespace mirel {
namespace {

constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();

TEST(WorkBuffers, SizesThatCannotBeRepresentedAreRefused) {
  EXPECT_EQ(CheckedProduct(kMax / 2, 2), kMax / 2 * 2);
  EXPECT_FALSE(CheckedProduct(kMax / 2 + 1, 2));
  EXPECT_EQ(CheckedProduct(0, kMax), 0u);
  EXPECT_FALSE(Int32BufferBytes(kMax / 4 + 1, {}));
  EXPECT_THROW(BufferCount(kMax / 3 + 1, 3), std::bad_alloc);
}

TEST(WorkBuffers, LimitBoundsEachBuffer) {
  EXPECT_EQ(Int32BufferBytes(25, RunLimits{100}), 100u);
  EXPECT_FALSE(Int32BufferBytes(26, RunLimits{100}));
  EXPECT_THROW(ObtainInt32Buffer(26, RunLimits{100}), std::bad_alloc);
  EXPECT_NE(ObtainInt32Buffer(25, RunLimits{100}), nullptr);
}

TEST(WorkBuffers, AllocationFailureThrows) {
  // Half the address space cannot be had, even where the size is representable.
  EXPECT_THROW(ObtainInt32Buffer(kMax / 8, {}), std::bad_alloc);
}

TEST(WorkBuffers, AvailableMemoryBoundsARequest) {
  EXPECT_TRUE(FitsAvailableMemory(100, 100));
  EXPECT_FALSE(FitsAvailableMemory(101, 100));
  // Where the platform does not say, the allocation itself decides.
  EXPECT_TRUE(FitsAvailableMemory(kMax, std::nullopt));
}

}  // namespace
}  // namespace mirel
