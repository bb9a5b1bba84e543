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
  // Beyond the limit the refusal tells the size and the limit.
  try {
    RequireInt32BufferBytes(26, RunLimits{100});
    ADD_FAILURE() << "a buffer beyond the limit was let through";
  } catch (const BufferLimitExceeded& refused) {
    EXPECT_EQ(refused.neededBytes, 104u);
    EXPECT_EQ(refused.limitBytes, 100u);
  }
  // A size that cannot be represented is no limit met.
  bool plainRefusal = false;
  try {
    RequireInt32BufferBytes(kMax / 2, RunLimits{100});
  } catch (const BufferLimitExceeded&) {
  } catch (const std::bad_alloc&) {
    plainRefusal = true;
  }
  EXPECT_TRUE(plainRefusal);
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
