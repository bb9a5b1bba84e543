#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "mirel/Analysis.h"

namespace mirel {

// A buffer that RunLimits does not allow: a std::bad_alloc that tells the
// buffer's size and the limit, so that a run can say which one it met.
class BufferLimitExceeded : public std::bad_alloc {
 public:
  BufferLimitExceeded(std::uint64_t needed, std::uint64_t limit) : neededBytes(needed), limitBytes(limit) {}
  const char* what() const noexcept override { return "working buffer beyond the limit"; }

  std::uint64_t neededBytes;
  std::uint64_t limitBytes;
};

// a * b, or nothing when the product does not fit in size_t.
std::optional<std::size_t> CheckedProduct(std::size_t a, std::size_t b);

// Bytes of a buffer of count signed 32-bit integers, or nothing when that
// size cannot be represented or exceeds the limit.
std::optional<std::size_t> Int32BufferBytes(std::size_t count, const RunLimits& limits);

// Int32BufferBytes, throwing where it gives nothing: BufferLimitExceeded
// beyond the limit, std::bad_alloc where the size cannot be represented.
std::size_t RequireInt32BufferBytes(std::size_t count, const RunLimits& limits);

// Throws BufferLimitExceeded when a buffer of bytes would exceed the limit.
void RequireWithinLimit(std::uint64_t bytes, const RunLimits& limits);

// The sum of buffer sizes, throwing std::bad_alloc when not representable.
std::size_t TotalBytes(std::initializer_list<std::size_t> sizes);

// Throws std::bad_alloc when the system says that fewer than bytes can be
// had now. A stage asks for all its buffers at once before obtaining any: on
// Linux an allocation that cannot be backed succeeds and the process is
// killed later, when the pages are touched.
void EnsureMemoryAvailable(std::size_t bytes);

// True when a request fits what the system reports as available; an unknown
// amount lets every request through to the allocation itself.
bool FitsAvailableMemory(std::size_t bytes, std::optional<std::uint64_t> available);

using Int32Buffer = std::unique_ptr<std::int32_t[]>;

// An uninitialised buffer of count integers; throws std::bad_alloc (or
// BufferLimitExceeded) when it cannot be obtained, which the run turns into
// its out-of-memory outcome.
Int32Buffer ObtainInt32Buffer(std::size_t count, const RunLimits& limits);

// count1 * count2, throwing std::bad_alloc when not representable.
std::size_t BufferCount(std::size_t count1, std::size_t count2);

}  // namespace mirel
