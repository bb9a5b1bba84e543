/*
 * Sizes and allocates the integer buffers of a run, testing each size for overflow and against the
 * limit before memory is requested.
 */
#include "WorkBuffers.h"

#include <new>

namespace mirel {

std::optional<std::size_t> CheckedProduct(std::size_t a, std::size_t b) {
  // Dividing keeps the test itself from overflowing, and a zero must be ruled out first. With a
  // 32-bit size_t, 1073741824 times 4 is refused because 4 exceeds the quotient 3.
  if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::nullopt;
  return a * b;
}

std::optional<std::size_t> Int32BufferBytes(std::size_t count, const RunLimits& limits) {
  const auto bytes = CheckedProduct(count, sizeof(std::int32_t));
  if (!bytes || *bytes > limits.maxBufferBytes) return std::nullopt;
  return bytes;
}

Int32Buffer ObtainInt32Buffer(std::size_t count, const RunLimits& limits) {
  if (!Int32BufferBytes(count, limits)) throw std::bad_alloc();
  // This form of new returns null on failure, which the next line turns into the exception.
  Int32Buffer buffer(new (std::nothrow) std::int32_t[count]);
  if (!buffer) throw std::bad_alloc();
  return buffer;
}

std::size_t BufferCount(std::size_t count1, std::size_t count2) {
  const auto count = CheckedProduct(count1, count2);
  if (!count) throw std::bad_alloc();
  return *count;
}

}  // namespace mirel
