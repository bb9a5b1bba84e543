#pragma once

#include <cstdint>

namespace mirel::test {

// Replaces the global operator new and delete of the test program that links
// FailingAllocator.cpp: every allocation is counted, and while a failure is
// armed the allocation with that number throws std::bad_alloc (the nothrow
// forms give null). Counts cover every thread.
struct AllocationCounts {
  std::uint64_t made = 0;  // allocations requested since Arm, the failed one included
  bool failed = false;     // the armed allocation was reached and refused
};

// Starts counting; the allocation numbered failAt (1 for the first) will be
// refused. 0 refuses none.
void ArmAllocationFailure(std::uint64_t failAt);

// Stops counting and refusing, and tells what happened since Arm.
AllocationCounts DisarmAllocationFailure();

// Blocks obtained from operator new and not yet given back, over the whole
// program's life.
std::int64_t LiveAllocations();

}  // namespace mirel::test
