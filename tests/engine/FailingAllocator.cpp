/*
 * Routes the program's global new and delete through malloc and free, so that one chosen
 * allocation can be made to fail and unreleased blocks can be counted. Every form of new ends in
 * Allocate, which first asks Refuse, and every form of delete ends in Release. Arming and
 * disarming bracket the code under test, while the count of live blocks runs on regardless. The
 * state is atomic because any thread may allocate.
 */
#include "FailingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace mirel::test {
namespace {

// These are initialised at compile time, so they are ready for allocations that other static
// objects make before main.
std::atomic<bool> g_armed{false};
std::atomic<std::uint64_t> g_made{0};
std::atomic<std::uint64_t> g_failAt{0};
std::atomic<bool> g_failed{false};
std::atomic<std::int64_t> g_live{0};

// True when this allocation is the one to refuse.
bool Refuse() {
  // Pairs with the release store in ArmAllocationFailure: a thread that sees the flag set also
  // sees the reset counters and the new failAt.
  if (!g_armed.load(std::memory_order_acquire)) return false;
  // fetch_add gives the value before the addition, so numbers start at 1 and no two threads share
  // one. A failAt of 0 therefore matches nothing, and allocations after the refused one succeed
  // again.
  const std::uint64_t number = g_made.fetch_add(1) + 1;
  if (number != g_failAt.load()) return false;
  g_failed = true;
  return true;
}

void* Allocate(std::size_t size, std::size_t alignment) {
  if (Refuse()) return nullptr;
  // malloc(0) may return null, which would look like a failure, whereas operator new owes a
  // non-null pointer even for size zero.
  if (size == 0) size = 1;
  void* block = nullptr;
  // malloc already aligns for max_align_t; only stricter alignments need posix_memalign.
  if (alignment <= alignof(std::max_align_t)) {
    block = std::malloc(size);
  } else if (posix_memalign(&block, alignment, size) != 0) {
    block = nullptr;
  }
  if (block) ++g_live;
  return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

void Release(void* block) noexcept {
  // Deleting null is allowed and must leave the live count alone.
  if (!block) return;
  --g_live;
  // free takes blocks from both malloc and posix_memalign, so the delete forms can ignore size and
  // alignment.
  std::free(block);
}

}  // namespace

void ArmAllocationFailure(std::uint64_t failAt) {
  g_made = 0;
  g_failed = false;
  g_failAt = failAt;
  // Must come last, so that no thread counts against the previous run's values.
  g_armed.store(true, std::memory_order_release);
}

AllocationCounts DisarmAllocationFailure() {
  g_armed.store(false, std::memory_order_release);
  return {g_made.load(), g_failed.load()};
}

// The difference between two readings tells how many blocks the code between them left unreleased.
std::int64_t LiveAllocations() { return g_live.load(); }

}  // namespace mirel::test

using mirel::test::Allocate;
using mirel::test::AllocateOrThrow;
using mirel::test::Release;

constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms call Allocate directly, since its null is the result they promise on failure.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
