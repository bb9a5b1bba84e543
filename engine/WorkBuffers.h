#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace mirel {

// The most bytes that any one working buffer of a run may take. Beyond the
// limit, or where the size cannot be represented in size_t (on a 32-bit
// target too), a buffer counts as not obtainable.
struct RunLimits {
  std::size_t maxBufferBytes = std::numeric_limits<std::size_t>::max();
};

// a * b, or nothing when the product does not fit in size_t.
std::optional<std::size_t> CheckedProduct(std::size_t a, std::size_t b);

// Bytes of a buffer of count signed 32-bit integers, or nothing when that
// size cannot be represented or exceeds the limit.
std::optional<std::size_t> Int32BufferBytes(std::size_t count, const RunLimits& limits);

using Int32Buffer = std::unique_ptr<std::int32_t[]>;

// An uninitialised buffer of count integers; throws std::bad_alloc when it
// cannot be obtained, which the run turns into its out-of-memory outcome.
Int32Buffer ObtainInt32Buffer(std::size_t count, const RunLimits& limits);

// count1 * count2, throwing std::bad_alloc when not representable.
std::size_t BufferCount(std::size_t count1, std::size_t count2);

}  // namespace mirel
